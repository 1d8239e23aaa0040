#!/usr/bin/env bash
# Sets up, builds and runs every test (offscreen, on a private session bus).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
exec dbus-run-session -- bash "$root/scripts/test-session.sh"
