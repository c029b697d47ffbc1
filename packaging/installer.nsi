; IdleZarep's setup program: a per-user install (no administrator rights) into
; %LOCALAPPDATA%\Programs\IdleZarep or a folder the person picks, with Start-menu
; shortcuts, an optional start at logon, an entry in Installed apps and an
; uninstaller that takes away exactly what setup made; or, with /AllUsers and
; administrator rights, the same for every user of the computer: the files in
; Program Files, the shortcuts in the all-users Start menu, the logon value
; and the Installed-apps entry under HKLM.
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
;   The program's files are written beside the old ones under temporary names
;   (NAME.new), the old ones are moved aside (NAME.old), the new ones renamed
;   into place, and only then are the old ones deleted: a file that cannot be
;   written or moved (held open, a full disk) puts every old file back, so an
;   upgrade is all old or all new (AllowSkipFiles off: a file is never
;   skipped). Entries, values and shortcuts are written after that.
;   A move to another folder runs the old copy's uninstaller only once the new
;   folder is whole, reads its exit code, and undoes the new folder when it
;   fails or is missing: the old copy and its entries stay as they were.
;   A folder that is not setup's own gets \IdleZarep appended, also when typed
;   or given with /D= (NSIS appends it only after Browse), so that setup never
;   overwrites, counts or later deletes someone else's files (see OwnFolder).
;   A /D= folder that NSIS finds invalid ends silent setup with an error (exit
;   code 2) instead of installing into the default folder.
;   The quiet uninstall command runs the uninstaller in place (_?=), so that
;   it returns when the uninstall is done, with its exit code; the uninstaller
;   then has its own file deleted by a hidden cmd.exe once it has ended,
;   instead of leaving a copy of itself in %TEMP%.
;
; Silent use: /S installs with the defaults (start at logon on; the program is
; started again only when setup stopped a running copy), /D=FOLDER picks the
; folder; an upgrade keeps the installed copy's folder and logon choice. The
; uninstaller takes /S.
;
; Scope (the switch names of NSIS's MultiUser.nsh): /CurrentUser installs for
; the account setup runs as (the default), /AllUsers for every user, which
; needs administrator rights (exit code 6 otherwise, before anything
; changes). With neither, setup keeps the scope it finds: it upgrades an
; all-users copy when one is registered, setup has administrator rights and
; this account has no copy of its own; otherwise it installs for this
; account. On the pages, a choice of scope is offered only with administrator
; rights. A silent per-user setup run as another account than the desktop's
; (the system account of a deployment tool) would install into a profile
; nobody logs on to: it stops with exit code 7 and says to use /AllUsers.
; Each scope has its own entries (its own hive, its own Start menu) and its
; uninstaller touches only those: the registered uninstall commands of an
; all-users copy carry /AllUsers, and an uninstaller run without either switch
; takes the scope whose InstallLocation is its folder.
;
; Exit codes, setup's and the uninstaller's (README.md lists them too):
;   0 done   1 cancelled on the pages (NSIS's own)   2 invalid arguments or folder
;   3 a running copy would not quit   4 the folder cannot be written
;   5 a file could not be written, moved or removed (held open, disk full)
;   6 administrator rights needed (/AllUsers, or an all-users copy's
;   uninstaller, without them)   7 a silent per-user install as another
;   account than the desktop's   8 the earlier copy could not be moved (its
;   uninstaller failed or is missing)   9 StopRemind.exe could not be started
;   from setup's temporary folder   10 an all-users folder could not be given
;   an access list that only administrators may change (see ProtectFolder)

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

; Exit codes (see the top of this file).
!define EXIT_INVALID 2
!define EXIT_NOT_STOPPED 3
!define EXIT_NOT_WRITABLE 4
!define EXIT_FILE 5
!define EXIT_NOT_ADMIN 6
!define EXIT_OTHER_ACCOUNT 7
!define EXIT_NOT_MOVED 8
!define EXIT_NO_STOPREMIND 9
!define EXIT_NOT_PROTECTED 10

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
; 1 while an installed copy in another folder is being replaced by this one.
Var Moving
; The topmost folder of $INSTDIR that setup made (empty when it existed):
; removed again, when empty, if setup stops.
Var CreatedTop
; How far the file step went: "" nothing yet, "folder" $INSTDIR made (and,
; for all users, protected), "staging" writing NAME.new, "placing" moving the
; old files aside and the new ones in, "done".
Var FileStage
; The file that could not be written or moved, for the message.
Var FailedFile
; The uninstaller's: 1 when its folder is the installed copy's.
Var OwnCopy
; 1 for an install for every user (HKLM, Program Files, the all-users Start
; menu), 0 for this account's own; $ScopeSwitch is what the uninstall
; commands carry for it.
Var AllUsers
Var ScopeSwitch
; The scope named on the command line: "all", "user" or "" (none).
Var ScopeGiven
; 1 when setup (or the uninstaller) runs with administrator rights.
Var IsAdmin
; 2 when setup runs as another account than the desktop's, 1 as the same
; account elevated where the desktop is not, 0 otherwise.
Var OtherAccount
; The folder given with /D= ("" without it).
Var GivenFolder
; The other scope's installed folder ("" when there is none).
Var OtherScopeFolder
; The standard error stream, for the line FAIL writes.
Var ErrorStream
; The scope page's radio buttons.
Var AllUsersRadio
Var CurrentUserRadio

;--- Pages

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)$AccountWarning$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
Page custom ScopePageShow ScopePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryPageLeave
!insertmacro MUI_PAGE_DIRECTORY
Page custom LogonPageShow LogonPageLeave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!define MUI_FINISHPAGE_TEXT_LARGE
; Started by StartProgramNow, with the rights of the person at the desktop.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartNow)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgramNow
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the fallback; otherwise the person's own language is chosen.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

;--- Texts

LangString WelcomeText ${LANG_ENGLISH} "This will install IdleZarep ${VERSION}. Installed for you alone, it needs no administrator rights.$\r$\n$\r$\nIdleZarep runs in the background and reminds you to rest and move after each stretch of continuous use of the computer.$\r$\n$\r$\nIf IdleZarep is running, setup stops it first."
LangString WelcomeText ${LANG_SIMPCHINESE} "此程序将安装 IdleZarep ${VERSION}。只为你安装时不需要管理员权限。$\r$\n$\r$\nIdleZarep 在后台运行，在你连续使用电脑一段时间后提醒你休息、活动一下。$\r$\n$\r$\n如果 IdleZarep 正在运行，安装程序会先让它退出。"

LangString ScopeTitle ${LANG_ENGLISH} "Who uses IdleZarep"
LangString ScopeTitle ${LANG_SIMPCHINESE} "谁使用 IdleZarep"
LangString ScopeSubtitle ${LANG_ENGLISH} "Choose whether to install IdleZarep for you alone or for everyone."
LangString ScopeSubtitle ${LANG_SIMPCHINESE} "选择只为你自己安装 IdleZarep，还是为所有用户安装。"
LangString ScopeExplain ${LANG_ENGLISH} "Setup runs with administrator rights, so it can install IdleZarep for every user of this computer: into Program Files, starting for everyone who logs on (each can switch that off in Task Manager). Or it installs for the account it runs as only, as without administrator rights."
LangString ScopeExplain ${LANG_SIMPCHINESE} "安装程序正以管理员权限运行，因此可以为这台电脑的所有用户安装 IdleZarep：安装到 Program Files，每个用户登录时都会启动它（每个人都可以在任务管理器中关闭）。也可以只为它运行时所用的账户安装，与没有管理员权限时一样。"
LangString ScopeAll ${LANG_ENGLISH} "For &anyone who uses this computer (all users)"
LangString ScopeAll ${LANG_SIMPCHINESE} "为使用这台电脑的所有人安装(&A)"
LangString ScopeMe ${LANG_ENGLISH} "Only for &me ($0)"
LangString ScopeMe ${LANG_SIMPCHINESE} "只为我安装(&M)（$0）"

