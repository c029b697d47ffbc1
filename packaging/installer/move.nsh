; A move: the copy installed before in another folder is removed by its
; own uninstaller once the new folder is whole.

; Sets $Moving to 1 when NAME is in the installed copy's folder.
!macro IS_IN_OLD_FOLDER NAME SOURCE
  ${If} ${FileExists} "$InstalledFolder\${NAME}"
    StrCpy $Moving 1
  ${EndIf}
!macroend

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
