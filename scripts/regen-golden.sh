#!/usr/bin/env bash
# Rewrites every golden transcript from the current build. Read the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" --target vantrel-console -j"$(nproc)" >/dev/null
for scn in tests/golden/*.scn; do
  tests/golden/check.sh "$build/vantrel-console" "$scn" --regen
done