LangString NeedsAdmin ${LANG_ENGLISH} "Installing IdleZarep for all users of this computer (/AllUsers) needs administrator rights. Nothing was changed.$\r$\n$\r$\nRun setup as administrator, or without /AllUsers to install for yourself."
LangString NeedsAdmin ${LANG_SIMPCHINESE} "为这台电脑的所有用户安装 IdleZarep（/AllUsers）需要管理员权限。未做任何更改。$\r$\n$\r$\n请以管理员身份运行安装程序，或者不加 /AllUsers 只为你自己安装。"
LangString BothScopes ${LANG_ENGLISH} "/AllUsers and /CurrentUser cannot be given together. Nothing was changed."
LangString BothScopes ${LANG_SIMPCHINESE} "不能同时指定 /AllUsers 和 /CurrentUser。未做任何更改。"
LangString UnNeedsAdmin ${LANG_ENGLISH} "IdleZarep is installed for all users of this computer in $INSTDIR: removing it needs administrator rights. Nothing was removed.$\r$\n$\r$\nRun the uninstaller as administrator."
LangString UnNeedsAdmin ${LANG_SIMPCHINESE} "IdleZarep 已为这台电脑的所有用户安装在 $INSTDIR，删除它需要管理员权限。未删除任何内容。$\r$\n$\r$\n请以管理员身份运行卸载程序。"
; $0 is the account's name.
LangString OtherAccountRefused ${LANG_ENGLISH} "Setup is running as the account $0, not as the person at this computer: installed for $0 alone, IdleZarep would go into a profile that nobody logs on to. Nothing was changed. To install it for every user of the computer, run setup with /AllUsers (setup.exe /S /AllUsers)."
LangString OtherAccountRefused ${LANG_SIMPCHINESE} "安装程序正以账户 $0 运行，而不是以这台电脑前的用户运行：只为 $0 安装的话，IdleZarep 会装进一个没有人登录的用户配置文件。未做任何更改。若要为这台电脑的所有用户安装，请加 /AllUsers 运行安装程序（setup.exe /S /AllUsers）。"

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

LangString NotStartedAsYou ${LANG_ENGLISH} "Setup runs with other rights than yours, and Windows could not start IdleZarep with your own: started by setup, it would run with setup's rights, out of reach of Stop IdleZarep. It was not started.$\r$\n$\r$\nStart it from the Start menu: IdleZarep."
LangString NotStartedAsYou ${LANG_SIMPCHINESE} "安装程序以与你不同的权限运行，而 Windows 无法以你自己的权限启动 IdleZarep：由安装程序启动的话，它会以安装程序的权限运行，“停止 IdleZarep”无法让它退出。因此没有启动它。$\r$\n$\r$\n请从“开始”菜单启动：IdleZarep。"

LangString FolderNotProtected ${LANG_ENGLISH} "Setup could not limit who may change the folder$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nto administrators. Installed there for all users, IdleZarep could be replaced by any user of this computer, and run in everyone's session. Nothing was changed.$\r$\n$\r$\nChoose a folder on a drive that keeps access rights (NTFS), such as the one setup suggests."
LangString FolderNotProtected ${LANG_SIMPCHINESE} "安装程序无法把文件夹$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\n限制为只有管理员可以更改。为所有用户安装在那里的话，这台电脑的任何用户都可能替换 IdleZarep，而它会在每个人的会话中运行。未做任何更改。$\r$\n$\r$\n请选择一个保存访问权限的驱动器（NTFS）上的文件夹，例如安装程序建议的文件夹。"

LangString NotStopped ${LANG_ENGLISH} "IdleZarep is running and did not stop when asked. Nothing was changed.$\r$\n$\r$\nEnd IdleZarep.exe in Task Manager, then run this again."
LangString NotStopped ${LANG_SIMPCHINESE} "IdleZarep 正在运行，请求退出后没有退出。未做任何更改。$\r$\n$\r$\n请在任务管理器中结束 IdleZarep.exe，然后再运行一次。"

LangString NoStopRemind ${LANG_ENGLISH} "Setup could not start StopRemind.exe from its temporary folder$\r$\n$\r$\n$PLUGINSDIR$\r$\n$\r$\nto ask a running IdleZarep to quit (an antivirus program may have blocked it, or the folder for temporary files is full). Nothing was changed."
LangString NoStopRemind ${LANG_SIMPCHINESE} "安装程序无法从它的临时文件夹$\r$\n$\r$\n$PLUGINSDIR$\r$\n$\r$\n启动 StopRemind.exe 来让正在运行的 IdleZarep 退出（可能被杀毒软件阻止，或临时文件所在的磁盘已满）。未做任何更改。"

LangString FileNotWritten ${LANG_ENGLISH} "Setup could not write or replace the file$\r$\n$\r$\n$FailedFile$\r$\n$\r$\nIt may be open in another program (an antivirus scan, an editor), or the disk may be full. Every file is as it was before; nothing was changed.$\r$\n$\r$\nClose that program, then run this again."
LangString FileNotWritten ${LANG_SIMPCHINESE} "安装程序无法写入或替换文件$\r$\n$\r$\n$FailedFile$\r$\n$\r$\n它可能正被其他程序打开（杀毒软件扫描、编辑器），或者磁盘已满。所有文件都保持原样，未做任何更改。$\r$\n$\r$\n请关闭那个程序，然后再运行一次。"

LangString OldNotRemoved ${LANG_ENGLISH} "The copy installed before in$\r$\n$\r$\n$InstalledFolder$\r$\n$\r$\ncould not be removed: its Uninstall.exe is missing or failed. It stays installed there, as before, and nothing was installed in $INSTDIR.$\r$\n$\r$\nInstall into that folder instead, or remove that copy first."
LangString OldNotRemoved ${LANG_SIMPCHINESE} "无法删除以前安装在$\r$\n$\r$\n$InstalledFolder$\r$\n$\r$\n的副本：它的 Uninstall.exe 不存在或运行失败。它仍照原样安装在那里，$INSTDIR 中没有安装任何内容。$\r$\n$\r$\n请改为安装到那个文件夹，或者先删除那个副本。"

; $R7 is the folder of the installed copy.
LangString NotTheInstalledCopy ${LANG_ENGLISH} "This uninstaller is in $INSTDIR, but IdleZarep is installed in $R7. Only IdleZarep's files in $INSTDIR were removed; the installed copy, its shortcuts and its entries are left as they are."
LangString NotTheInstalledCopy ${LANG_SIMPCHINESE} "此卸载程序位于 $INSTDIR，但 IdleZarep 安装在 $R7。只删除了 $INSTDIR 中 IdleZarep 的文件；已安装的副本、它的快捷方式和登记项保持不变。"

LangString FileNotRemoved ${LANG_ENGLISH} "The file$\r$\n$\r$\n$FailedFile$\r$\n$\r$\ncould not be removed: it may be open in another program. Nothing was removed.$\r$\n$\r$\nClose that program, then uninstall again."
LangString FileNotRemoved ${LANG_SIMPCHINESE} "无法删除文件$\r$\n$\r$\n$FailedFile$\r$\n$\r$\n它可能正被其他程序打开。未删除任何内容。$\r$\n$\r$\n请关闭那个程序，然后再卸载一次。"

LangString FolderNotWritable ${LANG_ENGLISH} "Setup cannot write to the folder$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nYou may not have the right to change it, or it is on a drive that is read-only or missing. Nothing was changed.$\r$\n$\r$\nChoose a folder of your own, such as the one setup suggests."
LangString FolderNotWritable ${LANG_SIMPCHINESE} "安装程序无法写入文件夹$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\n你可能没有更改它的权限，或者它所在的驱动器是只读的或不存在。未做任何更改。$\r$\n$\r$\n请选择一个属于你自己的文件夹，例如安装程序建议的文件夹。"

; $0 is the account's name.
LangString OtherAccount ${LANG_ENGLISH} "Setup is running as the account $0, with rights other than yours (Run as administrator, or another account's password). It installs IdleZarep for $0 only; the copy it starts, it has Windows start with your own rights. To install for yourself, close setup and start it normally."
LangString OtherAccount ${LANG_SIMPCHINESE} "安装程序正以账户 $0 运行，权限与你的不同（“以管理员身份运行”或使用了其他账户的密码）。它只为 $0 安装 IdleZarep；它启动 IdleZarep 时，会让 Windows 以你自己的权限启动。若要为你自己安装，请关闭安装程序，然后正常启动它。"

LangString RemovingOldCopy ${LANG_ENGLISH} "Removing the copy installed before in $InstalledFolder"
LangString RemovingOldCopy ${LANG_SIMPCHINESE} "正在删除以前安装在 $InstalledFolder 的副本"

