# hook_library_exports(TARGET NAME:ARGBYTES ...): exports __stdcall routines
# of a DLL under their plain names through a generated .def file. On i686 a
# __stdcall symbol carries "@ARGBYTES"; on x86_64 it has no decoration.
function(hook_library_exports target)
  set(text "EXPORTS\n")
  foreach(export IN LISTS ARGN)
    string(REPLACE ":" ";" fields "${export}")
    list(GET fields 0 name)
    list(GET fields 1 bytes)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      string(APPEND text "  ${name} = ${name}@${bytes}\n")
    else()
      string(APPEND text "  ${name}\n")
    endif()
  endforeach()
  set(def ${CMAKE_CURRENT_BINARY_DIR}/${target}.def)
  file(CONFIGURE OUTPUT ${def} CONTENT "${text}")
  target_sources(${target} PRIVATE ${def})
endfunction()
