#!/usr/bin/env bash
# Start-up against two yardsticks built with the same flags: an empty Qt Widgets window
# (tools/empty_window) and the texts of the app's own first frame as plain labels (tools/text_floor,
# fed the list the app writes in a first start of its own). Starts the three in turn under the same
# conditions, each in a fresh private home, and prints the time from exec to the first complete
# frame (min and median), the app's ratios to both, the CPU time to that frame and the peak memory.
# The programs mark their first frame themselves when LARKSPAN_FIRST_FRAME_MARK is set (see
# runner/first_frame_marker.h); nothing is guessed from the outside.
#   scripts/startup-bench.sh [-n RUNS] [--build DIR] [--no-build] [--xvfb] [--display :N] [--dark]
#                            [--style STYLE] [--locale TAG] [--link URL] [--settle MS]
#     -n RUNS       rounds of starts (default 20); one more before them warms the caches
#     --xvfb        under a private Xvfb server instead of the offscreen platform
#     --display :N  the display number for that server (default: the first free from :90)
#     --dark        the app starts with a stored dark theme
#     --style STYLE the app starts with a stored UI style (adaptive or classic)
#     --locale TAG  the app starts with a stored language (a language tag: ar, ja, zh-Hant...)
#     --link URL    the app starts with a link, as a desktop hands it over
#     --settle MS   how long each program runs on after its first frame before its peak memory is
#                   read (default 1500)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
given=("$@")
runs=20
build="$root/build"
do_build=1
xvfb=0
dark=0
style=""
locale=""
display=""
link=""
settle=1500
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift ;;
    --build) build=$2; shift ;;
    --no-build) do_build=0 ;;
    --xvfb) xvfb=1 ;;
    --dark) dark=1 ;;
    --style) style=$2; shift ;;
    --locale) locale=$2; shift ;;
    --display) display=$2; shift ;;
    --link) link=$2; shift ;;
    --settle) settle=$2; shift ;;
    *) echo "usage: scripts/startup-bench.sh [-n RUNS] [--build DIR] [--no-build] [--xvfb] [--display :N] [--dark] [--style STYLE] [--locale TAG] [--link URL] [--settle MS]" >&2
       exit 2 ;;
  esac
  shift
done
case "$runs" in ''|*[!0-9]*) echo "startup-bench: -n wants a number" >&2; exit 2 ;; esac
case "$settle" in ''|*[!0-9]*) echo "startup-bench: --settle wants milliseconds" >&2; exit 2 ;; esac
[ "$runs" -ge 1 ] || { echo "startup-bench: -n wants at least 1" >&2; exit 2; }
case "$style" in ''|adaptive|classic) ;; *) echo "startup-bench: --style wants adaptive or classic" >&2; exit 2 ;; esac
case "$locale" in *[!A-Za-z0-9-]*) echo "startup-bench: --locale wants a language tag" >&2; exit 2 ;; esac
case "$display" in ''|:[0-9]*) ;; *) echo "startup-bench: --display wants :N" >&2; exit 2 ;; esac
case "${display#:}" in *[!0-9]*) echo "startup-bench: --display wants :N" >&2; exit 2 ;; esac
[ -z "$display" ] || [ "$xvfb" = 1 ] || { echo "startup-bench: --display goes with --xvfb" >&2; exit 2; }

