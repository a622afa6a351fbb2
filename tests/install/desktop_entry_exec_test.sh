#!/bin/sh
# The Exec= line the install writes into a desktop entry: the bare name where every
# session's PATH finds the program, the full path (quoted when it must be) elsewhere.
#   desktop_entry_exec_test.sh SOURCE_DIR
set -eu
source=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
check() {  # PREFIX EXPECTED-EXEC
  DESTDIR="$stage/root" cmake -DCMAKE_INSTALL_PREFIX="$1" -DQUIZ_ENTRY="$source/desktop/ru.quiztrainer.quizrun.desktop" \
    -DQUIZ_PROGRAM=quizrun -DQUIZ_BINDIR=bin -DQUIZ_DATADIR=share -DQUIZ_STAGE="$stage/entries" \
    -P "$source/cmake/InstallDesktopEntry.cmake" >/dev/null
  entry="$stage/root$1/share/applications/ru.quiztrainer.quizrun.desktop"
  line=$(grep '^Exec=' "$entry")
  [ "$line" = "Exec=$2" ] || fail "prefix $1: «$line», expected «Exec=$2»"
  desktop-file-validate "$entry" || fail "desktop-file-validate for prefix $1"
}
check /usr 'quizrun %f'
check /usr/local 'quizrun %f'
check /opt/quiz '/opt/quiz/bin/quizrun %f'
check '/opt/my quiz' '"/opt/my quiz/bin/quizrun" %f'
check '/opt/a$b' '"/opt/a\\$b/bin/quizrun" %f'
echo "ok: Exec= lines for prefixes on and off PATH"
