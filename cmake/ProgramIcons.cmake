# The programs' icons as PNG files of every size the hicolor theme takes, drawn at
# build time from desktop/*.svg: 16 and 24 pixels from drawings of their own on
# the pixel grid (ID-16.svg, ID-24.svg), the larger sizes from ID.svg. They are
# installed into the icon theme (DesktopInstall.cmake) and built into each program,
# whose windows and About box show them wherever the program runs.
#   quiz_program_icons(TARGET ID)  the icon of desktop ID, as the resources :/icons/ID/SIZE.png
set(QUIZ_ICON_SIZES 16 24 32 48 64 128 256)
find_program(QUIZ_RSVG_CONVERT rsvg-convert REQUIRED)

function(quiz_program_icons target id)
  set(pngs)
  foreach(size IN LISTS QUIZ_ICON_SIZES)
    set(svg ${CMAKE_SOURCE_DIR}/desktop/${id}.svg)
    if(EXISTS ${CMAKE_SOURCE_DIR}/desktop/${id}-${size}.svg)
      set(svg ${CMAKE_SOURCE_DIR}/desktop/${id}-${size}.svg)
    endif()
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${id}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps
      COMMAND ${QUIZ_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
      DEPENDS ${svg})
    set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS ${id}/${size}.png)
    list(APPEND pngs ${png})
  endforeach()
  qt_add_resources(${target} ${target}_icons PREFIX /icons FILES ${pngs})
endfunction()
