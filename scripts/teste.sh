#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
bash scripts/dependances.sh

coeurs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
# What each ctest run reports, for the closing count.
journal=$(mktemp)
trap 'rm -f "$journal"' EXIT

# The benchmarks are built too, so that they keep building; they are run by hand.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_BENCH=ON >/dev/null
cmake --build build -j"$coeurs"
(cd build && ctest --output-on-failure -j"$coeurs") | tee -a "$journal"

if [ "${TESSALINE_SANS_SANITIZERS:-}" != "1" ]; then
  cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DTESSALINE_SANITIZE=ON >/dev/null
  cmake --build build-san -j"$coeurs"
  # LeakSanitizer stays on: every test program, the Qt ones included, ends
  # with no leak. Undefined behaviour stops the test with its stack.
  (cd build-san && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$coeurs") | tee -a "$journal"
fi

if [ -x scripts/fuzz.sh ] && [ "${TESSALINE_SANS_FUZZ:-}" != "1" ]; then
  bash scripts/fuzz.sh 60
  bash scripts/fuzz.sh 30 csv
fi
# Every run passed (a failure stops the script): the closing count.
total=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$journal" | awk '{ s += $1 } END { print s + 0 }')
echo "Tous les tests sont passés."
echo "${total} passed, 0 failed"
