#!/usr/bin/env bash
# Runs one test program with a home, config, data, cache and runtime folder of its own, so tests
# never touch the user's files and never meet each other (sockets, preference files).
set -eu
scratch=$(mktemp -d "${TMPDIR:-/tmp}/larkspan-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
       XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
"$@"
