; Scope and rights, for setup and the uninstaller alike: which account and
; which rights setup runs with, for whom it installs, the scope page.

; A test's seam: IDLEZAREP_SETUP_LIMIT=no-admin makes setup and the
; uninstaller take themselves for a process without administrator rights,
; =other-account for one run as another account than the desktop's,
; =elevated for one with administrator rights where the desktop has none
; (so that it has the shell start the program), =elevated-without-shell
; for the same with no shell to ask (so that it does not start the program
; at all), =unprotectable for one that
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
  ${OrIf} $0 == "elevated-without-shell"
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
