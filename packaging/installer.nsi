; IdleZarep's setup program: a per-user install (no administrator rights) into
; %LOCALAPPDATA%\Programs\IdleZarep or a folder the person picks, with Start-menu
; shortcuts, an optional start at logon, an entry in Installed apps and an
; uninstaller that takes away exactly what setup made.
;
; Built by the build (cmake/Installer.cmake) with makensis -INPUTCHARSET UTF8 and:
;   INPUTS     the build's header (installer-inputs.nsh): TARGET (amd64-unicode or
;              x86-unicode), VERSION, ICON, WIZARD_BITMAP, SETTINGS and the macro
;              PROGRAM_FILES, which names each file of the program's folder
;   OUTFILE    the setup program to write
; and, for a signed release (scripts/sign-release):
;   FILES_FROM a folder holding every file carried, by its installed name, to
;              take instead of the build's (the signed copies)
;   SIGN       a command that signs the file it is given in place: it signs the
;              uninstaller before it is packed, and the setup program
;
; Departures from NSIS's defaults, and why:
;   AllowSkipFiles off  a file that cannot be written ends setup (silently: exit
;                       code 2) before any entry, value or shortcut is written,
;                       instead of being skipped, which would leave them
;                       pointing at a missing program.
;   A folder that holds other files gets \IdleZarep appended, also when typed
;   or given with /D= (NSIS appends it only after Browse), so that setup never
;   overwrites, counts or later deletes someone else's files.
;   A /D= folder that NSIS finds invalid ends silent setup with an error (exit
;   code 2) instead of installing into the default folder.
;
; Silent use: /S installs with the defaults (start at logon on; the program is
; started again only when setup stopped a running copy), /D=FOLDER picks the
; folder; an upgrade keeps the installed copy's folder and logon choice. The
; uninstaller takes /S.

!include "${INPUTS}"

Unicode true
Target ${TARGET}
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include WinMessages.nsh
!include WordFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\IdleZarep"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; Where Task Manager's Startup tab keeps its switch for each Run value.
!define STARTUP_APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
!define START_MENU "$SMPROGRAMS\IdleZarep"

Name "IdleZarep"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\IdleZarep"
; An upgrade goes where the installed copy is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "IdleZarep ${VERSION}"

; What StopRemind.exe answers (see README.txt).
!define STOPPED 0
!define NOT_RUNNING 1

Var StartAtLogon
Var LogonCheckbox
Var StoppedCopy
; The folder of the copy installed before, empty when there is none.
Var InstalledFolder
; Said on the welcome page and in the log when setup runs as another account or elevated.
Var AccountWarning
; A folder given with /D= that NSIS would not take (a file on its way, a
; missing drive): NSIS then quietly goes back to the default; setup refuses.
Var RefusedFolder

;--- Pages

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)$AccountWarning$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryPageLeave
!insertmacro MUI_PAGE_DIRECTORY
Page custom LogonPageShow LogonPageLeave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!define MUI_FINISHPAGE_TEXT_LARGE
!define MUI_FINISHPAGE_RUN "$INSTDIR\IdleZarep.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(StartNow)"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the fallback; otherwise the person's own language is chosen.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

;--- Texts

LangString WelcomeText ${LANG_ENGLISH} "This will install IdleZarep ${VERSION} for you. No administrator rights are needed.$\r$\n$\r$\nIdleZarep runs in the background and reminds you to rest and move after each stretch of continuous use of the computer.$\r$\n$\r$\nIf IdleZarep is running, setup stops it first."
LangString WelcomeText ${LANG_SIMPCHINESE} "此程序将为你安装 IdleZarep ${VERSION}，不需要管理员权限。$\r$\n$\r$\nIdleZarep 在后台运行，在你连续使用电脑一段时间后提醒你休息、活动一下。$\r$\n$\r$\n如果 IdleZarep 正在运行，安装程序会先让它退出。"

