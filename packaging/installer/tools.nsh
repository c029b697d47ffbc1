; Helpers for every part: ending with an exit code, keeping registers.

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
