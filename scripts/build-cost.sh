#!/usr/bin/env bash
# What a clean build of the whole tree costs: builds it in a temporary folder with ccache off and
# the CI options, then prints the wall time, the CPU-minutes (user + system, which do not depend on
# the core count) and the ten slowest steps.
#   scripts/build-cost.sh [--debug-info] [-j N]
#   scripts/build-cost.sh --steps-of BUILD_DIR   only the ten slowest steps of a build already made
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
debug=OFF
jobs=$(nproc)
steps_of=""
usage="usage: scripts/build-cost.sh [--debug-info] [-j N] | --steps-of BUILD_DIR"
while [ $# -gt 0 ]; do
  case "$1" in
    --debug-info) debug=ON ;;
    -j) [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }; jobs=$2; shift ;;
    --steps-of) [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }; steps_of=$2; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift
done

# slowest_steps NINJA_LOG: the ten slowest steps, in seconds of wall time.
slowest_steps() {
  echo "ten slowest steps (seconds, wall):"
  # Each output by its last run (a folder built again keeps the earlier runs too). A step with
  # several outputs (moc, precompiled headers) has one line per output, all with the same times and
  # command hash: one step, named by its first output. awk reads all of sort's
  # output, so no pipe closes early under pipefail.
  awk -F '\t' '!/^#/ && NF >= 5 { line[$4] = $0; at[$4] = NR }
       END {
         for (out in line) {
           split(line[out], f, "\t")
           key = f[1] " " f[2] " " f[5]
           if (!(key in name) || at[out] < at[name[key]]) name[key] = out
         }
         for (key in name) {
           split(line[name[key]], f, "\t")
           printf "%8.1f  %s\n", (f[2] - f[1]) / 1000, f[4]
         }
       }' "$1" \
    | sort -rn | awk 'NR <= 10'
}

if [ -n "$steps_of" ]; then
  [ -f "$steps_of/.ninja_log" ] || { echo "build-cost: no .ninja_log in $steps_of" >&2; exit 1; }
  slowest_steps "$steps_of/.ninja_log"
  exit 0
fi
"$root/scripts/setup.sh"
build=$(mktemp -d "${TMPDIR:-/tmp}/larkspan-cost.XXXXXX")
trap 'rm -rf "$build"' EXIT
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLARKSPAN_CCACHE=OFF -DLARKSPAN_DEBUG_INFO="$debug" >/dev/null
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s.%N)
# The shell's own times cover the build and every process it started. A failed build is no cost
# figure: its status is the script's.
status=0
bash -c 'status=0; cmake --build "$1" --parallel "$2" >"$3" 2>&1 || status=$?; times; exit $status' \
  _ "$build" "$jobs" "$build/build.log" >"$build/times" || status=$?
if [ "$status" != 0 ]; then
  echo "build-cost: the build failed (exit $status):" >&2
  tail -20 "$build/build.log" >&2
  exit "$status"
fi
end=$(date +%s.%N)
to_seconds() { awk '{ split($0, p, "m"); sub("s", "", p[2]); print p[1] * 60 + p[2] }' <<<"$1"; }
children=$(sed -n 2p "$build/times")
user=$(to_seconds "${children% *}")
sys=$(to_seconds "${children#* }")
awk -v s="$start" -v e="$end" -v u="$user" -v y="$sys" -v j="$jobs" -v d="$debug" 'BEGIN {
  printf "clean build (%d jobs, debug info %s): %.0f s wall, %.1f CPU-minutes (user %.1f + system %.1f)\n",
         j, d, e - s, (u + y) / 60, u / 60, y / 60 }'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
slowest_steps "$build/.ninja_log"