LangString LogonTitle ${LANG_ENGLISH} "Start at logon"
LangString LogonTitle ${LANG_SIMPCHINESE} "登录时启动"
LangString LogonSubtitle ${LANG_ENGLISH} "Choose whether IdleZarep starts by itself."
LangString LogonSubtitle ${LANG_SIMPCHINESE} "选择 IdleZarep 是否自动启动。"
LangString LogonExplain ${LANG_ENGLISH} "IdleZarep can start each time you log on to Windows, so that the reminders come without you having to start it. You can switch this off later in Task Manager, on its Startup tab."
LangString LogonExplain ${LANG_SIMPCHINESE} "IdleZarep 可以在你每次登录 Windows 时自动启动，这样不必每次手动启动它也能收到提醒。以后也可以在任务管理器的“启动”选项卡中关闭。"
LangString LogonChoice ${LANG_ENGLISH} "Start IdleZarep when I &log on"
LangString LogonChoice ${LANG_SIMPCHINESE} "登录时启动 IdleZarep(&L)"

LangString FinishText ${LANG_ENGLISH} "IdleZarep has been installed.$\r$\n$\r$\nIt shows no window: after each stretch of continuous use, a reminder slides up at the bottom-right of the screen. The Start menu holds its settings and a way to stop it."
LangString FinishText ${LANG_SIMPCHINESE} "IdleZarep 已经安装到本机。$\r$\n$\r$\n它运行时不显示窗口：连续使用电脑一段时间后，屏幕右下角会弹出提醒。它的设置和停止它的快捷方式都在“开始”菜单的 IdleZarep 文件夹中。"
LangString StartNow ${LANG_ENGLISH} "&Start IdleZarep now"
LangString StartNow ${LANG_SIMPCHINESE} "立即启动 IdleZarep(&S)"

LangString NotStopped ${LANG_ENGLISH} "IdleZarep is running and did not stop when asked. Nothing was changed.$\r$\n$\r$\nEnd IdleZarep.exe in Task Manager, then run this again."
LangString NotStopped ${LANG_SIMPCHINESE} "IdleZarep 正在运行，请求退出后没有退出。未做任何更改。$\r$\n$\r$\n请在任务管理器中结束 IdleZarep.exe，然后再运行一次。"

LangString FolderNotWritable ${LANG_ENGLISH} "Setup cannot write to the folder$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nYou may not have the right to change it, or it is on a drive that is read-only or missing. Nothing was changed.$\r$\n$\r$\nChoose a folder of your own, such as the one setup suggests."
LangString FolderNotWritable ${LANG_SIMPCHINESE} "安装程序无法写入文件夹$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\n你可能没有更改它的权限，或者它所在的驱动器是只读的或不存在。未做任何更改。$\r$\n$\r$\n请选择一个属于你自己的文件夹，例如安装程序建议的文件夹。"

; $0 is the account's name.
LangString OtherAccount ${LANG_ENGLISH} "Setup is running as the account $0, with rights other than yours (Run as administrator, or another account's password). It installs IdleZarep for $0 only, and the copy it starts runs with those rights, where Stop IdleZarep started normally cannot reach it. To install for yourself, close setup and start it normally."
LangString OtherAccount ${LANG_SIMPCHINESE} "安装程序正以账户 $0 运行，权限与你的不同（“以管理员身份运行”或使用了其他账户的密码）。它只为 $0 安装 IdleZarep，并且它启动的 IdleZarep 以这些权限运行，正常启动的“停止 IdleZarep”无法让它退出。若要为你自己安装，请关闭安装程序，然后正常启动它。"

LangString RemovingOldCopy ${LANG_ENGLISH} "Removing the copy installed before in $InstalledFolder"
LangString RemovingOldCopy ${LANG_SIMPCHINESE} "正在删除以前安装在 $InstalledFolder 的副本"

LangString SettingsShortcut ${LANG_ENGLISH} "Open IdleZarep's settings in Notepad"
LangString SettingsShortcut ${LANG_SIMPCHINESE} "用记事本打开 IdleZarep 的设置"
LangString CheckShortcut ${LANG_ENGLISH} "Show what IdleZarep sees on this computer, to copy into a report"
LangString CheckShortcut ${LANG_SIMPCHINESE} "显示 IdleZarep 在这台电脑上看到的情况，可复制到问题报告中"
LangString StopShortcut ${LANG_ENGLISH} "Stop the running IdleZarep"
LangString StopShortcut ${LANG_SIMPCHINESE} "停止正在运行的 IdleZarep"
LangString ProgramShortcut ${LANG_ENGLISH} "Start IdleZarep, the rest reminder"
LangString ProgramShortcut ${LANG_SIMPCHINESE} "启动 IdleZarep 休息提醒"

;--- Version resource of the setup program

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "IdleZarep"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "IdleZarep setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

;--- Signing, for a signed release: the uninstaller before it is packed, then setup itself

