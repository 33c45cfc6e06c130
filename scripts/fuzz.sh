#!/usr/bin/env bash
# Fuzzes the page engine (or, with "csv", the CSV reader and the import) for N
# seconds (default 60): builds the fuzz target with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz/ and runs it over
# a copy of the seed corpus. Without clang it says so and stops.
#   scripts/fuzz.sh 3600     one hour
#   scripts/fuzz.sh 600 csv  ten minutes on the CSV reader
# A finding stops the run with the input saved as build-fuzz/crash-* (or leak-,
# timeout-); once fixed, copy that input into fuzz/trouvailles/ (or
# fuzz/trouvailles-csv/) so that the tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
duree=${1:-60}
cible=${2:-page}
# TESSALINE_FUZZ_GRAINE=N replays the run of seed N (the test command sets it).
graine=()
if [ -n "${TESSALINE_FUZZ_GRAINE:-}" ]; then
  graine=(-seed="$TESSALINE_FUZZ_GRAINE")
fi

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ est absent : pas de fuzzing (scripts/dependances.sh l'installe)."
  exit 0
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' \
     | clang++ -x c++ -fsanitize=fuzzer - -o /dev/null >/dev/null 2>&1; then
  echo "clang++ n'a pas libFuzzer (paquet libclang-rt-14-dev) : pas de fuzzing."
  exit 0
fi

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSALINE_FUZZ=ON -DTESSALINE_TESTS=OFF -DTESSALINE_FENETRES=OFF >/dev/null
cmake --build build-fuzz --target "fuzz_$cible" -j"$(nproc 2>/dev/null || echo 2)"

if [ "$cible" = csv ]; then
  travail=build-fuzz/corpus-csv
  rm -rf "$travail"
  mkdir -p "$travail"
  cp fuzz/corpus-csv/* "$travail"/
  cp fuzz/trouvailles-csv/* "$travail"/ 2>/dev/null || true
  exec ./build-fuzz/fuzz/fuzz_csv -max_total_time="$duree" -dict=fuzz/csv.dict \
    -artifact_prefix=build-fuzz/ -print_final_stats=1 "${graine[@]}" "$travail"
fi

# The run adds what it finds interesting to a working copy, never to the seeds.
travail=build-fuzz/corpus
rm -rf "$travail"
mkdir -p "$travail"
cp fuzz/corpus/* "$travail"/
# The bundled directory page is a seed too.
cp package/html/repert.htm "$travail"/repert-paquet.htm
cp fuzz/trouvailles/* "$travail"/ 2>/dev/null || true

# The target saves pages at each input: a folder in memory when there is one.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

./build-fuzz/fuzz/fuzz_page -max_total_time="$duree" -dict=fuzz/repere.dict \
  -artifact_prefix=build-fuzz/ -print_final_stats=1 "${graine[@]}" "$travail"
