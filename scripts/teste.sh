#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
bash scripts/dependances.sh

coeurs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

# The benchmarks are built too, so that they keep building; they are run by hand.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_BENCH=ON >/dev/null
cmake --build build -j"$coeurs"
(cd build && ctest --output-on-failure -j"$coeurs")

if [ "${TESSALINE_SANS_SANITIZERS:-}" != "1" ]; then
  cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DTESSALINE_SANITIZE=ON >/dev/null
  cmake --build build-san -j"$coeurs"
  # LeakSanitizer stays on: every test program, the Qt ones included, ends
  # with no leak. Undefined behaviour stops the test with its stack.
  (cd build-san && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$coeurs")
fi

if [ -x scripts/fuzz.sh ] && [ "${TESSALINE_SANS_FUZZ:-}" != "1" ]; then
  bash scripts/fuzz.sh 60
fi
echo "Tous les tests sont passés."