!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif

;--- The files of the program's folder

; Used as !insertmacro PROGRAM_FILES ACTION: ACTION NAME SOURCE for each file,
; by its name in the folder and the build's file (from FILES_FROM when given).
!macro CARRIED_FILE NAME SOURCE
  !ifdef FILES_FROM
    File "/oname=${NAME}" "${FILES_FROM}/${NAME}"
  !else
    File "/oname=${NAME}" "${SOURCE}"
  !endif
!macroend
!macro UNINSTALL_FILE NAME SOURCE
  Delete "$INSTDIR\${NAME}"
!macroend
; Adds the file's size in bytes to $0.
!macro ADD_FILE_SIZE NAME SOURCE
  FileOpen $1 "$INSTDIR\${NAME}" r
  FileSeek $1 0 END $2
  FileClose $1
  IntOp $0 $0 + $2
!macroend

;--- Stopping a running copy, for setup and the uninstaller alike

; Asks a running IdleZarep (wherever it was started from) to quit, with the
; StopRemind.exe carried inside, so it works also where none is installed.
; When it does not end, says so and aborts before anything has changed.
!macro STOP_RUNNING_COPY
  InitPluginsDir
  SetOutPath "$PLUGINSDIR"
  !insertmacro CARRIED_FILE StopRemind.exe "${STOPREMIND}"
  nsExec::Exec '"$PLUGINSDIR\StopRemind.exe"'
  Pop $0
  ; Out of the temporary folder, so that it can be removed at the end.
  SetOutPath "$TEMP"
  Delete "$PLUGINSDIR\StopRemind.exe"
  ${If} $0 == ${STOPPED}
    StrCpy $StoppedCopy 1
  ${ElseIf} $0 != ${NOT_RUNNING}
    MessageBox MB_OK|MB_ICONSTOP "$(NotStopped)" /SD IDOK
    Abort
  ${EndIf}
!macroend

Function StopRunningCopy
  !insertmacro STOP_RUNNING_COPY
FunctionEnd

Function un.StopRunningCopy
  !insertmacro STOP_RUNNING_COPY
FunctionEnd

;--- Setup

; A file that the section writes, for the check that the folder can be written.
!define WRITE_TEST_FILE "IdleZarep-setup-write-test.tmp"

; An upgrade keeps the choice made before: off when the installed copy has no
; logon entry, or when Task Manager's Startup tab has switched it off.
Function .onInit
  StrCpy $StoppedCopy 0
  StrCpy $StartAtLogon 1
  ClearErrors
  ReadRegStr $InstalledFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${IfNot} ${Errors}
    ClearErrors
    ReadRegStr $0 HKCU "${RUN_KEY}" "IdleZarep"
    ${If} ${Errors}
      StrCpy $StartAtLogon 0
    ${EndIf}
    Call SwitchedOffInTaskManager
    Pop $0
    ${If} $0 == 1
      StrCpy $StartAtLogon 0
    ${EndIf}
  ${EndIf}
  Call WarnOfOtherAccount
  Call CheckGivenFolder
FunctionEnd

; /D= is the last switch, and takes the rest of the command line. NSIS cuts
; it off $CMDLINE: the process's own command line still has it.
Function CheckGivenFolder
  StrCpy $RefusedFolder ""
  System::Call 'kernel32::GetCommandLineW() w .r1'
  ${WordFind} "$1" " /D=" "+1}" $0
  ${If} $0 == "$1"
    Return
  ${EndIf}
  ; Without the blanks and backslashes at its end, as NSIS takes it.
  ${Do}
    StrCpy $1 "$0" "" -1
    ${If} $1 == "\"
    ${OrIf} $1 == " "
      StrCpy $0 "$0" -1
    ${Else}
      ${Break}
    ${EndIf}
  ${Loop}
  ${If} $0 != "$INSTDIR"
    StrCpy $RefusedFolder "$0"
  ${EndIf}
FunctionEnd