LangString SettingsShortcut ${LANG_ENGLISH} "Open IdleZarep's settings in Notepad"
LangString SettingsShortcut ${LANG_SIMPCHINESE} "用记事本打开 IdleZarep 的设置"
LangString CheckShortcut ${LANG_ENGLISH} "Show what IdleZarep sees on this computer, to copy into a report"
LangString CheckShortcut ${LANG_SIMPCHINESE} "显示 IdleZarep 在这台电脑上看到的情况，可复制到问题报告中"
LangString StopShortcut ${LANG_ENGLISH} "Stop the running IdleZarep"
LangString StopShortcut ${LANG_SIMPCHINESE} "停止正在运行的 IdleZarep"
LangString PauseShortcut ${LANG_ENGLISH} "Pause IdleZarep's reminders for an hour"
LangString PauseShortcut ${LANG_SIMPCHINESE} "暂停 IdleZarep 的提醒一小时"
LangString ResumeShortcut ${LANG_ENGLISH} "Resume IdleZarep's reminders now"
LangString ResumeShortcut ${LANG_SIMPCHINESE} "立即恢复 IdleZarep 的提醒"
LangString StatusShortcut ${LANG_ENGLISH} "Show how long you have been at the computer and when IdleZarep reminds you next"
LangString StatusShortcut ${LANG_SIMPCHINESE} "显示您已连续使用电脑多久，以及 IdleZarep 下次何时提醒"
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
!macro CARRIED_FILE_AS ONAME NAME SOURCE
  !ifdef FILES_FROM
    File "/oname=${ONAME}" "${FILES_FROM}/${NAME}"
  !else
    File "/oname=${ONAME}" "${SOURCE}"
  !endif
!macroend
!macro CARRIED_FILE NAME SOURCE
  !insertmacro CARRIED_FILE_AS "${NAME}" "${NAME}" "${SOURCE}"
!macroend
; Adds the file's size in bytes to $0.
!macro ADD_FILE_SIZE NAME SOURCE
  FileOpen $1 "$INSTDIR\${NAME}" r
  FileSeek $1 0 END $2
  FileClose $1
  IntOp $0 $0 + $2
!macroend
; Sets $R2 to 1 when $R1 is NAME (case does not matter, as in Windows).
!macro IS_NAME NAME SOURCE
  ${If} $R1 == "${NAME}"
    StrCpy $R2 1
  ${EndIf}
!macroend

; Sets $Moving to 1 when NAME is in the installed copy's folder.
!macro IS_IN_OLD_FOLDER NAME SOURCE
  ${If} ${FileExists} "$InstalledFolder\${NAME}"
    StrCpy $Moving 1
  ${EndIf}
!macroend

; The file step of setup, for each of the program's files and Uninstall.exe.
; Writes NAME.new (a file that cannot be written ends setup, NSIS's own way:
; .onInstFailed puts things back).
!macro STAGE_FILE NAME SOURCE
  Delete "$INSTDIR\${NAME}.new"
  Delete "$INSTDIR\${NAME}.old"
  StrCpy $FailedFile "$INSTDIR\${NAME}"
  !insertmacro CARRIED_FILE_AS "${NAME}.new" "${NAME}" "${SOURCE}"
!macroend
; Moves NAME aside to NAME.old, unless a step before failed ($R9 1).
!macro SET_ASIDE NAME SOURCE
  ${If} $R9 == 0
  ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
    ClearErrors
    Rename "$INSTDIR\${NAME}" "$INSTDIR\${NAME}.old"
    ${If} ${Errors}
      StrCpy $R9 1
      StrCpy $FailedFile "$INSTDIR\${NAME}"
    ${EndIf}
  ${EndIf}
!macroend
; Renames NAME.new to NAME, unless a step before failed.
!macro PLACE_FILE NAME SOURCE
  ${If} $R9 == 0
    ClearErrors
    Rename "$INSTDIR\${NAME}.new" "$INSTDIR\${NAME}"
    ${If} ${Errors}
      StrCpy $R9 1
      StrCpy $FailedFile "$INSTDIR\${NAME}"
    ${EndIf}
  ${EndIf}
!macroend
; Puts the old NAME back. A NAME.new still there was not placed; without it,
; NAME is the new file, placed.
!macro PUT_BACK NAME SOURCE
  ${If} $FileStage == "placing"
  ${AndIfNot} ${FileExists} "$INSTDIR\${NAME}.new"
    Delete "$INSTDIR\${NAME}"
  ${EndIf}
  Delete "$INSTDIR\${NAME}.new"
  ${If} ${FileExists} "$INSTDIR\${NAME}.old"
    Rename "$INSTDIR\${NAME}.old" "$INSTDIR\${NAME}"
  ${EndIf}
!macroend
!macro DROP_OLD NAME SOURCE
  Delete "$INSTDIR\${NAME}.old"
!macroend

; The uninstaller's file step: moves each of its files aside (NAME.old), so
; that one it cannot remove (held open) is found before any is gone; then
; deletes them. $R9 as above.
!macro UN_SET_ASIDE NAME SOURCE
  ${If} $R9 == 0
  ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
    Delete "$INSTDIR\${NAME}.old"
    ClearErrors
    Rename "$INSTDIR\${NAME}" "$INSTDIR\${NAME}.old"
    ${If} ${Errors}
      StrCpy $R9 1
      StrCpy $FailedFile "$INSTDIR\${NAME}"
    ${EndIf}
  ${EndIf}
!macroend
!macro UN_PUT_BACK NAME SOURCE
  ${If} ${FileExists} "$INSTDIR\${NAME}.old"
    Rename "$INSTDIR\${NAME}.old" "$INSTDIR\${NAME}"
  ${EndIf}
