# The setup program (NSIS): IdleZarep-<version>-setup-win64.exe or -win32.exe,
# beside the ZIP, carrying this build's form of the program. Built with
# everything else, so the tests find it.
find_program(IDLEZAREP_MAKENSIS makensis REQUIRED)

if(IDLEZAREP_PACKAGE_BITS EQUAL 64)
  set(nsis_target amd64-unicode)
else()
  set(nsis_target x86-unicode)
endif()
set(IDLEZAREP_INSTALLER ${CMAKE_BINARY_DIR}/package/IdleZarep-${PROJECT_VERSION}-setup-win${IDLEZAREP_PACKAGE_BITS}.exe)
set(installer_script ${PROJECT_SOURCE_DIR}/packaging/installer.nsi)
# The files it includes, one concern each (see its head).
set(installer_script_parts globals exit-codes pages texts tools files scopes running folders move install uninstall)
list(TRANSFORM installer_script_parts PREPEND ${PROJECT_SOURCE_DIR}/packaging/installer/)
list(TRANSFORM installer_script_parts APPEND .nsh)

# The picture at the left of the welcome and finish pages: the icon on a
# pale green (NSIS takes a 164 × 314 BMP of 24 bits).
set(wizard_bitmap ${IDLEZAREP_ICON_DIR}/wizard.bmp)
add_custom_command(
  OUTPUT ${wizard_bitmap}
  COMMAND ${IDLEZAREP_IMAGEMAGICK_CONVERT} -size 164x314 "gradient:#E3F5EE-#FFFFFF"
    ( ${IDLEZAREP_ICON_DIR}/IdleZarep-256.png -resize 112x112 ) -gravity north -geometry +0+56 -composite
    -alpha off -type TrueColor BMP3:${wizard_bitmap}
  DEPENDS idlezarep_icon ${IDLEZAREP_ICON}
  COMMENT "Drawing the setup program's side picture"
  VERBATIM)

# The files setup puts in the program's folder are the package's
# (IDLEZAREP_PACKAGE_FILES, cmake/Packaging.cmake): each is built by the
# target of its name, or is a text file made in packaging/. The settings
# file goes apart, as setup never replaces one. Written for the setup script
# (a macro naming them) and for scripts/sign-release (a list of name and path).
set(settings_file ${CMAKE_BINARY_DIR}/packaging/LastCondition.ini)
set(program_files_macro "")
set(installer_file_list "LastCondition.ini\t${settings_file}\n")
set(installer_depends ${settings_file})
foreach(name IN LISTS IDLEZAREP_PACKAGE_FILES)
  if(name STREQUAL "LastCondition.ini")
    continue()
  endif()
  get_filename_component(stem ${name} NAME_WE)
  if(TARGET ${stem})
    set(source $<TARGET_FILE:${stem}>)
    list(APPEND installer_depends ${stem})
  else()
    set(source ${CMAKE_BINARY_DIR}/packaging/${name})
    list(APPEND installer_depends ${source})
  endif()
  string(APPEND program_files_macro "  !insertmacro \${ACTION} \"${name}\" \"${source}\"\n")
  string(APPEND installer_file_list "${name}\t${source}\n")
endforeach()

set(installer_inputs ${CMAKE_BINARY_DIR}/packaging/installer-inputs.nsh)
file(GENERATE OUTPUT ${installer_inputs} CONTENT
"; Made by the build (cmake/Installer.cmake) for packaging/installer.nsi.
!define TARGET ${nsis_target}
!define VERSION ${PROJECT_VERSION}
!define PUBLISHER \"${IDLEZAREP_PUBLISHER}\"
!define ICON \"${IDLEZAREP_ICON}\"
!define WIZARD_BITMAP \"${wizard_bitmap}\"
!define STOPREMIND \"$<TARGET_FILE:StopRemind>\"
!define SETTINGS \"${settings_file}\"
!macro PROGRAM_FILES ACTION
${program_files_macro}!macroend
")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/installer-files.txt CONTENT "${installer_file_list}")

add_custom_command(
  OUTPUT ${IDLEZAREP_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
  COMMAND ${IDLEZAREP_MAKENSIS} -V2 -INPUTCHARSET UTF8
    -DINPUTS=${installer_inputs}
    -DOUTFILE=${IDLEZAREP_INSTALLER}
    ${installer_script}
  DEPENDS ${installer_script} ${installer_script_parts} ${installer_inputs} ${installer_depends} StopRemind
    idlezarep_icon ${IDLEZAREP_ICON} ${wizard_bitmap}
  COMMENT "Building the setup program"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${IDLEZAREP_INSTALLER})
