#!/usr/bin/env bash
# Plays a golden scenario in the console and compares the transcript with the expected one
# beside it (NAME.scn -> NAME.out). With --regen, rewrites the expected transcript instead.
#   check.sh CONSOLE SCENARIO [--regen]
set -u
console=$1 scn=$2 mode=${3:-}
expected=${scn%.scn}.out
actual=$("$console" "$scn")
status=$?
if [ "$mode" = "--regen" ]; then
  printf '%s\n' "$actual" >"$expected"
  echo "wrote $expected"
  exit 0
fi
if [ ! -f "$expected" ]; then
  echo "no expected transcript $expected (run scripts/regen-golden.sh)"; exit 1
fi
if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
  echo "transcript differs from $expected"; exit 1
fi
exit $status
