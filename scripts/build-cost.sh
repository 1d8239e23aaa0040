#!/usr/bin/env bash
# What a clean build of the whole tree costs: builds it in a temporary folder with ccache off and
# the CI options, then prints the wall time, the CPU-minutes (user + system, which do not depend on
# the core count) and the ten slowest steps.
#   scripts/build-cost.sh [--debug-info] [-j N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
debug=OFF
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --debug-info) debug=ON ;;
    -j) jobs=$2; shift ;;
    *) echo "usage: scripts/build-cost.sh [--debug-info] [-j N]" >&2; exit 2 ;;
  esac
  shift
done
"$root/scripts/setup.sh"
build=$(mktemp -d "${TMPDIR:-/tmp}/larkspan-cost.XXXXXX")
trap 'rm -rf "$build"' EXIT
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLARKSPAN_CCACHE=OFF -DLARKSPAN_DEBUG_INFO="$debug" >/dev/null
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s.%N)
# The shell's own times cover the build and every process it started.
bash -c 'cmake --build "$1" --parallel "$2" >/dev/null; times' _ "$build" "$jobs" >"$build/times"
end=$(date +%s.%N)
to_seconds() { awk '{ split($0, p, "m"); sub("s", "", p[2]); print p[1] * 60 + p[2] }' <<<"$1"; }
children=$(sed -n 2p "$build/times")
user=$(to_seconds "${children% *}")
sys=$(to_seconds "${children#* }")
awk -v s="$start" -v e="$end" -v u="$user" -v y="$sys" -v j="$jobs" -v d="$debug" 'BEGIN {
  printf "clean build (%d jobs, debug info %s): %.0f s wall, %.1f CPU-minutes (user %.1f + system %.1f)\n",
         j, d, e - s, (u + y) / 60, u / 60, y / 60 }'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "ten slowest steps (seconds, wall):"
# A step with several outputs (moc, precompiled headers) has one line per output, all with the
# same times and command hash: one step, named by its first output. awk reads all of sort's output,
# so no pipe closes early under pipefail.
awk 'NR > 1 { key = $1 " " $2 " " $5; if (!(key in seen)) { seen[key] = 1; printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 } }' \
  "$build/.ninja_log" | sort -rn | awk 'NR <= 10'
