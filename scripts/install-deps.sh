#!/bin/sh
# Installs the Debian packages the build, the tests, the demo and the package need.
# Quiet and quick when everything is already there.
#   --list   prints the list and installs nothing (the build's package check reads it).
# Packages are installed without their Recommends, so every package whose files the
# build uses must be here or among the Depends of one that is: scripts/check-build-packages.sh
# (a test) proves it.
set -e
PACKAGES="cmake make g++ pkg-config libsqlite3-dev sqlite3
qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-translations-l10n
libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev mdbtools-dev libglib2.0-dev libgl-dev
librsvg2-bin desktop-file-utils appstream dpkg-dev file
shared-mime-info libglib2.0-bin libxml2-utils lintian man-db
xvfb xauth fonts-dejavu-core poppler-utils
libpq-dev postgresql"
if [ "${1:-}" = "--list" ]; then
  echo $PACKAGES | tr ' ' '\n'
  exit 0
fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