; Pushes 1 when the Startup tab's value for IdleZarep says "disabled" (its
; first byte is odd: 3 for a Run value switched off), 0 otherwise.
Function SwitchedOffInTaskManager
  Push $0
  Push $1
  Push $2
  ; 12 bytes on Windows 8 to 11: the flag, then when it was switched off.
  System::Alloc 64
  Pop $1
  ; HKEY_CURRENT_USER, RRF_RT_REG_BINARY
  System::Call 'advapi32::RegGetValueW(p 0x80000001, w "${STARTUP_APPROVED_KEY}", w "IdleZarep", i 0x8, p 0, p r1, *i 64) i .r0'
  StrCpy $2 0
  ${If} $0 == 0
    System::Call '*$1(&i1 .r0)'
    IntOp $2 $0 & 1
  ${EndIf}
  System::Free $1
  StrCpy $0 $2
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Setup run with other rights than the person's desktop (Run as
; administrator, or another account's password) installs into that account's
; profile, and the copy it starts is out of reach of a StopRemind started
; normally: says so on the welcome page and in the log. The desktop's rights
; are those of the shell's process: another account, or elevated where the
; shell is not. A shell that cannot even be looked at belongs to another
; account; no shell at all leaves nothing to compare with.
Function WarnOfOtherAccount
  StrCpy $AccountWarning ""
  System::Call 'user32::GetShellWindow() p .r0'
  ${If} $0 = 0
    Return
  ${EndIf}
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
  ; PROCESS_QUERY_LIMITED_INFORMATION
  System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r1) p .r2'
  StrCpy $3 0
  ${If} $2 <> 0
    ; TOKEN_QUERY
    System::Call 'advapi32::OpenProcessToken(p r2, i 8, *p .r3) i .r0'
    System::Call 'kernel32::CloseHandle(p r2)'
    ${If} $0 = 0
      StrCpy $3 0
    ${EndIf}
  ${EndIf}
  StrCpy $5 1
  ${If} $3 <> 0
    System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .r4) i .r0'
    ; TokenElevation: the shell's in $6, setup's in $7.
    StrCpy $6 0
    StrCpy $7 0
    System::Call 'advapi32::GetTokenInformation(p r3, i 20, *i .r6, i 4, *i .r0)'
    System::Call 'advapi32::GetTokenInformation(p r4, i 20, *i .r7, i 4, *i .r0)'
    ; TokenUser: a TOKEN_USER, whose first member points to the account's SID.
    System::Alloc 256
    Pop $8
    System::Alloc 256
    Pop $9
    System::Call 'advapi32::GetTokenInformation(p r3, i 1, p r8, i 256, *i .r0) i .r1'
    System::Call 'advapi32::GetTokenInformation(p r4, i 1, p r9, i 256, *i .r0) i .r2'
    ${If} $1 <> 0
    ${AndIf} $2 <> 0
      System::Call '*$8(p .r1)'
      System::Call '*$9(p .r2)'
      System::Call 'advapi32::EqualSid(p r1, p r2) i .r0'
      ${If} $0 <> 0
        StrCpy $5 0
        ${If} $7 <> 0
        ${AndIf} $6 = 0
          StrCpy $5 1
        ${EndIf}
      ${EndIf}
    ${EndIf}
    System::Free $8
    System::Free $9
    System::Call 'kernel32::CloseHandle(p r3)'
    System::Call 'kernel32::CloseHandle(p r4)'
  ${EndIf}
  ${If} $5 = 1
    System::Call 'advapi32::GetUserNameW(w .r0, *i ${NSIS_MAX_STRLEN})'
    StrCpy $AccountWarning "$\r$\n$\r$\n$(OtherAccount)"
  ${EndIf}
FunctionEnd

; A folder that already holds files and no IdleZarep.exe is someone else's:
; IdleZarep goes into a folder of its own inside it.
Function OwnFolder
  ${IfNot} ${FileExists} "$INSTDIR\IdleZarep.exe"
    ${DirState} "$INSTDIR" $0
    ${If} $0 == 1
      ${GetFileName} "$INSTDIR" $0
      ${If} $0 == ""
        ; A drive's root, "D:\"
        StrCpy $INSTDIR "$INSTDIR" -1
      ${EndIf}
      StrCpy $INSTDIR "$INSTDIR\IdleZarep"
    ${EndIf}
  ${EndIf}
FunctionEnd

