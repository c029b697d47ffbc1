; The uninstaller: its scope, its all-or-none file step, and the helper
; that removes its own file once it has ended.

; The uninstaller's file step: moves each of its files aside (NAME.old), so
; that one it cannot remove (held open) is found before any is gone; then
; deletes them. $R9 as in setup's step (SET_ASIDE, files.nsh).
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
