#!/usr/bin/env bash
# Sets up, builds and runs every test (offscreen, on a private session bus).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
# The fuzz build is clang's, this one g++'s: a few units read by clang keep the fuzz build working.
"$root/scripts/fuzz-build-check.sh" "$root/build"
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
exec dbus-run-session -- bash "$root/scripts/test-session.sh"
