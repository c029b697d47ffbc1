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

add_custom_command(
  OUTPUT ${IDLEZAREP_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
  COMMAND ${IDLEZAREP_MAKENSIS} -V2 -INPUTCHARSET UTF8
    -DTARGET=${nsis_target}
    -DVERSION=${PROJECT_VERSION}
    -DOUTFILE=${IDLEZAREP_INSTALLER}
    -DPROGRAM=$<TARGET_FILE:IdleZarep>
    -DSTOPREMIND=$<TARGET_FILE:StopRemind>
    -DCHECK=$<TARGET_FILE:IdleZarepCheck>
    -DMOUSE_DLL=$<TARGET_FILE:IdleMouse>
    -DKEYBOARD_DLL=$<TARGET_FILE:IdleKeyboard>
    -DREADME=${CMAKE_BINARY_DIR}/packaging/README.txt
    -DSETTINGS=${CMAKE_BINARY_DIR}/packaging/LastCondition.ini
    -DICON=${IDLEZAREP_ICON}
    -DWIZARD_BITMAP=${wizard_bitmap}
    ${installer_script}
  DEPENDS ${installer_script} IdleZarep StopRemind IdleZarepCheck IdleMouse IdleKeyboard idlezarep_icon ${IDLEZAREP_ICON} ${wizard_bitmap}
    ${CMAKE_BINARY_DIR}/packaging/README.txt ${CMAKE_BINARY_DIR}/packaging/LastCondition.ini
  COMMENT "Building the setup program"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${IDLEZAREP_INSTALLER})
