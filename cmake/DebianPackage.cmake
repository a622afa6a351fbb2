# `make package`: a .deb of both programs with everything cmake --install gives.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quiztrainer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quiz trainer team <quiz@localhost>")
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
include(CPack)
