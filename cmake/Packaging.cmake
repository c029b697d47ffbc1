# The release: a ZIP (CPack) with the program, its companions, a sample
# settings file and a readme, all in one folder that a person copies anywhere.

# Who publishes IdleZarep: CompanyName in every shipped file's version
# resource and Publisher in the setup program's Installed-apps entry.
set(IDLEZAREP_PUBLISHER IdleZarep)
include(${PROJECT_SOURCE_DIR}/cmake/VersionInfo.cmake)
idlezarep_version_info(IdleZarep "IdleZarep rest reminder")
idlezarep_version_info(StopRemind "Stops the running IdleZarep")
idlezarep_version_info(IdleZarepCheck "Shows what IdleZarep sees on this computer")
idlezarep_version_info(IdleMouse "IdleZarep mouse activity hook")
idlezarep_version_info(IdleKeyboard "IdleZarep keyboard activity hook")

# The hook libraries install themselves beside these (their own rules).
install(TARGETS IdleZarep StopRemind IdleZarepCheck RUNTIME DESTINATION .)

math(EXPR IDLEZAREP_PACKAGE_BITS "${CMAKE_SIZEOF_VOID_P} * 8")

# Windows line endings, so the text files read well in any editor there.
foreach(text LastCondition.ini README.txt)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${text} ${CMAKE_BINARY_DIR}/packaging/${text} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${text} DESTINATION .)
endforeach()

# The administrative templates, for administrators who set the settings by
# policy: in the ZIP's folder policy/, as PolicyDefinitions lays them out.
set(IDLEZAREP_POLICY_FILES IdleZarep.admx en-US/IdleZarep.adml zh-CN/IdleZarep.adml)
foreach(template IN LISTS IDLEZAREP_POLICY_FILES)
  get_filename_component(folder ${template} DIRECTORY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/policy/${template} ${CMAKE_BINARY_DIR}/packaging/policy/${template}
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/policy/${template} DESTINATION policy/${folder})
endforeach()
list(TRANSFORM IDLEZAREP_POLICY_FILES PREPEND policy/)

# What the package holds, for the package test.
set(IDLEZAREP_PACKAGE_FILES IdleZarep.exe StopRemind.exe IdleZarepCheck.exe LastCondition.ini README.txt)
foreach(library IdleMouse IdleKeyboard)
  if(TARGET ${library})
    list(APPEND IDLEZAREP_PACKAGE_FILES ${library}.dll)
  endif()
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME IdleZarep)
set(CPACK_PACKAGE_VENDOR ${IDLEZAREP_PUBLISHER})
set(CPACK_PACKAGE_FILE_NAME IdleZarep-${PROJECT_VERSION}-win${IDLEZAREP_PACKAGE_BITS})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
