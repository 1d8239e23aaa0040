#!/usr/bin/env bash
# Runs inside the private session bus that test.sh starts.
set -euo pipefail
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
ctest --output-on-failure --parallel "$(nproc)"
