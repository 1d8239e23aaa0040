#!/usr/bin/env bash
# Screenshots of the real app under Xvfb with a window manager: both UI styles, both brightnesses,
# Arabic, Japanese and a 600-wide window. Every run gets its own home, so nothing of yours is touched.
#
#   tools/screenshots.sh OUTDIR [BUILD_DIR]
#
# Needs: apt-get install -y xvfb openbox x11-apps x11-xserver-utils imagemagick xdotool
# Each picture is OUTDIR/<name>.png; a few also show a step (search typed, sidebar closed, maximised).
set -euo pipefail

out=${1:?usage: tools/screenshots.sh OUTDIR [BUILD_DIR]}
build=${2:-$(lark dir 2>/dev/null || echo build)}
app="$build/bin/Larkspan"
[ -x "$app" ] || { echo "no $app: build first" >&2; exit 1; }
for tool in Xvfb openbox import xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install -y xvfb openbox x11-apps x11-xserver-utils imagemagick xdotool)" >&2; exit 1; }
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

display=:$((90 + RANDOM % 400))
work=$(mktemp -d)
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A light grey desktop, so a window edge that does not show is easy to see.
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
x_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 0.5
xsetroot -solid '#D8D8D8' 2>/dev/null || true

# shot NAME PREFS_JSON WIDTH HEIGHT [STEP]
# STEP: search (types "pay"), closed (hides the sidebar), maximised (double-click on the toolbar),
#       restored (maximised, then double-click again), start (the first frames, for the start colour).
shot() {
    local name=$1 prefs=$2 width=$3 height=$4 step=${5:-}
    local home="$work/$name"
    mkdir -p "$home/.config/larkspan" "$home/.local/share" "$home/.cache"
    printf '%s\n' "$prefs" >"$home/.config/larkspan/preferences.json"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
        XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 "$app" >"$home/log.txt" 2>&1 &
    app_pid=$!
    local win=""
    for _ in $(seq 400); do  # up to 40 s: a loaded machine starts the app slowly
        win=$(xdotool search --pid "$app_pid" --onlyvisible 2>/dev/null | head -1 || true)
        [ -n "$win" ] && break
        sleep 0.1
    done
    if [ -z "$win" ]; then
        echo "$name: no window (see $home/log.txt)" >&2
        cat "$home/log.txt" >&2
        kill "$app_pid" 2>/dev/null || true
        return 1
    fi
    if [ "$step" = start ]; then
        import -window root "$out/$name.png"
        sleep 1.5
        import -window root "$out/$name-settled.png"
    else
        xdotool windowsize "$win" "$width" "$height"
        xdotool windowmove "$win" 40 40
        sleep 1.5
        case "$step" in
        search)
            xdotool windowactivate --sync "$win" 2>/dev/null || true
            xdotool key --window "$win" ctrl+k
            sleep 0.3
            xdotool type --window "$win" --delay 60 pay
            sleep 0.8
            ;;
        closed)
            xdotool windowactivate --sync "$win" 2>/dev/null || true
            xdotool key --window "$win" ctrl+backslash
            sleep 0.8
            ;;
        maximised | restored)
            # A double-click on the toolbar's title, a little right of the middle of the window.
            xdotool mousemove --window "$win" $((width / 2 + 60)) 26 click --repeat 2 --delay 80 1
            sleep 1
            if [ "$step" = restored ]; then
                import -window root "$out/$name-maximised.png"
                xdotool mousemove 800 26 click --repeat 2 --delay 80 1
                sleep 1
            fi
            ;;
        esac
        import -window root -crop "$((width + 80))x$((height + 80))+0+0" "$out/$name.png"
    fi
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    sleep 0.2
}

adaptive_light='{"theme_mode":"light","ui_style":"adaptive","app_locale":"en"}'
adaptive_dark='{"theme_mode":"dark","ui_style":"adaptive","app_locale":"en"}'
classic_light='{"theme_mode":"light","ui_style":"classic","app_locale":"en"}'
classic_dark='{"theme_mode":"dark","ui_style":"classic","app_locale":"en"}'

shot adaptive-light "$adaptive_light" 1280 820
shot adaptive-dark "$adaptive_dark" 1280 820
shot classic-light "$classic_light" 1280 820
shot classic-dark "$classic_dark" 1280 820
shot adaptive-light-search "$adaptive_light" 1280 820 search
shot adaptive-dark-search "$adaptive_dark" 1280 820 search
shot adaptive-dark-closed "$adaptive_dark" 1280 820 closed
shot classic-light-closed "$classic_light" 1280 820 closed
shot arabic-light '{"theme_mode":"light","ui_style":"adaptive","app_locale":"ar"}' 1280 820
shot arabic-dark-closed '{"theme_mode":"dark","ui_style":"adaptive","app_locale":"ar"}' 1280 820 closed
shot japanese-light '{"theme_mode":"light","ui_style":"adaptive","app_locale":"ja"}' 1280 820
shot compact-adaptive-light "$adaptive_light" 600 800
shot compact-adaptive-dark "$adaptive_dark" 600 800
shot compact-classic-light "$classic_light" 600 800
shot compact-classic-dark "$classic_dark" 600 800
shot compact-arabic '{"theme_mode":"light","ui_style":"adaptive","app_locale":"ar"}' 600 800
shot compact-classic-arabic '{"theme_mode":"dark","ui_style":"classic","app_locale":"ar"}' 600 800
shot window-restored "$adaptive_light" 1100 720 restored
shot start-dark "$adaptive_dark" 1280 820 start
echo "pictures in $out"