!macroend
; Deletes NAME.old, and what an interrupted setup left (NAME.new).
!macro UN_DELETE NAME SOURCE
  Delete "$INSTDIR\${NAME}.new"
  ClearErrors
  Delete "$INSTDIR\${NAME}.old"
  ${If} ${Errors}
    ; Moved but not deletable (a running program's file): it keeps its name.
    Rename "$INSTDIR\${NAME}.old" "$INSTDIR\${NAME}"
    StrCpy $R9 1
    StrCpy $FailedFile "$INSTDIR\${NAME}"
  ${EndIf}
!macroend

;--- Ending with an exit code

; Says MESSAGE (in a box, unless silent; in the log; and on the standard
; error stream when setup was given one, as a deployment tool's script may
; read it), and ends setup or the uninstaller with exit code CODE;
; .onInstFailed puts back what setup changed.
!macro FAIL CODE MESSAGE
  SetErrorLevel ${CODE}
  DetailPrint "${MESSAGE}"
  ; (Not in a register: MESSAGE may name one.)
  System::Call 'kernel32::GetStdHandle(i -12) p .s'
  Pop $ErrorStream
  ${If} $ErrorStream != 0
  ${AndIf} $ErrorStream != -1
    FileWrite $ErrorStream "IdleZarep setup: ${MESSAGE}$\r$\n"
  ${EndIf}
  MessageBox MB_OK|MB_ICONSTOP "${MESSAGE}" /SD IDOK
  Abort
!macroend

;--- Scope and rights, for setup and the uninstaller alike

; A test's seam: IDLEZAREP_SETUP_LIMIT=no-admin makes setup and the
; uninstaller take themselves for a process without administrator rights,
; =other-account for one run as another account than the desktop's,
; =elevated for one with administrator rights where the desktop has none
; (so that it has the shell start the program), =unprotectable for one that
; cannot give an all-users folder its access list (it asks Windows for one
; Windows refuses). All can only take rights away (they make setup refuse
; what it would otherwise do, or start the program with fewer rights, never
; allow what it would refuse), so the variable is safe to leave to anyone:
; under Wine every process has administrator rights and runs as the
; desktop's account, and only this lets the tests see these paths.
!define LIMIT_VARIABLE "IDLEZAREP_SETUP_LIMIT"

; Sets $IsAdmin: 1 when the process's token is an administrator's (elevated,
; or the system account), as NSIS's MultiUser.nsh asks it.
!macro READ_RIGHTS
  StrCpy $IsAdmin 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
  ${EndIf}
  ReadEnvStr $0 ${LIMIT_VARIABLE}
  ${If} $0 == "no-admin"
    StrCpy $IsAdmin 0
  ${EndIf}
!macroend

; Sets $ScopeGiven from /AllUsers or /CurrentUser on the command line (case
; does not matter); both at once end with exit code 2.
!macro READ_SCOPE_SWITCH
  StrCpy $ScopeGiven ""
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $0
  ${IfNot} ${Errors}
    StrCpy $ScopeGiven "all"
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/CurrentUser" $0
  ${IfNot} ${Errors}
    ${If} $ScopeGiven == "all"
      !insertmacro FAIL ${EXIT_INVALID} "$(BothScopes)"
    ${EndIf}
    StrCpy $ScopeGiven "user"
  ${EndIf}
!macroend

; Sets the shell folders ($SMPROGRAMS), the registry root SHCTX and
; $ScopeSwitch after $AllUsers.
!macro USE_SCOPE
  ${If} $AllUsers == 1
    SetShellVarContext all
    StrCpy $ScopeSwitch " /AllUsers"
  ${Else}
    SetShellVarContext current
    StrCpy $ScopeSwitch ""
  ${EndIf}
!macroend

;--- Stopping a running copy, for setup and the uninstaller alike

; Asks a running IdleZarep (wherever it was started from) to quit, with the
; StopRemind.exe carried inside, so it works also where none is installed.
; When it does not end, says so and aborts before anything has changed.
!macro STOP_RUNNING_COPY
  InitPluginsDir
  SetOutPath "$PLUGINSDIR"
  ; Not written to the temporary folder: NSIS ends with the code below.
  SetErrorLevel ${EXIT_NO_STOPREMIND}
  !insertmacro CARRIED_FILE StopRemind.exe "${STOPREMIND}"
  ; Run from the system folder: not from the temporary folder, which other
  ; accounts can write (the system account's is C:\Windows\Temp) and which
  ; no process may have as its current folder when it is removed at the end.
  SetOutPath "$SYSDIR"
  nsExec::Exec '"$PLUGINSDIR\StopRemind.exe"'
  Pop $0
  ; Its process may hold the file a moment after it has ended.
  ${For} $1 1 20
    ClearErrors
    Delete "$PLUGINSDIR\StopRemind.exe"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    Sleep 100
  ${Next}
  ${If} $0 == ${STOPPED}
    StrCpy $StoppedCopy 1
  ${ElseIf} $0 == "error"
    !insertmacro FAIL ${EXIT_NO_STOPREMIND} "$(NoStopRemind)"
  ${ElseIf} $0 != ${NOT_RUNNING}
    !insertmacro FAIL ${EXIT_NOT_STOPPED} "$(NotStopped)"
  ${EndIf}
  SetErrorLevel 0
!macroend

Function StopRunningCopy
  !insertmacro STOP_RUNNING_COPY
FunctionEnd

Function un.StopRunningCopy
  !insertmacro STOP_RUNNING_COPY
FunctionEnd

;--- Starting the program, for setup and the uninstaller alike

!define CLSID_ShellWindows "{9BA05972-F6A8-11CF-A442-00A0C90A8F39}"
!define IID_IShellWindows "{85CB6900-4D95-11CF-960C-0080C7F4EE85}"
!define IID_IServiceProvider "{6D5140C1-7436-11CE-8034-00AA006009FA}"
!define SID_STopLevelBrowser "{4C96BE40-915C-11CF-99D3-00AA004AE837}"
!define IID_IShellBrowser "{000214E2-0000-0000-C000-000000000046}"
!define IID_IDispatch "{00020400-0000-0000-C000-000000000046}"
!define IID_IShellFolderViewDual "{E7A1AF80-4D96-11CF-960C-0080C7F4EE85}"
!define IID_IShellDispatch2 "{A4C6892C-3BA9-11D2-9DEA-00C04FB16162}"

; Has the shell of the desktop start "$0\IdleZarep.exe" in the folder $0,
; the way Windows' own installers start a program with the rights of the
; person at the desktop: the desktop's window in the shell's windows, its
; browser, its view, the view's automation object and that one's shell
; application, whose ShellExecute runs inside the shell's own process. Sets
; $R0 to 0 when the shell took it. In the services' session (where
; deployment tools run setup) there is no one's shell to ask, and none is
; started for setup's account.
!macro SHELL_START
  ; $R1 to $R8 hold the interfaces (0 when not had), $1 to $5 the rest.
  StrCpy $R0 1
  StrCpy $R1 0
  StrCpy $R2 0
  StrCpy $R3 0
  StrCpy $R4 0
  StrCpy $R5 0
  StrCpy $R6 0
  StrCpy $R7 0
  StrCpy $R8 0
  ; Session 0 is the services' (a deployment tool's), where no one sits at a shell.
  System::Call 'kernel32::GetCurrentProcessId() i .r2'
  System::Call 'kernel32::ProcessIdToSessionId(i r2, *i .r3) i .r1'
  ${If} $1 = 0
  ${OrIf} $3 = 0
    Goto shell_done
  ${EndIf}
  System::Call 'ole32::CoInitialize(p 0)'
  ; CLSCTX_LOCAL_SERVER
  System::Call 'ole32::CoCreateInstance(g "${CLSID_ShellWindows}", p 0, i 4, g "${IID_IShellWindows}", *p .R1) i .r1'
  ${If} $1 <> 0
    Goto shell_done
  ${EndIf}
  ; Two VARIANTs (zeroed: VT_EMPTY): the desktop's location, VT_I4
  ; CSIDL_DESKTOP (0), and an empty root.
  System::Alloc 48
  Pop $2
  System::Call '*$2(&i2 3)'
  IntPtrOp $3 $2 + 24
  ; IShellWindows::FindWindowSW(SWC_DESKTOP 8, SWFO_NEEDDISPATCH 1)
  System::Call '$R1->15(p r2, p r3, i 8, *i .r4, i 1, *p .R2) i .r1'
  System::Free $2
  ${If} $1 <> 0
  ${OrIf} $R2 P= 0
    Goto shell_done
  ${EndIf}
  System::Call '$R2->0(g "${IID_IServiceProvider}", *p .R3) i .r1'
  ${If} $1 <> 0
    Goto shell_done
  ${EndIf}
  ; IServiceProvider::QueryService
  System::Call '$R3->3(g "${SID_STopLevelBrowser}", g "${IID_IShellBrowser}", *p .R4) i .r1'
  ${If} $1 <> 0
    Goto shell_done
  ${EndIf}
  ; IShellBrowser::QueryActiveShellView
  System::Call '$R4->15(*p .R5) i .r1'
  ${If} $1 <> 0
    Goto shell_done
  ${EndIf}
  ; IShellView::GetItemObject(SVGIO_BACKGROUND 0)
  System::Call '$R5->15(i 0, g "${IID_IDispatch}", *p .R6) i .r1'
  ${If} $1 <> 0
    Goto shell_done
  ${EndIf}
  System::Call '$R6->0(g "${IID_IShellFolderViewDual}", *p .R7) i .r1'
  ${If} $1 <> 0
    Goto shell_done
  ${EndIf}
  ; IShellFolderViewDual::get_Application, and its IShellDispatch2
  System::Call '$R7->7(*p .r2) i .r1'
  ${If} $1 <> 0
  ${OrIf} $2 P= 0
    Goto shell_done
  ${EndIf}
  System::Call '$2->0(g "${IID_IShellDispatch2}", *p .R8) i .r1'
  System::Call '$2->2()'
  ${If} $1 <> 0
    Goto shell_done
  ${EndIf}
  ; IShellDispatch2::ShellExecute(file, arguments, folder, verb, show): the
  ; folder a VT_BSTR (8), the others empty; each VARIANT is passed by value,
  ; on x86 as four 32-bit words, on x64 by the address of a copy.
  System::Call 'oleaut32::SysAllocString(w "$0\IdleZarep.exe") p .r2'
  System::Call 'oleaut32::SysAllocString(w "$0") p .r3'
  !if "${TARGET}" == "amd64-unicode"
    System::Alloc 96
    Pop $4
    IntPtrOp $5 $4 + 24
    System::Call '*$5(&i2 8, &i2 0, &i2 0, &i2 0, p r3)'
    IntPtrOp $6 $4 + 48
    IntPtrOp $7 $4 + 72
    System::Call '$R8->31(p r2, p r4, p r5, p r6, p r7) i .r1'
    System::Free $4
  !else
    System::Call '$R8->31(p r2, i 0, i 0, i 0, i 0, i 8, i 0, p r3, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0) i .r1'
  !endif
  System::Call 'oleaut32::SysFreeString(p r2)'
  System::Call 'oleaut32::SysFreeString(p r3)'
  ${If} $1 = 0
    StrCpy $R0 0
  ${EndIf}
  shell_done:
  ${If} $R8 P<> 0
    System::Call '$R8->2()'
  ${EndIf}
  ${If} $R7 P<> 0
    System::Call '$R7->2()'
  ${EndIf}
  ${If} $R6 P<> 0
    System::Call '$R6->2()'
  ${EndIf}
  ${If} $R5 P<> 0
    System::Call '$R5->2()'
  ${EndIf}
  ${If} $R4 P<> 0
    System::Call '$R4->2()'
  ${EndIf}
  ${If} $R3 P<> 0
    System::Call '$R3->2()'
  ${EndIf}
  ${If} $R2 P<> 0
    System::Call '$R2->2()'
  ${EndIf}
  ${If} $R1 P<> 0
    System::Call '$R1->2()'
  ${EndIf}