# Every start talks to a private session bus of its own session, never the desktop's.
if [ -z "${LARKSPAN_BENCH_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
  LARKSPAN_BENCH_BUS=1 exec dbus-run-session -- "$0" "${given[@]}"
fi

if [ "$do_build" = 1 ]; then
  [ -f "$build/CMakeCache.txt" ] || { echo "startup-bench: no build in $build (configure it first)" >&2; exit 1; }
  cmake --build "$build" --target Larkspan empty_window text_floor >/dev/null
fi
app="$build/bin/Larkspan"
empty="$build/bin/empty_window"
floor="$build/bin/text_floor"
for program in "$app" "$empty" "$floor"; do
  [ -x "$program" ] || { echo "startup-bench: $program is missing" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/larkspan-startup.XXXXXX")
# A desktop session's runtime folder lives in memory (/run/user/UID): so does each start's here,
# where memory is at hand. On disk, the single-instance lock's sync would be counted as start-up.
runtime=$work
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  runtime=$(mktemp -d /dev/shm/larkspan-startup.XXXXXX)
fi
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
  [ "$runtime" = "$work" ] || rm -rf "$runtime"
}
trap cleanup EXIT

if [ "$xvfb" = 1 ]; then
  command -v Xvfb >/dev/null || { echo "startup-bench: Xvfb is not installed" >&2; exit 1; }
  if [ -n "$display" ]; then
    if [ -e "/tmp/.X11-unix/X${display#:}" ] || [ -e "/tmp/.X${display#:}-lock" ]; then
      echo "startup-bench: display $display is taken" >&2; exit 1
    fi
  else
    for n in $(seq 90 140); do
      if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
    done
    [ -n "$display" ] || { echo "startup-bench: no free X display" >&2; exit 1; }
  fi
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
  export DISPLAY="$display" QT_QPA_PLATFORM=xcb
else
  # The same screen as under Xvfb: the offscreen platform's own is smaller than the window, which
  # would then open smaller than it does on a desktop.
  printf '%s' '{"screens":[{"name":"bench","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}' \
    >"$work/screens.json"
  export QT_QPA_PLATFORM="offscreen:configfile=$work/screens.json"
fi
# Font caches are shared by every start, so that neither program pays for filling them.
mkdir -p "$work/cache"

# The app's stored preferences, as its settings would have written them.
preferences=()
[ "$dark" = 1 ] && preferences+=('"theme_mode": "dark"')
[ -n "$style" ] && preferences+=("\"ui_style\": \"$style\"")
[ -n "$locale" ] && preferences+=("\"app_locale\": \"$locale\"")
texts="$work/texts.jsonl"

# run_one NAME PROGRAM [ARGS...]: one start in a fresh home; appends "ms kib cpu_ms" to $work/NAME.
# The start named "list" writes the texts of the app's first frame to $texts.
run_one() {
  local name=$1; shift
  local home
  home=$(mktemp -d "$work/home.XXXXXX")
  local run
  run=$(mktemp -d "$runtime/run.XXXXXX")
  mkdir -p "$home/.config/larkspan"
  chmod 700 "$run"
  if [ "$1" = "$app" ] && [ "${#preferences[@]}" -gt 0 ]; then
    (IFS=,; printf '{%s}\n' "${preferences[*]}") >"$home/.config/larkspan/preferences.json"
  fi
  local listing=""
  [ "$name" = list ] && listing=$texts
  local status=0
  # The process's CPU clock runs on across exec, so the starting shell's own time is written just
  # before it and taken off the program's figure: the scheduler's count (which may not hold the
  # running slice yet) and the shell's own (to the millisecond); the larger is the closer.
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$run" LARKSPAN_FIRST_FRAME_MARK="$settle" \
    LARKSPAN_FIRST_FRAME_TEXTS="$listing" \
    timeout 60 bash -c 'read -r sched _ 2>/dev/null </proc/$BASHPID/schedstat || sched=0
      { echo "$sched"; times; } >"$1.cpu"; printf "%s\n" "${EPOCHREALTIME/[.,]/}" >"$1"; shift; exec "$@"' _ \
    "$home/start" "$@" >/dev/null 2>"$home/err" || status=$?
  local start shell frame rss cpu
  start=$(cat "$home/start" 2>/dev/null || true)
  # In microseconds; times gives "XmY.YYYs" for user and system.
  shell=$(awk 'function ms(t) { sub(/s$/, "", t); split(t, p, "m"); return (p[1] * 60 + p[2]) * 1000 }
               NR == 1 { sched = $1 / 1000 } NR == 2 { own = (ms($1) + ms($2)) * 1000 }
               END { printf "%d\n", (sched > own ? sched : own) }' "$home/start.cpu" 2>/dev/null || echo 0)
  frame=$(awk '$1 == "first-frame-ns" { print $2; exit }' "$home/err")
  rss=$(awk '$1 == "peak-rss-kib" { print $2; exit }' "$home/err")
  cpu=$(awk '$1 == "first-frame-cpu-us" { print $2; exit }' "$home/err")
  # A program built before the CPU mark existed reports none (-1: left out of the report).
  [ -n "$cpu" ] && cpu=$((cpu - ${shell:-0})) || cpu=-1000
  if [ "$status" != 0 ] || [ -z "$start" ] || [ -z "$frame" ] || [ -z "$rss" ]; then
    echo "startup-bench: $name did not report its first frame (exit $status):" >&2
    tail -5 "$home/err" >&2
    exit 1
  fi
  # start is in microseconds, the mark in nanoseconds.
  awk -v s="$start" -v f="$frame" -v r="$rss" -v c="$cpu" \
    'BEGIN { printf "%.3f %d %.3f\n", (f / 1000 - s) / 1000, r, c / 1000 }' >>"$work/$name"
  rm -rf "$home"
}

app_args=()
[ -n "$link" ] && app_args+=("$link")
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
# The texts the app's first frame shows under these conditions; the start also warms the caches.
run_one list "$app" "${app_args[@]}"
[ -s "$texts" ] || { echo "startup-bench: the app listed no texts of its first frame" >&2; exit 1; }
run_one warm "$empty"
run_one warm "$floor" "$texts"
run_one warm "$app" "${app_args[@]}"
rm -f "$work/warm" "$work/list"
for i in $(seq 1 "$runs"); do
  # Each round starts with another of the three, so that none always follows the same one.
  for k in 0 1 2; do
    case $(((i + k) % 3)) in
      0) run_one empty "$empty" ;;
      1) run_one floor "$floor" "$texts" ;;
      2) run_one app "$app" "${app_args[@]}" ;;
    esac
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

