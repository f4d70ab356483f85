#!/usr/bin/env bash
# Builds everything and runs every test: once as a normal build, once under the address and
# undefined-behaviour sanitizers. Installs whatever this machine lacks first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
# The tests read English unless they set the user's languages themselves.
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
# Every unit test again, all in one process and in a random order: no test may lean on another.
build/vantrel_tests --gtest_shuffle --gtest_brief=1
# The settings-file reader's fuzz target builds and holds for half a minute from its corpus.
if ! scripts/fuzz.sh 30 >build-fuzz.log 2>&1; then
  cat build-fuzz.log
  exit 1
fi
tail -n 2 build-fuzz.log

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON -DVANTREL_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-asan/vantrel_tests --gtest_shuffle --gtest_brief=1
