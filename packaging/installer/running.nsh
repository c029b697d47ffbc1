; A running copy: asked to quit before files change, and started again (or
; from the finish page) with the rights of the person at the desktop; for
; setup and the uninstaller alike.

; What StopRemind.exe answers (see README.txt).
!define STOPPED 0
!define NOT_RUNNING 1

; Asks a running IdleZarep to quit, with the StopRemind.exe carried inside,
; so it works also where none is installed. PROGRAMS: the quoted full paths
; of the IdleZarep.exe whose copy is asked, in a variable (StopRemind.exe
; passes over any other program's window of the same name). When it does
; not end, says so and aborts before anything has changed.
!macro STOP_RUNNING_COPY PROGRAMS
  InitPluginsDir
  SetOutPath "$PLUGINSDIR"
  ; Not written to the temporary folder: NSIS ends with the code below.
  SetErrorLevel ${EXIT_NO_STOPREMIND}
  !insertmacro CARRIED_FILE StopRemind.exe "${STOPREMIND}"
  ; Run from the system folder: not from the temporary folder, which other
  ; accounts can write (the system account's is C:\Windows\Temp) and which
  ; no process may have as its current folder when it is removed at the end.
  SetOutPath "$SYSDIR"
  nsExec::Exec '"$PLUGINSDIR\StopRemind.exe" ${PROGRAMS}'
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

; The copy in the folder setup installs into, and in a move also the one in
; the folder it was installed in before.
Function StopRunningCopy
  StrCpy $0 '"$INSTDIR\IdleZarep.exe"'
  ${If} $InstalledFolder != ""
  ${AndIf} $InstalledFolder != $INSTDIR
    StrCpy $0 '$0 "$InstalledFolder\IdleZarep.exe"'
  ${EndIf}
  !insertmacro STOP_RUNNING_COPY $0
FunctionEnd

Function un.StopRunningCopy
  StrCpy $0 '"$INSTDIR\IdleZarep.exe"'
  !insertmacro STOP_RUNNING_COPY $0
FunctionEnd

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
  ReadEnvStr $4 ${LIMIT_VARIABLE}
  ${If} $1 = 0
  ${OrIf} $3 = 0
  ${OrIf} $4 == "elevated-without-shell"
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
