#!/bin/sh
# The package check bites: with a package the build needs taken out of the install
# script's list, it fails and names that package, although this machine has it.
#   missing_package_test.sh CHECK_SCRIPT BUILD_DIR
check=$1
build=$2
for package in libqt6opengl6-dev qt6-charts-dev; do
  if out=$("$check" "$build" --without "$package" 2>&1); then
    echo "FAIL: the check passed without $package in the list:"; echo "$out"; exit 1
  fi
  echo "$out" | grep -q "^  $package " || { echo "FAIL: $package not named:"; echo "$out"; exit 1; }
done
echo "ok: each missing package fails the check by name"
