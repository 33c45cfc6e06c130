#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
# Run with no standard input at all (as CI runs it), a program's first file
# would take its place: Wine's connection to its server does, and a Wine
# program then loses that connection ("recvmsg: Socket operation on
# non-socket"). Every command here reads nothing, so it reads from nowhere.
exec </dev/null
racine=$(pwd)
bash scripts/dependances.sh tests

# The code's style first: a quick check that needs no build.
bash scripts/verifie-format.sh

coeurs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
# What each ctest run reports, for the closing count.
journal=$(mktemp)
trap 'rm -f "$journal"' EXIT

# Warnings are errors. The benchmarks are built too, so that they keep
# building; they are run by hand.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_TESTS=ON -DTESSALINE_BENCH=ON -DTESSALINE_WERROR=ON >/dev/null
cmake --build build -j"$coeurs"
(cd build && ctest --output-on-failure -j"$coeurs") | tee -a "$journal"

# The Debian package: built from the normal build, its desktop entry and
# metainfo validated, installed into a throw-away root, and the installed
# program started there once, as a new user, to see it copy its package.
bash scripts/verifie-paquet.sh build

# Windows: the core, repert and the launching branch built with MinGW-w64,
# warnings as errors; their tests run under Wine when it is there.
cmake -S . -B build-mingw -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DTESSALINE_FENETRES=OFF -DTESSALINE_WERROR=ON -DTESSALINE_GOOGLETEST=/usr/src/googletest >/dev/null
cmake --build build-mingw -j"$coeurs"
if [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null 2>&1; then
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  export WINEPREFIX="$racine/build-mingw/wine" WINEDEBUG=-all
  wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"
  # What Wine says while it is made ready, shown if a step fails. A step
  # that fails does not stop the leg by itself: the tests then tell whether
  # Wine works, with their own output.
  preparation="$racine/build-mingw/wine-preparation.txt"
  : >"$preparation"
  etape() {
    local code=0
    "$@" </dev/null >>"$preparation" 2>&1 || code=$?
    if [ "$code" -ne 0 ]; then
      echo "Wine : « $* » a répondu $code ; ce qu'il a dit :"
      cat "$preparation"
    fi
  }
  # The Wine folder is made once, before the tests, and the boot waited for
  # to its end: made by two tests at a time, it makes them fail at random.
  etape "$wine" wineboot --init
  etape "$wineserver" -w
  # One Wine server for the whole leg, up before the first test and ended
  # with the script: no test program waits for one to start or to stop, and
  # none races another to start it.
  etape "$wineserver" -p
  # Wine's own services start with the first program and keep its output
  # open while the server lives: started here, on a file and not on a
  # test's output, so that ctest never waits on a test whose output they hold.
  etape "$wine" cmd /c exit
  trap '"$wineserver" -k 2>/dev/null || true; rm -f "$journal"' EXIT
  (cd build-mingw && ctest --output-on-failure -j"$coeurs") | tee -a "$journal"
  "$wineserver" -k 2>/dev/null || true
  trap 'rm -f "$journal"' EXIT
else
  echo "Wine (wine64) n'est pas installé : les tests Windows sont construits mais NE SONT PAS LANCÉS."
fi
bash scripts/teste-windows.sh | tee -a "$journal"

if [ "${TESSALINE_SANS_SANITIZERS:-}" != "1" ]; then
  cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DTESSALINE_SANITIZE=ON >/dev/null
  cmake --build build-san -j"$coeurs"
  # LeakSanitizer stays on: every test program, the Qt ones included, ends
  # with no leak. Undefined behaviour stops the test with its stack.
  (cd build-san && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$coeurs") | tee -a "$journal"
fi

if [ -x scripts/fuzz.sh ] && [ "${TESSALINE_SANS_FUZZ:-}" != "1" ]; then
  # A fixed seed: the same tree gives the same run, so a finding here can be
  # replayed and the check cannot pass or fail by chance. Longer runs by hand
  # (scripts/fuzz.sh) draw a new seed each time.
  export TESSALINE_FUZZ_GRAINE=${TESSALINE_FUZZ_GRAINE:-1}
  bash scripts/fuzz.sh 60
  bash scripts/fuzz.sh 30 csv
fi
# Every run passed (a failure stops the script): the closing count.
total=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$journal" | awk '{ s += $1 } END { print s + 0 }')
echo "Tous les tests sont passés."
echo "${total} passed, 0 failed"
