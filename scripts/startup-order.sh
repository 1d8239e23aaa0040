#!/usr/bin/env bash
# Writes app/startup_order.txt: the functions of the App library that a start runs, up to its first
# frame and through the deferred start, as callgrind sees them. The linker puts them together at the
# head of App's code (see app/CMakeLists.txt), so a start faults in far fewer of its pages. Names
# that no longer exist are skipped by the linker; rerun after larger changes to what a start does.
#   scripts/startup-order.sh [--build DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
given=("$@")
build="$root/build"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift ;;
    *) echo "usage: scripts/startup-order.sh [--build DIR]" >&2; exit 2 ;;
  esac
  shift
done
command -v valgrind >/dev/null || { echo "startup-order: valgrind is not installed" >&2; exit 1; }
# A private session bus, as the start-up benchmark uses.
if [ -z "${LARKSPAN_ORDER_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
  LARKSPAN_ORDER_BUS=1 exec dbus-run-session -- "$0" "${given[@]}"
fi
app="$build/bin/Larkspan"
[ -x "$app" ] || { echo "startup-order: $app is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/larkspan-order.XXXXXX")
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home/.config/larkspan" "$home/run" "$work/cache"
chmod 700 "$home/run"
# The first-frame mark ends the program a while after its first frame: the benchmark's 1.5 s, as long
# again as callgrind slows the program down, so that the deferred start runs through as it does there.
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$work/cache" \
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen LARKSPAN_FIRST_FRAME_MARK=15000 \
  timeout 300 valgrind --tool=callgrind --demangle=no --compress-strings=no --compress-pos=no \
  --callgrind-out-file="$work/callgrind.out" "$app" >"$work/log" 2>&1 || {
  echo "startup-order: the start under callgrind failed:" >&2; tail -5 "$work/log" >&2; exit 1; }
grep -q '^first-frame-ns ' "$work/log" || { echo "startup-order: no first frame under callgrind" >&2; exit 1; }
# Functions whose object is App; sorted, so that a rerun changes only what changed.
awk '/^ob=/ { app = ($0 ~ /\/libApp\.so$/) } /^fn=/ && app { print substr($0, 4) }' "$work/callgrind.out" |
  grep -E '^[A-Za-z_]' | LC_ALL=C sort -u >"$root/app/startup_order.txt"
echo "startup-order: $(wc -l <"$root/app/startup_order.txt") functions in app/startup_order.txt"
