; Setup's start (.onInit: the refusals before anything changes), its logon
; page, its section, and what it puts back when it stops.

; The scope first (see installer.nsi): both refusals come before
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
