; IdleZarep's setup program: a per-user install (no administrator rights) into
; %LOCALAPPDATA%\Programs\IdleZarep or a folder the person picks, with Start-menu
; shortcuts, an optional start at logon, an entry in Installed apps and an
; uninstaller that takes away exactly what setup made.
;
; Built by the build (cmake/Installer.cmake) with makensis -INPUTCHARSET UTF8 and:
;   TARGET     amd64-unicode or x86-unicode, the form of the program it carries
;   VERSION    the program's version (major.minor.patch)
;   OUTFILE    the setup program to write
;   PROGRAM, STOPREMIND, MOUSE_DLL, KEYBOARD_DLL, README, SETTINGS: the files it carries
;   ICON, WIZARD_BITMAP: its icon and the picture of its welcome and finish pages
;
; Silent use: /S installs with the defaults (start at logon on; the program is
; started again only when setup stopped a running copy), /D=FOLDER picks the
; folder; the uninstaller takes /S.

Unicode true
Target ${TARGET}
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\IdleZarep"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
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

;--- Pages

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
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

LangString WelcomeText ${LANG_ENGLISH} "This will install IdleZarep ${VERSION} for you. No administrator rights are needed.$\r$\n$\r$\nIdleZarep runs in the background and reminds you to rest and move after each stretch of continuous use of the computer.$\r$\n$\r$\nIf IdleZarep is running, setup stops it first.$\r$\n$\r$\n$_CLICK"
LangString WelcomeText ${LANG_SIMPCHINESE} "此程序将为你安装 IdleZarep ${VERSION}，不需要管理员权限。$\r$\n$\r$\nIdleZarep 在后台运行，在你连续使用电脑一段时间后提醒你休息、活动一下。$\r$\n$\r$\n如果 IdleZarep 正在运行，安装程序会先让它退出。$\r$\n$\r$\n$_CLICK"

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
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "IdleZarep"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "IdleZarep"

;--- Stopping a running copy, for setup and the uninstaller alike

; Asks a running IdleZarep (wherever it was started from) to quit, with the
; StopRemind.exe carried inside, so it works also where none is installed.
; When it does not end, says so and aborts before anything has changed.
!macro STOP_RUNNING_COPY
  InitPluginsDir
  SetOutPath "$PLUGINSDIR"
  File "/oname=$PLUGINSDIR\StopRemind.exe" "${STOPREMIND}"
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

Function .onInit
  StrCpy $StoppedCopy 0
  StrCpy $StartAtLogon 1
  ; An upgrade keeps the choice made before: off when the installed copy has no logon entry.
  ClearErrors
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${IfNot} ${Errors}
    ClearErrors
    ReadRegStr $0 HKCU "${RUN_KEY}" "IdleZarep"
    ${If} ${Errors}
      StrCpy $StartAtLogon 0
    ${EndIf}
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

Section "IdleZarep"
  SectionIn RO
  Call StopRunningCopy

  SetOutPath "$INSTDIR"
  File "/oname=IdleZarep.exe" "${PROGRAM}"
  File "/oname=IdleMouse.dll" "${MOUSE_DLL}"
  File "/oname=IdleKeyboard.dll" "${KEYBOARD_DLL}"
  File "/oname=StopRemind.exe" "${STOPREMIND}"
  File "/oname=IdleZarepCheck.exe" "${CHECK}"
  File "/oname=README.txt" "${README}"
  ; The person's settings survive an upgrade or a repair: the sample goes only where there is none.
  SetOverwrite off
  File "/oname=LastCondition.ini" "${SETTINGS}"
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
  ; uninstaller removes exactly.
  ${If} $StartAtLogon == 1
    WriteRegStr HKCU "${RUN_KEY}" "IdleZarep" '"$INSTDIR\IdleZarep.exe"'
  ${Else}
    DeleteRegValue HKCU "${RUN_KEY}" "IdleZarep"
  ${EndIf}

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "IdleZarep"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "IdleZarep"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\IdleZarep.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  ; Nothing to modify, and a repair is running setup again.
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K /G=0" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; A silent upgrade leaves the program as it found it; the finish page asks otherwise.
  ${If} ${Silent}
  ${AndIf} $StoppedCopy == 1
    SetOutPath "$INSTDIR"
    Exec '"$INSTDIR\IdleZarep.exe"'
  ${EndIf}
SectionEnd

;--- Uninstaller

Section "Uninstall"
  Call un.StopRunningCopy

  ; Only the files setup put here: the folder goes only if nothing else is left in it.
  Delete "$INSTDIR\IdleZarep.exe"
  Delete "$INSTDIR\IdleMouse.dll"
  Delete "$INSTDIR\IdleKeyboard.dll"
  Delete "$INSTDIR\StopRemind.exe"
  Delete "$INSTDIR\IdleZarepCheck.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LastCondition.ini"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${START_MENU}\IdleZarep.lnk"
  Delete "${START_MENU}\Stop IdleZarep.lnk"
  Delete "${START_MENU}\IdleZarep check.lnk"
  Delete "${START_MENU}\IdleZarep settings.lnk"
  RMDir "${START_MENU}"

  DeleteRegValue HKCU "${RUN_KEY}" "IdleZarep"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
