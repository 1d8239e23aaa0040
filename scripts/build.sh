#!/usr/bin/env bash
# Configures and builds everything into build/ with all cores. Under CI (a fresh clone, nothing to
# reuse) the build skips ccache and debug information.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ -n "${CI:-}" ]; then
  options+=(-DLARKSPAN_CCACHE=OFF -DLARKSPAN_DEBUG_INFO=OFF)
else
  options+=(-DLARKSPAN_CCACHE=ON -DLARKSPAN_DEBUG_INFO=ON)
fi
cmake -S "$root" -B "$root/build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$root/build" --parallel "$(nproc)"
