#!/usr/bin/env bash
# Builds the application and plays a scenario on the simulated desktop (by default the
# road of one request in examples/), printing the transcript.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vantrel-console >/dev/null
exec build/vantrel-console "${1:-examples/road-of-one-request.scn}"
