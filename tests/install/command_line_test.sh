#!/bin/sh
# Both programs read their command line before touching the window system:
# --version and --help answer with no display at all, and a wrong option is
# refused in Russian with the usage and exit code 2 instead of a crash.
#   command_line_test.sh QUIZRUN QUIZEDIT VERSION
quizrun=$1
quizedit=$2
version=$3
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail() { echo "FAIL: $*"; exit 1; }
for p in "$quizrun" "$quizedit"; do
  name=$(basename "$p")
  out=$("$p" --version) || fail "$name --version exits with $?"
  [ "$out" = "$name $version" ] || fail "$name --version says «$out»"
  "$p" --help | grep -q "Использование" || fail "$name --help"
  err=$("$p" --no-such-option 2>&1 >/dev/null)
  rc=$?
  [ $rc -eq 2 ] || fail "$name --no-such-option exits with $rc"
  echo "$err" | grep -q "Неизвестный параметр.*--no-such-option" || fail "$name: «$err»"
  echo "$err" | grep -q "Использование" || fail "$name prints no usage after a wrong option"
done
echo "ok: command lines of both programs without a display"
