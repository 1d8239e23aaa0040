#!/usr/bin/env bash
# Writes app/startup_order.txt: the functions of the App library that a start runs, up to its first
# frame and through the deferred start, as callgrind sees them: the default start's, then those that
# an Arabic and a dark classic start run besides. The linker puts them together at the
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
mkdir -p "$work/cache"

# start NAME PREFERENCES: one start under callgrind in a fresh home with those stored preferences;
# writes the sorted functions of App that it ran to $work/NAME.
start() {
  local name=$1 preferences=$2
  local home="$work/home-$name"
  mkdir -p "$home/.config/larkspan" "$home/run"
  chmod 700 "$home/run"
  [ -n "$preferences" ] && printf '%s\n' "$preferences" >"$home/.config/larkspan/preferences.json"
  # The first-frame mark ends the program a while after its first frame: the benchmark's 1.5 s, as long
  # again as callgrind slows the program down, so that the deferred start runs through as it does there.
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$work/cache" \
    XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen LARKSPAN_FIRST_FRAME_MARK=15000 \
    timeout 300 valgrind --tool=callgrind --demangle=no --compress-strings=no --compress-pos=no \
    --callgrind-out-file="$work/callgrind-$name.out" "$app" >"$work/log-$name" 2>&1 || {
    echo "startup-order: the $name start under callgrind failed:" >&2; tail -5 "$work/log-$name" >&2; exit 1; }
  grep -q '^first-frame-ns ' "$work/log-$name" || { echo "startup-order: no first frame in the $name start under callgrind" >&2; exit 1; }
  # Functions whose object is App; sorted, so that a rerun changes only what changed.
  awk '/^ob=/ { app = ($0 ~ /\/libApp\.so$/) } /^fn=/ && app { print substr($0, 4) }' "$work/callgrind-$name.out" |
    grep -E '^[A-Za-z_]' | LC_ALL=C sort -u >"$work/$name"
}

# The default start first, then what the other stored looks run besides: each start's code then lies
# together, the default's at the head.
start default ''
start arabic '{"app_locale": "ar"}'
start classic-dark '{"theme_mode": "dark", "ui_style": "classic"}'
{
  cat "$work/default"
  LC_ALL=C sort -u "$work/arabic" "$work/classic-dark" | LC_ALL=C comm -23 - "$work/default"
} >"$root/app/startup_order.txt"
echo "startup-order: $(wc -l <"$root/app/startup_order.txt") functions in app/startup_order.txt"
