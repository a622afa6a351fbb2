# Installing both programs as desktop applications: programs, desktop entries,
# the bank's file type, icons in the hicolor theme, AppStream metadata and the
# demo bank.
include(GNUInstallDirs)

set(QUIZ_APP_IDS ru.quiztrainer.quizrun ru.quiztrainer.quizedit)
include(${CMAKE_SOURCE_DIR}/cmake/ProgramIcons.cmake)  # QUIZ_ICON_SIZES

# The programs are installed stripped, with or without `cmake --install --strip`:
# the debugging symbols of the build (RelWithDebInfo) make them ten times larger.
install(CODE "set(CMAKE_INSTALL_DO_STRIP 1)")
install(TARGETS quizrun quizedit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(id IN LISTS QUIZ_APP_IDS)
  string(REPLACE "ru.quiztrainer." "" program ${id})
  install(CODE "
    set(QUIZ_ENTRY \"${CMAKE_SOURCE_DIR}/desktop/${id}.desktop\")
    set(QUIZ_PROGRAM ${program})
    set(QUIZ_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(QUIZ_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(QUIZ_STAGE \"${CMAKE_BINARY_DIR}/desktop/entries\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
  install(FILES desktop/${id}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  configure_file(desktop/${id}.metainfo.xml ${CMAKE_BINARY_DIR}/desktop/${id}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/desktop/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()
# The PNG sizes, drawn at build time by cmake/ProgramIcons.cmake.
foreach(size IN LISTS QUIZ_ICON_SIZES)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/${size}x${size} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endforeach()

# The bank's own file type (*.mdb, SQLite or Access inside): a double click on a
# bank starts the trainer, and the editor is among the other programs for it.
install(FILES desktop/ru.quiztrainer.bank.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# The trainer as the type's default: both entries declare the type, and without a
# default the menus would pick one by its name. A mimeapps.list already in the
# prefix (in ~/.local/share/applications one may hold the user's own choices) is
# left as it is.
install(CODE "
  if(NOT EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/mimeapps.list\")
    file(INSTALL \"${CMAKE_SOURCE_DIR}/desktop/mimeapps.list\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  endif()")
# Installed straight into a prefix, the file type and the entries' types are made
# known at once; a package leaves this to the system's triggers.
install(CODE "
  if(NOT DEFINED ENV{DESTDIR} OR \"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    if(update_mime)
      execute_process(COMMAND \${update_mime} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\")
    endif()
    if(update_desktop)
      execute_process(COMMAND \${update_desktop} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    endif()
  endif()")

# The demo bank: what `quizrun` offers when it is started with no bank at hand.
install(FILES ${QUIZ_DEMO_DIR}/test.mdb DESTINATION ${CMAKE_INSTALL_DATADIR}/quiz/demo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quiz/demo/data)
