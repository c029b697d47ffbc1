; The program's files, and setup's all-or-none file step: see installer.nsi.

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

; Writes the program's files and the uninstaller into $INSTDIR, all or none:
; see installer.nsi. Ends setup with exit code 5 when one cannot be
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
