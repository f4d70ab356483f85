#!/usr/bin/env bash
# Rewrites every golden transcript from the current build. Read the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
# Transcripts are written in English unless a scenario sets the user's languages.
export LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
cmake --build "$build" --target vantrel-console -j"$(nproc)" >/dev/null
for scn in tests/golden/*.scn; do
  tests/golden/check.sh "$build/vantrel-console" "$scn" --regen
done
