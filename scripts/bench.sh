#!/usr/bin/env bash
# Runs every benchmark program once, briefly, and fails when one crashes, errors, measures nothing
# or exits non-zero. No timing is checked here: each goal is in its benchmark's comment.
# The test command runs these same checks (ctest's "bench" label).
#   scripts/bench.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ -f "$build/CMakeCache.txt" ] || "$root/scripts/build.sh"
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "$build"
exec ctest --output-on-failure --label-regex '^bench$' --parallel "$(nproc)"
