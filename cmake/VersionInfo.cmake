# idlezarep_version_info(TARGET DESCRIPTION): gives a shipped executable or
# library its version resource: the project's version, and IDLEZAREP_PUBLISHER
# as CompanyName, which Task Manager's Startup tab and Installed apps show as
# the publisher (the setup program's Installed-apps entry names the same).
function(idlezarep_version_info target description)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set(vi_file_type VFT_DLL)
  else()
    set(vi_file_type VFT_APP)
  endif()
  get_target_property(vi_name ${target} OUTPUT_NAME)
  if(NOT vi_name)
    set(vi_name ${target})
  endif()
  set(vi_file_name ${vi_name}${CMAKE_${type}_SUFFIX})
  if(type STREQUAL "EXECUTABLE")
    set(vi_file_name ${vi_name}${CMAKE_EXECUTABLE_SUFFIX})
  endif()
  set(vi_description "${description}")
  set(rc ${CMAKE_BINARY_DIR}/versioninfo/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionInfo.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
