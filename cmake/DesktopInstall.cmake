# Installing both programs as desktop applications: programs, desktop entries,
# icons in the hicolor theme, AppStream metadata and the demo bank.
include(GNUInstallDirs)

set(QUIZ_APP_IDS ru.quiztrainer.quizrun ru.quiztrainer.quizedit)
set(QUIZ_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS quizrun quizedit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

find_program(QUIZ_RSVG_CONVERT rsvg-convert REQUIRED)
set(QUIZ_ICON_PNGS)
foreach(id IN LISTS QUIZ_APP_IDS)
  install(FILES desktop/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES desktop/${id}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  configure_file(desktop/${id}.metainfo.xml ${CMAKE_BINARY_DIR}/desktop/${id}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/desktop/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The PNG sizes are drawn from the one SVG at build time.
  foreach(size IN LISTS QUIZ_ICON_SIZES)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${id}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps
      COMMAND ${QUIZ_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/desktop/${id}.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/desktop/${id}.svg)
    list(APPEND QUIZ_ICON_PNGS ${png})
  endforeach()
endforeach()
add_custom_target(icons ALL DEPENDS ${QUIZ_ICON_PNGS})
foreach(size IN LISTS QUIZ_ICON_SIZES)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/${size}x${size} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endforeach()

# The demo bank: what `quizrun` offers when it is started with no bank at hand.
install(FILES ${QUIZ_DEMO_DIR}/test.mdb DESTINATION ${CMAKE_INSTALL_DATADIR}/quiz/demo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quiz/demo/data)