; Pushes 1 when $INSTDIR can be written: a file can be made in it or, while
; it does not exist, in the nearest folder above it that does; 0 otherwise.
Function CanWriteFolder
  Push $0
  Push $1
  StrCpy $0 "$INSTDIR"
  ${Do}
    ${If} ${FileExists} "$0\*"
      ${Break}
    ${ElseIf} ${FileExists} "$0"
      ; A file stands where a folder should be.
      StrCpy $0 ""
    ${Else}
      ${GetParent} "$0" $0
    ${EndIf}
  ${LoopUntil} $0 == ""
  StrCpy $1 0
  ${If} $0 != ""
    ClearErrors
    FileOpen $1 "$0\${WRITE_TEST_FILE}" w
    ${If} ${Errors}
      StrCpy $1 0
    ${Else}
      FileClose $1
      Delete "$0\${WRITE_TEST_FILE}"
      StrCpy $1 1
    ${EndIf}
  ${EndIf}
  StrCpy $0 $1
  Pop $1
  Exch $0
FunctionEnd

Function DirectoryPageLeave
  StrCpy $R0 "$INSTDIR"
  Call OwnFolder
  ${If} $R0 != "$INSTDIR"
    ; Shown on the page: the person sees where it goes before going on.
    FindWindow $1 "#32770" "" $HWNDPARENT
    GetDlgItem $1 $1 1019
    SendMessage $1 ${WM_SETTEXT} 0 "STR:$INSTDIR"
    Abort
  ${EndIf}
  Call CanWriteFolder
  Pop $0
  ${If} $0 != 1
    MessageBox MB_OK|MB_ICONSTOP "$(FolderNotWritable)"
    Abort
  ${EndIf}
FunctionEnd

Function LogonPageShow
  !insertmacro MUI_HEADER_TEXT "$(LogonTitle)" "$(LogonSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 40u "$(LogonExplain)"
  Pop $0
  ${NSD_CreateCheckbox} 0 48u 100% 12u "$(LogonChoice)"
  Pop $LogonCheckbox
  ${If} $StartAtLogon == 1
    ${NSD_Check} $LogonCheckbox
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function LogonPageLeave
  ${NSD_GetState} $LogonCheckbox $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $StartAtLogon 1
  ${Else}
    StrCpy $StartAtLogon 0
  ${EndIf}
FunctionEnd

; The copy installed before in another folder is uninstalled with its own
; uninstaller, run in place: otherwise it stays, and its uninstaller, run
; later, would take away this install's logon value and Installed-apps entry.
; Its settings come along when the new folder has none; otherwise they stay
; where they were.
Function RemoveCopyInOtherFolder
  ${If} $InstalledFolder == ""
  ${OrIf} $InstalledFolder == $INSTDIR
  ${OrIfNot} ${FileExists} "$InstalledFolder\Uninstall.exe"
    Return
  ${EndIf}
  DetailPrint "$(RemovingOldCopy)"
  ; Copied aside, as the old uninstaller deletes it.
  CopyFiles /SILENT "$InstalledFolder\LastCondition.ini" "$PLUGINSDIR"
  ExecWait '"$InstalledFolder\Uninstall.exe" /S _?=$InstalledFolder'
  ; Run in place, it cannot delete itself.
  Delete "$InstalledFolder\Uninstall.exe"
  RMDir "$InstalledFolder"
  ${If} ${FileExists} "$PLUGINSDIR\LastCondition.ini"
    ${IfNot} ${FileExists} "$INSTDIR\LastCondition.ini"
      CreateDirectory "$INSTDIR"
      CopyFiles /SILENT "$PLUGINSDIR\LastCondition.ini" "$INSTDIR"
    ${Else}
      CreateDirectory "$InstalledFolder"
      CopyFiles /SILENT "$PLUGINSDIR\LastCondition.ini" "$InstalledFolder"
    ${EndIf}
    Delete "$PLUGINSDIR\LastCondition.ini"
  ${EndIf}
FunctionEnd

