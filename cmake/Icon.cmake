# The program's icon, drawn as SVG in packaging/icon and turned into a
# multi-size .ico at build time: the small sizes from the drawing made for
# them, the others from the full one. Every size is stored as PNG, which
# Windows reads in icons of any size since Vista (the program needs Windows 7);
# a bitmap of 40 pixels alone took 6,760 bytes, its PNG 1,904. Used by the
# executables' resources and by the installer.
find_program(IDLEZAREP_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IDLEZAREP_ICOTOOL icotool REQUIRED)
find_program(IDLEZAREP_IMAGEMAGICK_CONVERT convert REQUIRED)
find_program(IDLEZAREP_ZOPFLIPNG zopflipng REQUIRED)

set(icon_source_dir ${PROJECT_SOURCE_DIR}/packaging/icon)
set(IDLEZAREP_ICON_DIR ${CMAKE_BINARY_DIR}/icon)
set(IDLEZAREP_ICON ${IDLEZAREP_ICON_DIR}/IdleZarep.ico)

set(icon_pngs)
set(icon_commands)
set(icon_entries)
foreach(size 16 20 24 32 40 48 64 256)
  if(size LESS_EQUAL 24)
    set(drawing ${icon_source_dir}/IdleZarep-small.svg)
  else()
    set(drawing ${icon_source_dir}/IdleZarep.svg)
  endif()
  set(png ${IDLEZAREP_ICON_DIR}/IdleZarep-${size}.png)
  list(APPEND icon_pngs ${png})
  list(APPEND icon_commands COMMAND ${IDLEZAREP_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${drawing})
  # Stored as they are, so compressed as tightly as PNG allows, without
  # loss: the same pixels in about 30 % fewer bytes (15,780 to 11,098 for
  # the 256-pixel image), which every start reads from disk.
  list(APPEND icon_commands COMMAND ${IDLEZAREP_ZOPFLIPNG} -y -m ${png} ${png})
  list(APPEND icon_entries --raw=${png})
endforeach()

add_custom_command(
  OUTPUT ${IDLEZAREP_ICON}
  BYPRODUCTS ${icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${IDLEZAREP_ICON_DIR}
  ${icon_commands}
  COMMAND ${IDLEZAREP_ICOTOOL} --create --output=${IDLEZAREP_ICON} ${icon_entries}
  DEPENDS ${icon_source_dir}/IdleZarep.svg ${icon_source_dir}/IdleZarep-small.svg
  COMMENT "Drawing the program's icon"
  VERBATIM)
add_custom_target(idlezarep_icon DEPENDS ${IDLEZAREP_ICON})

# Gives an executable the icon: its resource script names the .ico, which
# the resource compiler finds in the icon folder; an edit of a drawing rebuilds it.
set(IDLEZAREP_ICON_RC ${PROJECT_SOURCE_DIR}/src/app/icon.rc)
set_source_files_properties(${IDLEZAREP_ICON_RC} TARGET_DIRECTORY IdleZarep StopRemind PROPERTIES
  OBJECT_DEPENDS ${IDLEZAREP_ICON})
function(idlezarep_add_icon target)
  target_sources(${target} PRIVATE ${IDLEZAREP_ICON_RC})
  target_include_directories(${target} PRIVATE ${IDLEZAREP_ICON_DIR})
  add_dependencies(${target} idlezarep_icon)
endfunction()

idlezarep_add_icon(IdleZarep)
idlezarep_add_icon(StopRemind)
