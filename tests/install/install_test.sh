#!/bin/sh
# cmake --install into a scratch prefix gives both programs as desktop
# applications: programs, valid desktop entries, icons, valid AppStream metadata
# and the demo bank with its pictures; the installed programs answer --version
# and find the installed demo bank.
#   install_test.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
for p in quizrun quizedit; do
  id=ru.quiztrainer.$p
  [ -x "$prefix/bin/$p" ] || fail "bin/$p"
  "$prefix/bin/$p" --version | grep -q "^$p [0-9]" || fail "$p --version"
  entry="$prefix/share/applications/$id.desktop"
  desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
  for key in "Name=" "GenericName=" "Comment=" "Categories=Education;" "Icon=$id" "Exec=$p %f"; do
    grep -q "^$key" "$entry" || fail "$entry has no $key"
  done
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate $id.metainfo.xml"
  [ -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "scalable icon of $p"
  for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "icon $png"
  done
done
[ -s "$prefix/share/quiz/demo/test.mdb" ] || fail "demo bank"
for f in bg1.gif bg2.gif bg3.gif pic1.png; do [ -s "$prefix/share/quiz/demo/data/$f" ] || fail "demo picture $f"; done
[ "$(sqlite3 "$prefix/share/quiz/demo/test.mdb" 'SELECT count(*) FROM Voprosi')" -gt 0 ] || fail "demo bank is empty"
# Nothing of the tests or the benchmarks is installed.
[ -z "$(find "$prefix" -name '*test*' ! -name test.mdb)" ] || fail "test files installed: $(find "$prefix" -name '*test*')"
echo "ok: installed into a scratch prefix"