!macroend

!macro PUSH_REGISTERS
  !insertmacro _REGISTERS Push
!macroend
!macro POP_REGISTERS
  !insertmacro _REGISTERS_REVERSED Pop
!macroend
!macro _REGISTERS DO
  ${DO} $1
  ${DO} $2
  ${DO} $3
  ${DO} $4
  ${DO} $5
  ${DO} $6
  ${DO} $7
  ${DO} $R0
  ${DO} $R1
  ${DO} $R2
  ${DO} $R3
  ${DO} $R4
  ${DO} $R5
  ${DO} $R6
  ${DO} $R7
  ${DO} $R8
!macroend
!macro _REGISTERS_REVERSED DO
  ${DO} $R8
  ${DO} $R7
  ${DO} $R6
  ${DO} $R5
  ${DO} $R4
  ${DO} $R3
  ${DO} $R2
  ${DO} $R1
  ${DO} $R0
  ${DO} $7
  ${DO} $6
  ${DO} $5
  ${DO} $4
  ${DO} $3
  ${DO} $2
  ${DO} $1
!macroend

; Starts "$0\IdleZarep.exe" in its folder $0 with the rights of the person at
; the desktop: directly when setup has those, through the shell when it runs
; elevated or as another account (a copy with setup's rights would be out of
; reach of the person's own Stop IdleZarep and --pause). When the shell
; cannot, the program is not started, and setup says so.
!macro START_PROGRAM
  ${If} $OtherAccount == 0
    SetOutPath "$0"
    Exec '"$0\IdleZarep.exe"'
    SetOutPath "$SYSDIR"
  ${Else}
    ; (Only $0 is the caller's to give: the registers used are kept.)
    !insertmacro PUSH_REGISTERS
    !insertmacro SHELL_START
    ${If} $R0 <> 0
      DetailPrint "$(NotStartedAsYou)"
      MessageBox MB_OK|MB_ICONINFORMATION "$(NotStartedAsYou)" /SD IDOK
    ${EndIf}
    !insertmacro POP_REGISTERS
  ${EndIf}
!macroend

Function StartProgram
  !insertmacro START_PROGRAM
FunctionEnd

Function un.StartProgram
  !insertmacro START_PROGRAM
FunctionEnd

; The finish page's "Start IdleZarep now".
Function StartProgramNow
  StrCpy $0 "$INSTDIR"
  Call StartProgram
FunctionEnd

;--- Setup

; A file that the section writes, for the check that the folder can be written.
!define WRITE_TEST_FILE "IdleZarep-setup-write-test.tmp"

; The scope first (see the top of this file): both refusals come before
; anything changes, also before the pages.
Function .onInit
  StrCpy $StoppedCopy 0
  Call CheckGivenFolder
  Call WarnOfOtherAccount
  !insertmacro READ_RIGHTS
  !insertmacro READ_SCOPE_SWITCH
  ${If} $ScopeGiven == "all"
    StrCpy $AllUsers 1
  ${ElseIf} $ScopeGiven == "user"
    StrCpy $AllUsers 0
  ${Else}
    ; An upgrade keeps the scope it finds: an all-users copy, when setup may
    ; change it and this account has none of its own.
    StrCpy $AllUsers 0
    ClearErrors
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} ${Errors}
    ${AndIf} $IsAdmin == 1
      ClearErrors
      ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
      ${IfNot} ${Errors}
        StrCpy $AllUsers 1
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $AllUsers == 1
  ${AndIf} $IsAdmin != 1
    !insertmacro FAIL ${EXIT_NOT_ADMIN} "$(NeedsAdmin)"
  ${EndIf}
  ${If} $AllUsers == 0
  ${AndIf} $OtherAccount == 2
  ${AndIf} ${Silent}
    System::Call 'advapi32::GetUserNameW(w .r0, *i ${NSIS_MAX_STRLEN})'
    !insertmacro FAIL ${EXIT_OTHER_ACCOUNT} "$(OtherAccountRefused)"
  ${EndIf}
  Call SetScope
FunctionEnd

; For the scope in $AllUsers: the shell folders and registry root, the copy
; installed before in that scope ($InstalledFolder) and the other scope's
; ($OtherScopeFolder), the folder (the installed copy's or the scope's
; default, unless /D= gave one), and the logon choice. An upgrade keeps the
; choice made before: off when the installed copy has no logon entry, or, for
; this account's own copy, when Task Manager's Startup tab has switched it
; off. (The Startup tab's mark is the person's, kept in their own profile:
; an all-users setup leaves it alone, whoever's it is.)
Function SetScope
  !insertmacro USE_SCOPE
  ${If} $AllUsers == 1
    ReadRegStr $OtherScopeFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${Else}
    ReadRegStr $OtherScopeFolder HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
  StrCpy $StartAtLogon 1
  ClearErrors
  ReadRegStr $InstalledFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${IfNot} ${Errors}
    ClearErrors
    ReadRegStr $0 SHCTX "${RUN_KEY}" "IdleZarep"
    ${If} ${Errors}
      StrCpy $StartAtLogon 0
    ${EndIf}
    ${If} $AllUsers == 0
      Call SwitchedOffInTaskManager
      Pop $0
      ${If} $0 == 1
        StrCpy $StartAtLogon 0
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $GivenFolder == ""
    ${If} $InstalledFolder != ""
      StrCpy $INSTDIR "$InstalledFolder"
    ${ElseIf} $AllUsers == 1
      !if "${TARGET}" == "amd64-unicode"
        StrCpy $INSTDIR "$PROGRAMFILES64\IdleZarep"
      !else
        StrCpy $INSTDIR "$PROGRAMFILES\IdleZarep"
      !endif
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\IdleZarep"
    ${EndIf}
  ${EndIf}
FunctionEnd

; The scope page, only with administrator rights (without them, setup
; installs for this account, or has stopped already for /AllUsers).
Function ScopePageShow
  ${If} $IsAdmin != 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(ScopeTitle)" "$(ScopeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 48u "$(ScopeExplain)"
  Pop $0
  ${NSD_CreateRadioButton} 0 56u 100% 12u "$(ScopeAll)"
  Pop $AllUsersRadio
  System::Call 'advapi32::GetUserNameW(w .r0, *i ${NSIS_MAX_STRLEN})'
  ${NSD_CreateRadioButton} 0 72u 100% 12u "$(ScopeMe)"
  Pop $CurrentUserRadio
  ${If} $AllUsers == 1
    ${NSD_Check} $AllUsersRadio
  ${Else}
    ${NSD_Check} $CurrentUserRadio
  ${EndIf}
  nsDialogs::Show
FunctionEnd

; A scope changed here takes its own folder and logon choice (a folder typed
; in, after going back, stays while the scope does).
Function ScopePageLeave
  ${NSD_GetState} $AllUsersRadio $0
  StrCpy $1 0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $1 1
  ${EndIf}
  ${If} $1 != $AllUsers
    StrCpy $AllUsers $1
    Call SetScope
  ${EndIf}
FunctionEnd

; /D= is the last switch, and takes the rest of the command line. NSIS cuts
; it off $CMDLINE: the process's own command line still has it.
Function CheckGivenFolder
  StrCpy $RefusedFolder ""
  StrCpy $GivenFolder ""
  System::Call 'kernel32::GetCommandLineW() w .r1'
  ${WordFind} "$1" " /D=" "+1}" $0
  ${If} $0 == "$1"
    Return
  ${EndIf}
  StrCpy $GivenFolder "$INSTDIR"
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
; account; no shell at all (a service's session, as deployment tools run
; setup in) leaves nothing to compare with, except that the system and
; service accounts are never the desktop's. Sets $OtherAccount (see its
; declaration). The uninstaller reads it too, to start the program again
; with the right rights (see START_PROGRAM).
!macro READ_OTHER_ACCOUNT
  StrCpy $AccountWarning ""
  StrCpy $OtherAccount 0
  ReadEnvStr $0 ${LIMIT_VARIABLE}
  ${If} $0 == "other-account"
    StrCpy $OtherAccount 2
  ${ElseIf} $0 == "elevated"
    StrCpy $OtherAccount 1
  ${EndIf}
  ; WinLocalSystemSid, WinLocalServiceSid, WinNetworkServiceSid
  System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .r4) i .r0'
  ${If} $0 <> 0
    System::Alloc 256
    Pop $8
    System::Call 'advapi32::GetTokenInformation(p r4, i 1, p r8, i 256, *i .r0) i .r1'
    ${If} $1 <> 0
      System::Call '*$8(p .r1)'
      ${For} $2 22 24
        System::Call 'advapi32::IsWellKnownSid(p r1, i r2) i .r0'
        ${If} $0 <> 0
          StrCpy $OtherAccount 2
        ${EndIf}
      ${Next}
    ${EndIf}
    System::Free $8
    System::Call 'kernel32::CloseHandle(p r4)'
  ${EndIf}
  System::Call 'user32::GetShellWindow() p .r0'
  ${If} $0 = 0
    Goto said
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
  ; 2: another account (also a shell that cannot be looked at); 1: elevated
  ; where the shell is not, or not known; 0: the desktop's own rights.
  StrCpy $5 2
  ${If} $3 <> 0
    StrCpy $5 1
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
      ${Else}
        StrCpy $5 2
      ${EndIf}
    ${EndIf}
    System::Free $8
    System::Free $9
    System::Call 'kernel32::CloseHandle(p r3)'
    System::Call 'kernel32::CloseHandle(p r4)'
  ${EndIf}
  ${If} $5 = 2
    StrCpy $OtherAccount 2
  ${ElseIf} $5 = 1
  ${AndIf} $OtherAccount = 0
    StrCpy $OtherAccount 1
  ${EndIf}
  said:
  ${If} $OtherAccount <> 0
    System::Call 'advapi32::GetUserNameW(w .r0, *i ${NSIS_MAX_STRLEN})'
    StrCpy $AccountWarning "$\r$\n$\r$\n$(OtherAccount)"
  ${EndIf}
!macroend

Function WarnOfOtherAccount
  !insertmacro READ_OTHER_ACCOUNT
FunctionEnd

Function un.ReadOtherAccount
  !insertmacro READ_OTHER_ACCOUNT
FunctionEnd

; Whose folder $INSTDIR is. Setup's own: the folder of the installed copy, a
; folder that does not exist or is empty, one holding only the settings file,
; or one holding setup's Uninstall.exe and nothing but setup's files (an
; upgrade, a copy whose IdleZarep.exe an antivirus took, the Uninstall.exe an
; uninstall run in place leaves). Anything else (a file or folder that is not
; setup's, or setup's files without Uninstall.exe, as a portable copy
; unpacked there) is someone else's: IdleZarep goes into a folder of its own
; inside it.
Function OwnFolder
  ${If} $INSTDIR == $InstalledFolder
  ${OrIfNot} ${FileExists} "$INSTDIR\*"
    Return
  ${EndIf}
  ; $R3: someone else's; $R4: a file of the program (not the settings file).
  StrCpy $R3 0
  StrCpy $R4 0
  ; The other scope's copy is not this scope's to overwrite or remove.
  ${If} $INSTDIR == $OtherScopeFolder
    StrCpy $R3 1
  ${EndIf}
  FindFirst $R0 $R1 "$INSTDIR\*"
  ${DoWhile} $R1 != ""
    ${If} $R1 != "."
    ${AndIf} $R1 != ".."
      ${If} ${FileExists} "$INSTDIR\$R1\*"
        StrCpy $R3 1
      ${Else}
        ; What an interrupted setup leaves (NAME.new, NAME.old) counts as setup's.
        StrCpy $R5 "$R1" "" -4
        ${If} $R5 == ".new"
        ${OrIf} $R5 == ".old"
          StrCpy $R1 "$R1" -4
        ${EndIf}
        StrCpy $R2 0
        !insertmacro PROGRAM_FILES IS_NAME
        !insertmacro IS_NAME Uninstall.exe ""
        ${If} $R2 == 1
          StrCpy $R4 1
        ${EndIf}
        !insertmacro IS_NAME LastCondition.ini ""
        ${If} $R2 == 0
          StrCpy $R3 1
        ${EndIf}
      ${EndIf}
    ${EndIf}
    FindNext $R0 $R1
  ${Loop}
  FindClose $R0
  ${If} $R3 == 0
  ${AndIf} $R4 == 1
  ${AndIfNot} ${FileExists} "$INSTDIR\Uninstall.exe"
    StrCpy $R3 1
  ${EndIf}
  ${If} $R3 == 1
    ${GetFileName} "$INSTDIR" $0
    ${If} $0 == ""
      ; A drive's root, "D:\"
      StrCpy $INSTDIR "$INSTDIR" -1
    ${EndIf}
    StrCpy $INSTDIR "$INSTDIR\IdleZarep"
  ${EndIf}
FunctionEnd

; Sets $CreatedTop to the topmost folder of $INSTDIR that does not exist yet
; (empty when $INSTDIR exists); to "-" when a file stands where one of them
; should be.
Function FindCreatedTop
  StrCpy $CreatedTop ""
  StrCpy $0 "$INSTDIR"
  ${Do}
    ${If} ${FileExists} "$0\*"
      ${Break}
    ${ElseIf} ${FileExists} "$0"
      StrCpy $CreatedTop "-"
      ${Break}
    ${EndIf}
    StrCpy $CreatedTop "$0"
    ${GetParent} "$0" $0
  ${LoopUntil} $0 == ""
FunctionEnd

; Removes the folders setup made for $INSTDIR (from $CreatedTop down), each
; only when empty.
Function RemoveCreatedFolders
  ${If} $CreatedTop == ""
  ${OrIf} $CreatedTop == "-"
    Return
  ${EndIf}
  StrCpy $0 "$INSTDIR"
  ${Do}
    RMDir "$0"
    ${If} $0 == $CreatedTop
      ${Break}
    ${EndIf}
    ${GetParent} "$0" $0
  ${LoopUntil} $0 == ""
FunctionEnd

; Pushes 1 when $INSTDIR can be written, 0 otherwise: the folders missing
; are made (a standard user may make folders in C:\ but not files), a file is
; made in the deepest, and whatever the check made is removed again.
Function CanWriteFolder
  Push $0
  Push $1
  Call FindCreatedTop
  StrCpy $1 0
  ${If} $CreatedTop != "-"
    ClearErrors
    CreateDirectory "$INSTDIR"
    ${IfNot} ${Errors}
      FileOpen $0 "$INSTDIR\${WRITE_TEST_FILE}" w
      ${IfNot} ${Errors}
        FileClose $0
        Delete "$INSTDIR\${WRITE_TEST_FILE}"
        StrCpy $1 1
      ${EndIf}
    ${EndIf}
    Call RemoveCreatedFolders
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
; uninstaller, run in place, once the new folder is whole: otherwise it
; stays, and its uninstaller, run later, would take away this install's logon
; value and Installed-apps entry. When it fails, setup stops and puts the new
; folder back as it was: the old copy keeps its files and entries. Its
; settings come along when the new folder has none; otherwise they stay
; where they were.
Function RemoveCopyInOtherFolder
  DetailPrint "$(RemovingOldCopy)"
  ; Copied aside, as the old uninstaller deletes it.
  Delete "$PLUGINSDIR\LastCondition.ini"
  CopyFiles /SILENT "$InstalledFolder\LastCondition.ini" "$PLUGINSDIR"
  ClearErrors
  ExecWait '"$InstalledFolder\Uninstall.exe"$ScopeSwitch /S _?=$InstalledFolder' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    DetailPrint "Uninstall.exe: $0"
    ; An uninstaller that failed half-way may have taken the settings.
    ${If} ${FileExists} "$PLUGINSDIR\LastCondition.ini"
    ${AndIfNot} ${FileExists} "$InstalledFolder\LastCondition.ini"
      CopyFiles /SILENT "$PLUGINSDIR\LastCondition.ini" "$InstalledFolder"
    ${EndIf}
    !insertmacro FAIL ${EXIT_NOT_MOVED} "$(OldNotRemoved)"
  ${EndIf}
  ; Run in place, it cannot delete itself (it leaves that to a helper, later).
  Delete "$InstalledFolder\Uninstall.exe"
  ${If} ${FileExists} "$PLUGINSDIR\LastCondition.ini"
    ${IfNot} ${FileExists} "$INSTDIR\LastCondition.ini"
      CopyFiles /SILENT "$PLUGINSDIR\LastCondition.ini" "$INSTDIR"
    ${Else}
      ; Twice: the old uninstaller's helper may take the empty folder away in between.
      ${For} $1 1 2
        ${IfNot} ${FileExists} "$InstalledFolder\LastCondition.ini"
          CreateDirectory "$InstalledFolder"
          CopyFiles /SILENT "$PLUGINSDIR\LastCondition.ini" "$InstalledFolder"
        ${EndIf}
      ${Next}
    ${EndIf}
    Delete "$PLUGINSDIR\LastCondition.ini"
  ${EndIf}
  RMDir "$InstalledFolder"
FunctionEnd

; The access list of an all-users folder, with SIDs (names differ from one
; language of Windows to another): owned by the Administrators group;
; administrators and the system account have full control, users read and
; run; protected, so that nothing of the folder above is inherited (C:\
; lets any signed-in user change what is made in it, and the logon value
; under HKLM starts IdleZarep.exe in every user's session); handed down to
; every file and folder inside (OICI).
!define PROTECTED_ACCESS "O:BAD:PAI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)"

; For all users: makes $INSTDIR, if it is not there, and gives it
; PROTECTED_ACCESS before anything else changes; Windows hands it down to
; the files already inside (an upgrade's). Ends setup with exit code 10 when
; it cannot (.onInstFailed removes the folders it made).
Function ProtectFolder
  StrCpy $0 "${PROTECTED_ACCESS}"
  ReadEnvStr $1 ${LIMIT_VARIABLE}
  ${If} $1 == "unprotectable"
    StrCpy $0 "D:(unprotectable)"
  ${EndIf}
  StrCpy $FileStage "folder"
  ; The Win32 error, in $2.
  StrCpy $2 1
  ClearErrors
  CreateDirectory "$INSTDIR"
  ${IfNot} ${Errors}
    ; SDDL_REVISION_1
    System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w r0, i 1, *p .r3, p 0) i .r1 ?e'
    Pop $2
    ${If} $1 = 0
    ${AndIf} $2 = 0
      StrCpy $2 1
    ${ElseIf} $1 <> 0
      System::Call 'advapi32::GetSecurityDescriptorOwner(p r3, *p .r4, *i .r5)'
      System::Call 'advapi32::GetSecurityDescriptorDacl(p r3, *i .r5, *p .r6, *i .r7)'
      ; SE_FILE_OBJECT; OWNER_, DACL_ and PROTECTED_DACL_SECURITY_INFORMATION
      System::Call 'advapi32::SetNamedSecurityInfoW(w "$INSTDIR", i 1, i 0x80000005, p r4, p 0, p r6, p 0) i .r2'
      System::Call 'kernel32::LocalFree(p r3)'
    ${EndIf}
  ${EndIf}
  ${If} $2 <> 0
    DetailPrint "SetNamedSecurityInfo: $2"
    !insertmacro FAIL ${EXIT_NOT_PROTECTED} "$(FolderNotProtected)"
  ${EndIf}
FunctionEnd

; Writes the program's files and the uninstaller into $INSTDIR, all or none:
; see the top of this file. Ends setup with exit code 5 when one cannot be
; written or moved (.onInstFailed puts the old ones back).
Function WriteProgramFiles
  SetOutPath "$INSTDIR"
  ; A file NSIS cannot write ends setup by itself: with this code.
  SetErrorLevel ${EXIT_FILE}
  StrCpy $FileStage "staging"
  !insertmacro PROGRAM_FILES STAGE_FILE
  ; The sample settings, used only where the person has none.
  !insertmacro STAGE_FILE LastCondition.ini "${SETTINGS}"
  StrCpy $FailedFile "$INSTDIR\Uninstall.exe"
  Delete "$INSTDIR\Uninstall.exe.new"
  Delete "$INSTDIR\Uninstall.exe.old"
  ClearErrors
  WriteUninstaller "$INSTDIR\Uninstall.exe.new"
  ${If} ${Errors}
    !insertmacro FAIL ${EXIT_FILE} "$(FileNotWritten)"
  ${EndIf}
  StrCpy $FileStage "placing"
  StrCpy $R9 0
  !insertmacro PROGRAM_FILES SET_ASIDE
  !insertmacro SET_ASIDE Uninstall.exe ""
  !insertmacro PROGRAM_FILES PLACE_FILE
  !insertmacro PLACE_FILE Uninstall.exe ""
  ${If} $R9 != 0
    !insertmacro FAIL ${EXIT_FILE} "$(FileNotWritten)"
  ${EndIf}
  SetErrorLevel 0
FunctionEnd

; The new files stay: the old ones go, and the sample settings go where none are.
Function KeepProgramFiles
  StrCpy $FileStage "done"
  !insertmacro PROGRAM_FILES DROP_OLD
  !insertmacro DROP_OLD Uninstall.exe ""
  ${IfNot} ${FileExists} "$INSTDIR\LastCondition.ini"
    Rename "$INSTDIR\LastCondition.ini.new" "$INSTDIR\LastCondition.ini"
  ${EndIf}
  Delete "$INSTDIR\LastCondition.ini.new"
FunctionEnd

Section "IdleZarep"
  SectionIn RO
  ${If} $AccountWarning != ""
    StrCpy $0 "$AccountWarning" "" 4
    DetailPrint "$0"
  ${EndIf}
  ${If} ${Silent}
    ${If} $RefusedFolder != ""
      StrCpy $INSTDIR "$RefusedFolder"
      !insertmacro FAIL ${EXIT_INVALID} "$(FolderNotWritable)"
    ${EndIf}
    Call OwnFolder
  ${EndIf}
  ; Before anything changes: a folder that cannot be written leaves all as it was.
  Call CanWriteFolder
  Pop $0
  ${If} $0 != 1
    !insertmacro FAIL ${EXIT_NOT_WRITABLE} "$(FolderNotWritable)"
  ${EndIf}
  ; A move: the copy installed before is in another folder that still holds
  ; files of it. Without its uninstaller it cannot be moved. (A folder that
  ; is gone, or holds none of them, has nothing left to move.)
  StrCpy $Moving 0
  ${If} $InstalledFolder != ""
  ${AndIf} $InstalledFolder != $INSTDIR
    !insertmacro PROGRAM_FILES IS_IN_OLD_FOLDER
    !insertmacro IS_IN_OLD_FOLDER Uninstall.exe ""
    ${IfNot} ${FileExists} "$InstalledFolder\Uninstall.exe"
    ${AndIf} $Moving == 1
      !insertmacro FAIL ${EXIT_NOT_MOVED} "$(OldNotRemoved)"
    ${EndIf}
  ${EndIf}
  Call FindCreatedTop
  ${If} $AllUsers == 1
    Call ProtectFolder
  ${EndIf}
  Call StopRunningCopy

  Call WriteProgramFiles
  ${If} $Moving == 1
    Call RemoveCopyInOtherFolder
  ${EndIf}
  Call KeepProgramFiles

  ; The shortcuts start in the program's folder.
  SetOutPath "$INSTDIR"
  CreateDirectory "${START_MENU}"
  CreateShortcut "${START_MENU}\IdleZarep.lnk" "$INSTDIR\IdleZarep.exe" "" "$INSTDIR\IdleZarep.exe" 0 \
    SW_SHOWNORMAL "" "$(ProgramShortcut)"
  CreateShortcut "${START_MENU}\Stop IdleZarep.lnk" "$INSTDIR\StopRemind.exe" "" "$INSTDIR\StopRemind.exe" 0 \
    SW_SHOWMINIMIZED "" "$(StopShortcut)"
  ; The program hands the request to the running copy and ends: found by
  ; typing "pause" in the Start menu's search.
  CreateShortcut "${START_MENU}\Pause IdleZarep for an hour.lnk" "$INSTDIR\IdleZarep.exe" "--pause 60" \
    "$INSTDIR\IdleZarep.exe" 0 SW_SHOWMINIMIZED "" "$(PauseShortcut)"
  CreateShortcut "${START_MENU}\Resume IdleZarep reminders.lnk" "$INSTDIR\IdleZarep.exe" "--resume" \
    "$INSTDIR\IdleZarep.exe" 0 SW_SHOWMINIMIZED "" "$(ResumeShortcut)"
  CreateShortcut "${START_MENU}\IdleZarep status.lnk" "$INSTDIR\IdleZarep.exe" "--status" \
    "$INSTDIR\IdleZarep.exe" 0 SW_SHOWMINIMIZED "" "$(StatusShortcut)"
  ; The console stays open at the end (cmd /k), so the person can read the
  ; lines and copy them. The doubled quotes survive cmd's quote stripping.
  CreateShortcut "${START_MENU}\IdleZarep check.lnk" "$SYSDIR\cmd.exe" '/k ""$INSTDIR\IdleZarepCheck.exe""' \
    "$INSTDIR\IdleZarep.exe" 0 SW_SHOWNORMAL "" "$(CheckShortcut)"
  CreateShortcut "${START_MENU}\IdleZarep settings.lnk" "$WINDIR\notepad.exe" '"$INSTDIR\LastCondition.ini"' \
    "$WINDIR\notepad.exe" 0 SW_SHOWNORMAL "" "$(SettingsShortcut)"

  ; The Run value rather than a Startup-folder shortcut: one value that
  ; Task Manager lists and switches off like any other, and that the
  ; uninstaller removes exactly. Chosen in setup, it holds: a "disabled" mark
  ; left on the Startup tab goes; not chosen, the mark is left as it is. For
  ; all users, the value is under HKLM, and each user's mark is their own.
  ${If} $StartAtLogon == 1
    WriteRegStr SHCTX "${RUN_KEY}" "IdleZarep" '"$INSTDIR\IdleZarep.exe"'
    ${If} $AllUsers == 0
      DeleteRegValue HKCU "${STARTUP_APPROVED_KEY}" "IdleZarep"
    ${EndIf}
  ${Else}
    DeleteRegValue SHCTX "${RUN_KEY}" "IdleZarep"
  ${EndIf}

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "IdleZarep"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\IdleZarep.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"$ScopeSwitch'
  ; Run in place (_?=, which must come last, unquoted): the command returns
  ; when the uninstall is done, with the uninstaller's exit code. Both
  ; commands name the scope, so that the uninstaller takes the right entries.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe"$ScopeSwitch /S _?=$INSTDIR'
  ; Nothing to modify, and a repair is running setup again.
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size of what setup put there, not of whatever else the folder holds.
  StrCpy $0 0
  !insertmacro PROGRAM_FILES ADD_FILE_SIZE
  !insertmacro ADD_FILE_SIZE LastCondition.ini ""
  !insertmacro ADD_FILE_SIZE Uninstall.exe ""
  IntOp $0 $0 / 1024
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; A silent upgrade leaves the program as it found it; the finish page asks otherwise.
  ${If} ${Silent}
  ${AndIf} $StoppedCopy == 1
    StrCpy $0 "$INSTDIR"
    Call StartProgram
  ${EndIf}
SectionEnd

; Setup stopped (its exit code is set): the program's files are put back as
; they were, the folders it made are removed, and a copy it stopped is
; started again, from the folder it ran in.
Function .onInstFailed
  ; Out of $INSTDIR, which cannot be removed while it is this process's
  ; current folder; into one that no other account can write.
  SetOutPath "$SYSDIR"
  ${If} $FileStage == "staging"
  ${OrIf} $FileStage == "placing"
    !insertmacro PROGRAM_FILES PUT_BACK
    !insertmacro PUT_BACK Uninstall.exe ""
    Delete "$INSTDIR\LastCondition.ini.new"
  ${EndIf}
  ${If} $FileStage != ""
    Call RemoveCreatedFolders
  ${EndIf}
  ${If} $StoppedCopy == 1
    StrCpy $0 "$INSTDIR"
    ${If} $Moving == 1
      StrCpy $0 "$InstalledFolder"
    ${EndIf}
    ${If} ${FileExists} "$0\IdleZarep.exe"
      Call StartProgram
    ${EndIf}
  ${EndIf}
FunctionEnd

;--- Uninstaller

; The scope: the one named (/AllUsers, as the registered commands of an
; all-users copy carry it; /CurrentUser), or else the one whose registered
; folder this is (this account's first). An all-users copy's uninstaller
; without administrator rights stops before anything changes, with exit
; code 6.
Function un.onInit
  StrCpy $StoppedCopy 0
  Call un.ReadOtherAccount
  !insertmacro READ_RIGHTS
  !insertmacro READ_SCOPE_SWITCH
  StrCpy $AllUsers 0
  ${If} $ScopeGiven == "all"
    StrCpy $AllUsers 1
  ${ElseIf} $ScopeGiven == ""
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != $INSTDIR
    ${AndIf} $1 == $INSTDIR
      StrCpy $AllUsers 1
    ${EndIf}
  ${EndIf}
  ${If} $AllUsers == 1
  ${AndIf} $IsAdmin != 1
    !insertmacro FAIL ${EXIT_NOT_ADMIN} "$(UnNeedsAdmin)"
  ${EndIf}
  !insertmacro USE_SCOPE
FunctionEnd

; An uninstall that stopped (its exit code is set) starts again a copy it
; stopped: nothing of it was removed.
Function un.onUninstFailed
  ${If} $StoppedCopy == 1
  ${AndIf} ${FileExists} "$INSTDIR\IdleZarep.exe"
    StrCpy $0 "$INSTDIR"
    Call un.StartProgram
  ${EndIf}
FunctionEnd

; Once this process has ended, a hidden cmd.exe deletes its file and then
; its folder if empty: the Uninstall.exe run in place, or the copy NSIS made
; in %TEMP% (which it would otherwise leave there until a restart that a
; standard user cannot arrange). It tries once a second for two minutes.
; (/q rather than "@(" for quiet commands: Wine's cmd.exe misreads the latter.)
; cmd looks for a command named without a folder in its current folder
; first: it runs in the system folder, which only administrators can change,
; and names ping by its full path (the rest are cmd's own commands), so that
; nothing another account put in a temporary folder runs in its place.
Function un.RemoveSelfLater
  SetOutPath "$SYSDIR"
  ExecShell "open" "$SYSDIR\cmd.exe" '/d /q /c for /l %i in (1,1,120) do ("$SYSDIR\ping.exe" -n 2 127.0.0.1 >nul & del /f /q "$EXEPATH" 2>nul & if not exist "$EXEPATH" (rmdir "$EXEDIR" 2>nul & exit))' SW_HIDE
FunctionEnd

Section "Uninstall"
  ; Its entries only when it is the installed copy's own uninstaller: a copy
  ; of it elsewhere removes at most its own folder's files.
  StrCpy $OwnCopy 1
  ClearErrors
  ReadRegStr $R7 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} ${Errors}
  ${OrIf} $R7 != $INSTDIR
    StrCpy $OwnCopy 0
  ${EndIf}
  ${If} $OwnCopy == 1
    Call un.StopRunningCopy
  ${EndIf}

  ; Only the files setup put here, all or none: the folder goes only if
  ; nothing else is left in it. Its own file, while it runs, goes later.
  StrCpy $R9 0
  !insertmacro PROGRAM_FILES UN_SET_ASIDE
  !insertmacro UN_SET_ASIDE LastCondition.ini ""
  ${If} $EXEPATH != "$INSTDIR\Uninstall.exe"
    !insertmacro UN_SET_ASIDE Uninstall.exe ""
  ${EndIf}
  ${If} $R9 != 0
    !insertmacro PROGRAM_FILES UN_PUT_BACK
    !insertmacro UN_PUT_BACK LastCondition.ini ""
    !insertmacro UN_PUT_BACK Uninstall.exe ""
    !insertmacro FAIL ${EXIT_FILE} "$(FileNotRemoved)"
  ${EndIf}
  !insertmacro PROGRAM_FILES UN_DELETE
  !insertmacro UN_DELETE LastCondition.ini ""
  !insertmacro UN_DELETE Uninstall.exe ""
  ${If} $R9 != 0
    ; The entries stay, so that the uninstall can be run again.
    !insertmacro FAIL ${EXIT_FILE} "$(FileNotRemoved)"
  ${EndIf}
  RMDir "$INSTDIR"
  Call un.RemoveSelfLater

  ${If} $OwnCopy != 1
    ${If} $R7 != ""
      DetailPrint "$(NotTheInstalledCopy)"
      MessageBox MB_OK|MB_ICONINFORMATION "$(NotTheInstalledCopy)" /SD IDOK
    ${EndIf}
    Return
  ${EndIf}
  Delete "${START_MENU}\IdleZarep.lnk"
  Delete "${START_MENU}\Stop IdleZarep.lnk"
  Delete "${START_MENU}\Pause IdleZarep for an hour.lnk"
  Delete "${START_MENU}\Resume IdleZarep reminders.lnk"
  Delete "${START_MENU}\IdleZarep status.lnk"
  Delete "${START_MENU}\IdleZarep check.lnk"
  Delete "${START_MENU}\IdleZarep settings.lnk"
  RMDir "${START_MENU}"

  DeleteRegValue SHCTX "${RUN_KEY}" "IdleZarep"
  ; This account's mark; an all-users value's marks are each user's own.
  ${If} $AllUsers == 0
    DeleteRegValue HKCU "${STARTUP_APPROVED_KEY}" "IdleZarep"
  ${EndIf}
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
