#!/bin/sh
# Installs the Debian packages the build, the tests and the demo need.
# Quiet and quick when everything is already there.
set -e
PACKAGES="cmake make g++ pkg-config libsqlite3-dev sqlite3 qt6-base-dev qt6-charts-dev
libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev mdbtools-dev libglib2.0-dev libgl-dev
xvfb xauth fonts-dejavu-core"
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
