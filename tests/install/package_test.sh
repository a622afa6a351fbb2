#!/bin/sh
# The .deb of `make package`: built into a scratch folder, it holds stripped
# programs started by name, the copyright, the Debian changelog, the manual pages
# and the bank's file type, and lintian finds no error in it (the test is skipped,
# exit 77, where lintian is not installed).
#   package_test.sh BUILD_DIR
set -eu
build=$1
command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/quiztrainer_*.deb)
dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/quizrun usr/bin/quizedit usr/share/doc/quiztrainer/copyright \
         usr/share/doc/quiztrainer/changelog.Debian.gz usr/share/man/ru/man1/quizrun.1.gz \
         usr/share/man/ru/man1/quizedit.1.gz usr/share/mime/packages/ru.quiztrainer.bank.xml \
         usr/share/applications/mimeapps.list; do
  [ -s "$work/root/$f" ] || fail "the package has no $f"
done
for p in quizrun quizedit; do
  file "$work/root/usr/bin/$p" | grep -q ", stripped" || fail "usr/bin/$p is not stripped"
  grep -q "^Exec=$p %f" "$work/root/usr/share/applications/ru.quiztrainer.$p.desktop" || fail "Exec= of $p"
done
# Every error fails; warnings and notes are printed for the reader.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
! grep -q "^E:" "$work/lintian.log" || fail "lintian reports errors"
echo "ok: $(basename "$deb") is sound"
