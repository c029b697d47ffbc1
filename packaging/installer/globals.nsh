; Setup's names, registry keys and attributes, and the variables that
; setup and the uninstaller share.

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
