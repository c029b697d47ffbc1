; Which folder setup installs into, and whether it may: the folder given
; with /D=, whose folder it is, the folders setup makes, the check that it
; can write there, and the access list of an all-users folder.

; Sets $R2 to 1 when $R1 is NAME (case does not matter, as in Windows).
!macro IS_NAME NAME SOURCE
  ${If} $R1 == "${NAME}"
    StrCpy $R2 1
  ${EndIf}
!macroend

; A file that the section writes, for the check that the folder can be written.
!define WRITE_TEST_FILE "IdleZarep-setup-write-test.tmp"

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
