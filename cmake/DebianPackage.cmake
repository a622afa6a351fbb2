# `make package`: a .deb of both programs with everything cmake --install gives,
# plus what Debian asks of a package: a machine-readable copyright, a Debian
# changelog (lintian, run by the test Package.LintianFindsNoError, checks both).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quiztrainer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "Quiz Trainer Team <team@quiztrainer.ru>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Экзаменационный тренажёр (quizrun) и редактор тестов (quizedit)")
set(CPACK_PACKAGE_DESCRIPTION
    "quizrun: изучение базы вопросов, тренировка и случайные тесты с результатами.\nquizedit: составление базы вопросов, импорт и экспорт.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Depends on the shared libraries the programs link (libqt6widgets6, libsqlite3-0,
# libmdb3 …), computed by dpkg-shlibdeps; Qt's Russian catalogues are read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
# The files land where the package puts them (/usr), so the install rules that
# write paths (the desktop entries' Exec=) see /usr, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
include(CPack)

# The package's documents, and the manual pages (Russian, from --help), gzipped
# as Debian wants them (-9n: no name or time stamp, so the same bytes every build).
set(QUIZ_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quiztrainer)
install(FILES desktop/debian/copyright DESTINATION ${QUIZ_DOC_DIR})
set(QUIZ_GZIPPED)
configure_file(desktop/debian/changelog ${CMAKE_BINARY_DIR}/desktop/changelog.Debian @ONLY)
foreach(page quizrun quizedit)
  configure_file(desktop/man/${page}.1 ${CMAKE_BINARY_DIR}/desktop/${page}.1 @ONLY)
endforeach()
foreach(file changelog.Debian quizrun.1 quizedit.1)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/desktop/${file}.gz
    COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/desktop/${file} > ${CMAKE_BINARY_DIR}/desktop/${file}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/desktop/${file})
  list(APPEND QUIZ_GZIPPED ${CMAKE_BINARY_DIR}/desktop/${file}.gz)
endforeach()
add_custom_target(package_documents ALL DEPENDS ${QUIZ_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/desktop/changelog.Debian.gz DESTINATION ${QUIZ_DOC_DIR})
install(FILES ${CMAKE_BINARY_DIR}/desktop/quizrun.1.gz ${CMAKE_BINARY_DIR}/desktop/quizedit.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
