# Runs at install time (install(CODE) includes it): writes the desktop entry of one
# program with the Exec= line the menu can start. A program in /usr/bin or
# /usr/local/bin is named bare, as every session's PATH holds these folders; in any
# other prefix (~/.local, /opt/quiz) by its full path, since the menu's PATH may not.
#   QUIZ_ENTRY       the entry in the source tree
#   QUIZ_PROGRAM     quizrun or quizedit
#   QUIZ_BINDIR      bin, relative to the prefix
#   QUIZ_DATADIR     share, relative to the prefix
#   QUIZ_STAGE       a folder of the build tree for the written entry
set(bindir "${CMAKE_INSTALL_PREFIX}/${QUIZ_BINDIR}")
if(bindir STREQUAL "/usr/bin" OR bindir STREQUAL "/usr/local/bin")
  set(exec "${QUIZ_PROGRAM}")
else()
  set(exec "${bindir}/${QUIZ_PROGRAM}")
  if(NOT exec MATCHES "^[A-Za-z0-9/._+-]+$")
    # Quoted, with the characters special inside quotes escaped, then every
    # backslash doubled for the entry's string escapes.
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
endif()
file(READ "${QUIZ_ENTRY}" entry)
string(REPLACE "\nExec=${QUIZ_PROGRAM} " "\nExec=${exec} " entry "${entry}")
get_filename_component(name "${QUIZ_ENTRY}" NAME)
file(WRITE "${QUIZ_STAGE}/${name}" "${entry}")
file(INSTALL "${QUIZ_STAGE}/${name}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${QUIZ_DATADIR}/applications")
