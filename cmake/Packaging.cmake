# The release: a ZIP (CPack) with the program, its companions, a sample
# settings file and a readme, all in one folder that a person copies anywhere.

# The executable's version resource carries the project's version.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/app/version.rc TARGET_DIRECTORY IdleZarep PROPERTIES
  COMPILE_DEFINITIONS "IDLEZAREP_VERSION_MAJOR=${PROJECT_VERSION_MAJOR};IDLEZAREP_VERSION_MINOR=${PROJECT_VERSION_MINOR};IDLEZAREP_VERSION_PATCH=${PROJECT_VERSION_PATCH}")

# The hook libraries install themselves beside these (their own rules).
install(TARGETS IdleZarep StopRemind IdleZarepCheck RUNTIME DESTINATION .)

math(EXPR IDLEZAREP_PACKAGE_BITS "${CMAKE_SIZEOF_VOID_P} * 8")

# Windows line endings, so the text files read well in any editor there.
foreach(text LastCondition.ini README.txt)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${text} ${CMAKE_BINARY_DIR}/packaging/${text} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${text} DESTINATION .)
endforeach()

# What the package holds, for the package test.
set(IDLEZAREP_PACKAGE_FILES IdleZarep.exe StopRemind.exe IdleZarepCheck.exe LastCondition.ini README.txt)
foreach(library IdleMouse IdleKeyboard)
  if(TARGET ${library})
    list(APPEND IDLEZAREP_PACKAGE_FILES ${library}.dll)
  endif()
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME IdleZarep)
set(CPACK_PACKAGE_VENDOR IdleZarep)
set(CPACK_PACKAGE_FILE_NAME IdleZarep-${PROJECT_VERSION}-win${IDLEZAREP_PACKAGE_BITS})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
