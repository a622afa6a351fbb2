#!/bin/sh
# Proves that scripts/install-deps.sh installs everything the configured build uses.
#
#   scripts/check-build-packages.sh BUILD_DIR [--without PACKAGE ...]
#
# It gathers the files the build in BUILD_DIR uses from the system: the CMake package
# files configure read, the tools the build runs, the headers in the compilers' dependency files,
# the libraries on the link lines. Each file is traced to its Debian package through
# dpkg's file lists (read once). A package that is neither in the install script's list
# nor pulled in by the Depends (never the Recommends) of a listed package fails the
# check: the script installs without Recommends, so a new machine would lack it, even
# if this one has it. --without drops packages from the list, to show the check bites.
set -eu
build=${1:?usage: check-build-packages.sh BUILD_DIR [--without PACKAGE ...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
without=""
while [ $# -gt 0 ]; do
  case "$1" in
    --without) without="$without $2"; shift 2 ;;
    *) echo "check-build-packages: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -f "$build/CMakeCache.txt" ] || { echo "check-build-packages: $build is not a configured build" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 1. Files the build uses.
{
  # Every CMake file configure read: the package folders it found, the modules it used.
  tr ' "' '\n\n' <"$build/CMakeFiles/Makefile.cmake" | grep '^/'
  # The tools the build runs: compiler, moc, uic, rcc, cmake itself.
  find "$build" \( -name build.make -o -name link.txt -o -name AutogenInfo.json \) -exec cat {} + |
    tr ' "' '\n\n' | grep '^/' | sort -u | while read -r p; do if [ -f "$p" ] && [ -x "$p" ]; then echo "$p"; fi; done
  # Headers the compiler read.
  find "$build" -name '*.o.d' -exec cat {} + | tr ' \\' '\n\n' | grep '^/'
  # Libraries on the link lines.
  find "$build" -name link.txt -exec cat {} + | tr ' ' '\n' | grep -E '^/.*\.(so|a)(\.[0-9.]+)?$'
} | grep -E '^/(usr|lib|etc|bin|sbin)/' | sort -u >"$work/used"

# Each file under its own name, its resolved name and its pre-merged-/usr name.
while read -r f; do
  echo "$f $f"
  r=$(readlink -f "$f")
  [ "$r" = "$f" ] || echo "$f $r"
  case "$f" in /usr/lib/*|/usr/bin/*|/usr/sbin/*) echo "$f ${f#/usr}" ;; esac
  case "$r" in /usr/lib/*|/usr/bin/*|/usr/sbin/*) echo "$f ${r#/usr}" ;; esac
done <"$work/used" | sort -u >"$work/names"

# 2. Their packages, from dpkg's file lists read in one pass.
awk 'NR == FNR { want[$2] = want[$2] " " $1; next }
     ($0 in want) { pkg = FILENAME; sub(/.*\//, "", pkg); sub(/\.list$/, "", pkg); sub(/:.*/, "", pkg)
                    n = split(want[$0], files, " "); for (i = 1; i <= n; i++) print pkg, files[i] }' \
  "$work/names" /var/lib/dpkg/info/*.list | sort -u >"$work/owners"

# 3. What the install script brings: its list and the Depends under it.
"$here/install-deps.sh" --list >"$work/listed.all"
cp "$work/listed.all" "$work/listed"
for p in $without; do grep -v -x -F "$p" "$work/listed" >"$work/listed.new" || true; mv "$work/listed.new" "$work/listed"; done
# shellcheck disable=SC2046
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $(cat "$work/listed") 2>/dev/null |
  grep -v '^ ' | tr -d '<>' | sed 's/:.*//' | sort -u >"$work/brought"
cat "$work/listed" >>"$work/brought"
# Essential packages are on every Debian system (/bin/sh, coreutils …).
dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2 == "yes" { print $1 }' >>"$work/brought"
sort -u -o "$work/brought" "$work/brought"

# 4. Packages used but not brought.
awk '{print $1}' "$work/owners" | sort -u >"$work/needed"
missing=$(comm -23 "$work/needed" "$work/brought")
echo "check-build-packages: $(wc -l <"$work/used") files from $(wc -l <"$work/needed") packages; $(wc -l <"$work/brought") packages brought by the install script's list"
if [ -n "$missing" ]; then
  echo "check-build-packages: the build uses packages that scripts/install-deps.sh does not install:" >&2
  for p in $missing; do
    example=$(awk -v p="$p" '$1 == p { print $2; exit }' "$work/owners")
    echo "  $p (for example $example)" >&2
  done
  exit 1
fi
echo "check-build-packages: every package the build uses is installed by scripts/install-deps.sh"
