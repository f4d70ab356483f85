#!/usr/bin/env bash
# Fuzzes the settings-file reader: builds the libFuzzer target with clang and runs it for the
# given number of seconds (default 60) in the given number of worker processes (default: one for
# each core), from the seed corpus in the repository. New inputs gather in build-fuzz/corpus; a
# crash leaves its input in build-fuzz/ and fails the run. Add an input worth keeping to
# tests/fuzz/plist_reader/corpus: the unit tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${2:-$(nproc)}
scripts/deps.sh
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTREL_FUZZ=ON -DVANTREL_BENCH=OFF >/dev/null
cmake --build build-fuzz --target vantrel_plist_fuzz -j"$workers"
mkdir -p build-fuzz/corpus
cd build-fuzz
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./vantrel_plist_fuzz \
  -dict=../tests/fuzz/plist_reader/plist.dict -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -fork="$workers" -print_final_stats=1 \
  corpus ../tests/fuzz/plist_reader/corpus