# summary NAME: "min median rss_median cpu_median" of its runs.
summary() {
  awk '{ t[NR] = $1; r[NR] = $2; c[NR] = $3 }
       function median(a, n,   i, j, x) {
         for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j > 0 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
         return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
       }
       END { m = median(t, NR); min = t[1]; printf "%.1f %.1f %.0f %.1f\n", min, m, median(r, NR), median(c, NR) }' "$work/$1"
}
read -r empty_min empty_median empty_rss empty_cpu < <(summary empty)
read -r floor_min floor_median floor_rss floor_cpu < <(summary floor)
read -r app_min app_median app_rss app_cpu < <(summary app)
platform=offscreen
[ "$xvfb" = 1 ] && platform=xvfb
[ "$xvfb" = 1 ] && platform="xvfb $display"
conditions="$platform, $runs rounds, settle $settle ms"
[ "$dark" = 1 ] && conditions="$conditions, stored dark theme"
[ -n "$style" ] && conditions="$conditions, stored $style style"
[ -n "$locale" ] && conditions="$conditions, stored locale $locale"
[ -n "$link" ] && conditions="$conditions, link $link"
echo "exec to first frame ($conditions; the text floor shows $(wc -l <"$texts") texts):"
awk -v em="$empty_min" -v ed="$empty_median" -v er="$empty_rss" -v ec="$empty_cpu" \
    -v fm="$floor_min" -v fd="$floor_median" -v fr="$floor_rss" -v fc="$floor_cpu" \
    -v am="$app_min" -v ad="$app_median" -v ar="$app_rss" -v ac="$app_cpu" 'BEGIN {
  printf "  %-13s min %7.1f ms  median %7.1f ms  peak RSS %6.1f MiB\n", "empty window", em, ed, er / 1024
  printf "  %-13s min %7.1f ms  median %7.1f ms  peak RSS %6.1f MiB\n", "text floor", fm, fd, fr / 1024
  printf "  %-13s min %7.1f ms  median %7.1f ms  peak RSS %6.1f MiB\n", "Larkspan", am, ad, ar / 1024
  printf "  ratio: %.2fx (median), %.2fx (min); peak RSS %+.1f MiB over the empty window\n",
         ad / ed, am / em, (ar - er) / 1024
  printf "  ratio to the text floor: %.2fx (median)\n", ad / fd
  printf "  ratio to the text floor (min): %.2fx; peak RSS %+.1f MiB over the text floor\n", am / fm, (ar - fr) / 1024
  if (ec > 0 && fc > 0 && ac > 0) {
    printf "  CPU to the first frame (median, the starting shell left out): empty window %.1f ms, text floor %.1f ms, Larkspan %.1f ms\n", ec, fc, ac
    printf "  CPU ratio: %.2fx to the empty window, %.2fx to the text floor\n", ac / ec, ac / fc
  } }'
