#!/bin/sh
# make fuzz: builds every fuzz target with clang (-fsanitize=fuzzer,address,undefined)
# in a build folder of its own and runs each for FUZZ_SECONDS (default 60) on its
# kept corpus in tests/fuzz/corpus/<target>. Exits non-zero on the first fault;
# the input that found it is written to $FUZZ_BUILD/faults/ (add it to the corpus
# once fixed, so the core tests replay it). FUZZ_RUNS stops a target after that
# many runs instead.
#   FUZZ_TARGETS   targets to run (default: all)
set -e
cd "$(dirname "$0")/../.."
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_BUILD=${FUZZ_BUILD:-build-fuzz}
FUZZ_TARGETS=${FUZZ_TARGETS:-"text_format gift gift_export aiken jet"}
# What the fuzz build needs beyond the everyday packages of scripts/install-deps.sh.
FUZZ_PACKAGES="clang libclang-rt-14-dev"

missing=""
for p in $FUZZ_PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

[ -f "$FUZZ_BUILD/CMakeCache.txt" ] ||
  cmake -S tests/fuzz -B "$FUZZ_BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$FUZZ_BUILD" -j "$(nproc)"

limit="-max_total_time=$FUZZ_SECONDS"
[ -n "${FUZZ_RUNS:-}" ] && limit="-runs=$FUZZ_RUNS"
mkdir -p "$FUZZ_BUILD/faults"
for t in $FUZZ_TARGETS; do
  mkdir -p "$FUZZ_BUILD/corpus/$t"
  echo "== $t"
  log="$FUZZ_BUILD/$t.log"
  # New inputs go to the scratch corpus in the build folder; the kept one is read only.
  if ! "$FUZZ_BUILD/${t}_fuzzer" $limit -timeout=20 -print_final_stats=1 \
      -artifact_prefix="$FUZZ_BUILD/faults/$t-" "$FUZZ_BUILD/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $t found a fault; the input is in $FUZZ_BUILD/faults/" >&2
    exit 1
  fi
  grep -E "^Done [0-9]+ runs" "$log"
  grep -E "cov: [0-9]+" "$log" | tail -n 1
done
