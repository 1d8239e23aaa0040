#!/usr/bin/env bash
# Runs the test suite the way a slow CI machine would: the tests on two cores only, while a
# background load keeps the other cores busy (or, on a two-core machine, competes for the same two
# at a lower priority). Three runs in a row by default; exits non-zero if any run fails. Prints each
# run's wall time and its slowest entries.
#
#   scripts/stress-tests.sh [--runs N] [--cores LIST] [--slowest N] [-- CTEST ARGS...]
#
# Builds first when build/ has no tests yet. Extra ctest arguments (e.g. -R pattern) pass through.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=3
cores=0,1
slowest=10
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --slowest) slowest=$2; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1 (see --help)" >&2; exit 64 ;;
  esac
done
ctest_args=("$@")

if ! command -v stress-ng >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing stress-ng for the background load"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends stress-ng
fi

[ -f "$root/build/CTestTestfile.cmake" ] || "$root/scripts/build.sh"
# The ctest of the CMake that configured the build.
ctest_bin=$(sed -n 's/^CMAKE_CTEST_COMMAND:INTERNAL=//p' "$root/build/CMakeCache.txt")
[ -x "$ctest_bin" ] || ctest_bin=$(command -v ctest)

# The load: every core outside the test cores, else the test cores themselves at a lower priority.
all_cores=$(nproc --all)
load_cores=()
for ((c = 0; c < all_cores; c++)); do
  [[ ",$cores," == *",$c,"* ]] || load_cores+=("$c")
done
test_core_count=$(awk -F, '{print NF}' <<<"$cores")
if [ ${#load_cores[@]} -gt 0 ]; then
  load_list=$(IFS=,; echo "${load_cores[*]}")
  load_workers=${#load_cores[@]}
  load_nice=0
else
  load_list=$cores
  load_workers=$test_core_count
  load_nice=10
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/larkspan-stress.XXXXXX")
load_pid=""
stop_load() {
  if [ -n "$load_pid" ]; then
    kill -TERM "$load_pid" 2>/dev/null || true
    wait "$load_pid" 2>/dev/null || true
    load_pid=""
  fi
}
trap 'stop_load; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Bounded in time too, so it ends by itself should this script be killed outright.
taskset -c "$load_list" nice -n "$load_nice" \
  stress-ng --cpu "$load_workers" --cpu-method all --iomix 1 --timeout 4h --quiet &
load_pid=$!
echo "Background load: stress-ng, $load_workers CPU worker(s) and one I/O worker on core(s) $load_list" \
     "(nice $load_nice); tests on core(s) $cores"

failed=0
summary=()
for ((run = 1; run <= runs; run++)); do
  echo
  echo "=== Run $run of $runs ==="
  log="$work/run$run.log"
  start=$(date +%s.%N)
  status=0
  (
    cd "$root/build"
    export QT_QPA_PLATFORM=offscreen CTEST="$ctest_bin"
    taskset -c "$cores" dbus-run-session -- bash "$root/scripts/test-session.sh" "${ctest_args[@]}"
  ) >"$log" 2>&1 || status=$?
  end=$(date +%s.%N)
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
  tail -n 25 "$log" | sed -n '/tests passed\|tests failed/,$p'
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "Run $run FAILED (exit $status); its failures:"
    grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*(Failed|Timeout|Exception|Not Run)' "$log" || tail -n 40 "$log"
    cp "$log" "$root/build/stress-run$run.log"
    echo "Full output: build/stress-run$run.log"
  fi
  echo "Run $run wall time: ${wall} s"
  echo "Slowest $slowest entries of run $run:"
  grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log" |
    sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' |
    sort -rn | awk -v n="$slowest" 'NR <= n { printf "  %7.2f s  %s\n", $1, $2 }' || true
  summary+=("run $run: ${wall} s, $([ "$status" -eq 0 ] && echo passed || echo FAILED)")
done

stop_load
echo
echo "=== Summary ==="
printf '%s\n' "${summary[@]}"
exit "$failed"