Section "IdleZarep"
  SectionIn RO
  ${If} $AccountWarning != ""
    StrCpy $0 "$AccountWarning" "" 4
    DetailPrint "$0"
  ${EndIf}
  ${If} ${Silent}
    Call OwnFolder
  ${EndIf}
  ; Before anything changes: a folder that cannot be written leaves all as it was.
  Call CanWriteFolder
  Pop $0
  ${If} ${Silent}
  ${AndIf} $RefusedFolder != ""
    StrCpy $INSTDIR "$RefusedFolder"
    StrCpy $0 0
  ${EndIf}
  ${If} $0 != 1
    MessageBox MB_OK|MB_ICONSTOP "$(FolderNotWritable)" /SD IDOK
    Abort
  ${EndIf}
  Call StopRunningCopy
  Call RemoveCopyInOtherFolder

  ; A file that cannot be written ends setup here (AllowSkipFiles off), before
  ; any entry that would point at it.
  SetOutPath "$INSTDIR"
  !insertmacro PROGRAM_FILES CARRIED_FILE
  ; The person's settings survive an upgrade or a repair: the sample goes only where there is none.
  SetOverwrite off
  !insertmacro CARRIED_FILE LastCondition.ini "${SETTINGS}"
  SetOverwrite on
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "${START_MENU}"
  CreateShortcut "${START_MENU}\IdleZarep.lnk" "$INSTDIR\IdleZarep.exe" "" "$INSTDIR\IdleZarep.exe" 0 \
    SW_SHOWNORMAL "" "$(ProgramShortcut)"
  CreateShortcut "${START_MENU}\Stop IdleZarep.lnk" "$INSTDIR\StopRemind.exe" "" "$INSTDIR\StopRemind.exe" 0 \
    SW_SHOWMINIMIZED "" "$(StopShortcut)"
  ; The console stays open at the end (cmd /k), so the person can read the
  ; lines and copy them. The doubled quotes survive cmd's quote stripping.
  CreateShortcut "${START_MENU}\IdleZarep check.lnk" "$SYSDIR\cmd.exe" '/k ""$INSTDIR\IdleZarepCheck.exe""' \
    "$INSTDIR\IdleZarep.exe" 0 SW_SHOWNORMAL "" "$(CheckShortcut)"
  CreateShortcut "${START_MENU}\IdleZarep settings.lnk" "$WINDIR\notepad.exe" '"$INSTDIR\LastCondition.ini"' \
    "$WINDIR\notepad.exe" 0 SW_SHOWNORMAL "" "$(SettingsShortcut)"

  ; The Run value rather than a Startup-folder shortcut: one value that
  ; Task Manager lists and switches off like any other, and that the
  ; uninstaller removes exactly. Chosen in setup, it holds: a "disabled" mark
  ; left on the Startup tab goes; not chosen, the mark is left as it is.
  ${If} $StartAtLogon == 1
    WriteRegStr HKCU "${RUN_KEY}" "IdleZarep" '"$INSTDIR\IdleZarep.exe"'
    DeleteRegValue HKCU "${STARTUP_APPROVED_KEY}" "IdleZarep"
  ${Else}
    DeleteRegValue HKCU "${RUN_KEY}" "IdleZarep"
  ${EndIf}

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "IdleZarep"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\IdleZarep.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  ; Nothing to modify, and a repair is running setup again.
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size of what setup put there, not of whatever else the folder holds.
  StrCpy $0 0
  !insertmacro PROGRAM_FILES ADD_FILE_SIZE
  !insertmacro ADD_FILE_SIZE LastCondition.ini ""
  !insertmacro ADD_FILE_SIZE Uninstall.exe ""
  IntOp $0 $0 / 1024
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; A silent upgrade leaves the program as it found it; the finish page asks otherwise.
  ${If} ${Silent}
  ${AndIf} $StoppedCopy == 1
    SetOutPath "$INSTDIR"
    Exec '"$INSTDIR\IdleZarep.exe"'
  ${EndIf}
SectionEnd

; A setup that failed after it stopped the running copy starts it again, when
; its program is still there.
Function .onInstFailed
  ${If} $StoppedCopy == 1
    ${If} ${FileExists} "$INSTDIR\IdleZarep.exe"
      Exec '"$INSTDIR\IdleZarep.exe"'
    ${ElseIf} ${FileExists} "$InstalledFolder\IdleZarep.exe"
      Exec '"$InstalledFolder\IdleZarep.exe"'
    ${EndIf}
  ${EndIf}
FunctionEnd

;--- Uninstaller

Section "Uninstall"
  Call un.StopRunningCopy

  ; Only the files setup put here: the folder goes only if nothing else is left in it.
  !insertmacro PROGRAM_FILES UNINSTALL_FILE
  Delete "$INSTDIR\LastCondition.ini"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${START_MENU}\IdleZarep.lnk"
  Delete "${START_MENU}\Stop IdleZarep.lnk"
  Delete "${START_MENU}\IdleZarep check.lnk"
  Delete "${START_MENU}\IdleZarep settings.lnk"
  RMDir "${START_MENU}"

  DeleteRegValue HKCU "${RUN_KEY}" "IdleZarep"
  DeleteRegValue HKCU "${STARTUP_APPROVED_KEY}" "IdleZarep"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
