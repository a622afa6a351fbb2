#!/bin/sh
# cmake --install into a scratch prefix gives both programs as desktop
# applications: stripped programs, valid desktop entries whose Exec= finds the
# program outside PATH, the bank's own file type with the trainer as its default
# program, icons, valid AppStream metadata and the demo bank with its pictures;
# the installed programs answer --version.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
for p in quizrun quizedit; do
  id=ru.quiztrainer.$p
  [ -x "$prefix/bin/$p" ] || fail "bin/$p"
  file "$prefix/bin/$p" | grep -q ", stripped" || fail "bin/$p is not stripped: $(file "$prefix/bin/$p")"
  "$prefix/bin/$p" --version | grep -q "^$p [0-9]" || fail "$p --version"
  entry="$prefix/share/applications/$id.desktop"
  desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
  # The scratch prefix is on nobody's PATH: the menu starts the program by its full path.
  for key in "Name=" "GenericName=" "Comment=" "Categories=Education;" "Icon=$id" "Exec=$prefix/bin/$p %f" \
             "MimeType=application/x-quiztrainer-bank;" "StartupWMClass=$p"; do
    grep -q "^$key" "$entry" || fail "$entry has no $key"
  done
  ! grep -q "sqlite3\|msaccess" "$entry" || fail "$entry claims every SQLite or Access file"
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate $id.metainfo.xml"
  [ -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "scalable icon of $p"
  for size in 16 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "icon $png"
  done
done

# The bank's file type: valid, known once installed, given to banks (SQLite or
# Access inside) and to no other SQLite file, opened by the trainer by default.
types="$prefix/share/mime/packages/ru.quiztrainer.bank.xml"
xmllint --noout --relaxng "$source/tests/install/shared-mime-info.rng" "$types" || fail "xmllint $types"
export XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$prefix/no-home" XDG_CONFIG_HOME="$prefix/no-config"
type_of() { gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }
mkdir "$prefix/files"
cp "$prefix/share/quiz/demo/test.mdb" "$prefix/files/экзамен.mdb"
cp "$prefix/share/quiz/demo/test.mdb" "$prefix/files/places.sqlite"
printf '\000\001\000\000Standard Jet DB\000' >"$prefix/files/windows.mdb"
[ "$(type_of "$prefix/files/экзамен.mdb")" = application/x-quiztrainer-bank ] || fail "a bank is $(type_of "$prefix/files/экзамен.mdb")"
[ "$(type_of "$prefix/files/windows.mdb")" = application/x-quiztrainer-bank ] || fail "an Access bank is $(type_of "$prefix/files/windows.mdb")"
[ "$(type_of "$prefix/files/places.sqlite")" = application/vnd.sqlite3 ] || fail "another SQLite file is $(type_of "$prefix/files/places.sqlite")"
apps=$(gio mime application/x-quiztrainer-bank)
echo "$apps" | grep -q "Default application.*: ru.quiztrainer.quizrun.desktop" || fail "default program: $apps"
echo "$apps" | grep -q "^	ru.quiztrainer.quizedit.desktop" || fail "the editor is not offered: $apps"

[ -s "$prefix/share/quiz/demo/test.mdb" ] || fail "demo bank"
for f in bg1.gif bg2.gif bg3.gif pic1.png; do [ -s "$prefix/share/quiz/demo/data/$f" ] || fail "demo picture $f"; done
[ "$(sqlite3 "$prefix/share/quiz/demo/test.mdb" 'SELECT count(*) FROM Voprosi')" -gt 0 ] || fail "demo bank is empty"
# Nothing of the tests or the benchmarks is installed.
[ -z "$(find "$prefix" -name '*test*' ! -name test.mdb)" ] || fail "test files installed: $(find "$prefix" -name '*test*')"
echo "ok: installed into a scratch prefix"
