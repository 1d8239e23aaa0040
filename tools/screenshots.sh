#!/usr/bin/env bash
# A walk through every screen of the real app under Xvfb with a window manager, signed in against the
# loopback sample backend (tools/fake_backend_server): the shell, every sidebar entry and tab, pushed
# pages, sheets, dialogs and menus, the samples in the device preview and full screen, the onboarding's
# steps; in both UI styles, light and dark, wide and compact, and Arabic for the shell and one page of
# each feature. Every run gets its own home, keyring and session bus, so nothing of yours is touched.
#
#   tools/screenshots.sh OUTDIR [BUILD_DIR] [LOOKS]
#
# LOOKS picks looks by name (a grep pattern over "adaptive-light", "classic-dark-compact", "arabic",
# "adaptive-light-more" (the account and sales-alert screens), "loan-classic-dark" (the loan sample's
# sheets and back requests in the device preview), "classic-dark-signed-out",
# "start", ...); all of them when empty. Each picture is OUTDIR/<look>/<NN-screen>.png, and
# OUTDIR/<look>.png is a contact sheet of the look's pictures.
# Needs: apt-get install -y xvfb openbox x11-apps x11-xserver-utils imagemagick xdotool gnome-keyring
set -euo pipefail

out=${1:?usage: tools/screenshots.sh OUTDIR [BUILD_DIR] [LOOKS]}
build=${2:-$(lark dir 2>/dev/null || echo build)}
looks=${3:-}
build=$(cd "$build" && pwd)
app="$build/bin/Larkspan"
server="$build/bin/fake_backend_server"
[ -x "$app" ] || { echo "no $app: build first" >&2; exit 1; }
[ -x "$server" ] || { echo "no $server: build the fake_backend_server target" >&2; exit 1; }
for tool in Xvfb openbox import montage xdotool xdpyinfo gnome-keyring-daemon dbus-run-session; do
    command -v "$tool" >/dev/null || {
        echo "missing $tool (apt-get install -y xvfb openbox x11-apps x11-xserver-utils imagemagick xdotool gnome-keyring)" >&2
        exit 1
    }
done

# A private session bus for the keyring and the app; it goes when the walk ends.
if [ -z "${LARK_SHOTS_BUS:-}" ]; then
    LARK_SHOTS_BUS=1 exec dbus-run-session -- bash "$0" "$out" "$build" "$looks"
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
display=:$((90 + RANDOM % 400))
app_pid="" wm_pid="" x_pid="" server_pid="" keyring_pid=""
cleanup() {
    local pid
    for pid in "$app_pid" "$server_pid" "$keyring_pid" "$wm_pid" "$x_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for pid in "$app_pid" "$server_pid" "$keyring_pid" "$wm_pid" "$x_pid"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The backend on the port of the app's built-in address.
"$server" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q listening "$work/server.log" 2>/dev/null && break; sleep 0.1; done
grep -q listening "$work/server.log" || { echo "the fake backend did not start:" >&2; cat "$work/server.log" >&2; exit 1; }

# The cloud pages run the tests' stand-in CLI, never one installed on this machine.
fixtures=$(cd "$(dirname "$0")/../tests/fixtures/gcloud" && pwd)
gcloud_state="$work/gcloud"
mkdir -p "$gcloud_state"
printf 'sam@example.test\n' >"$gcloud_state/account"
printf 'pebble-notes-prod\n' >"$gcloud_state/project"
printf 'pebble-notes-prod\ntidepool-timer\n' >"$gcloud_state/projects"
cli_vars=(PATH="$fixtures/sdk/bin:/usr/bin:/bin" SHELL="$fixtures/login_shell" FAKE_LOGIN_PATH="$fixtures/sdk/bin"
          FAKE_GCLOUD_STATE="$gcloud_state")

# A light grey desktop, so a window edge that does not show is easy to see.
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
x_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 0.5
xsetroot -solid '#D8D8D8' 2>/dev/null || true

# --- one look: an app started with its preferences, a window of a size, and the pictures taken in it ---
look="" look_dir="" home="" win="" width=0 height=0 rtl=0 count=0

app_vars=()

# Each look gets its own keyring, so a sign-out or an account deletion in one look leaves the others
# signed in. The keyring holds the sample account's token once the app has moved it there from its
# preferences; only one keyring can own the bus name at a time, so the previous one goes first.
start_keyring() {
    local keyring_home="$home/keyring"
    mkdir -p "$keyring_home"
    printf 'larkspan-shots' | HOME=$keyring_home XDG_DATA_HOME=$keyring_home/.local/share \
        XDG_CONFIG_HOME=$keyring_home/.config XDG_RUNTIME_DIR=$keyring_home \
        gnome-keyring-daemon --foreground --unlock --components=secrets >"$home/keyring.log" 2>&1 &
    keyring_pid=$!
    for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' && break
        sleep 0.1
    done
}
stop_keyring() {
    [ -n "$keyring_pid" ] && kill "$keyring_pid" 2>/dev/null || true
    [ -n "$keyring_pid" ] && wait "$keyring_pid" 2>/dev/null || true
    keyring_pid=""
    for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' || break
        sleep 0.1
    done
}

# begin LOOK PREFS_JSON WIDTH HEIGHT: a fresh home, the app started and its window placed.
begin() {
    look=$1 width=$3 height=$4 count=0
    rtl=0
    case "$2" in *'"app_locale":"ar"'*) rtl=1 ;; esac
    look_dir="$out/$look"
    home="$work/$look"
    rm -rf "$look_dir" "$home"
    mkdir -p "$look_dir" "$home/.config/larkspan" "$home/.local/share" "$home/.cache" "$home/run"
    chmod 700 "$home/run"
    printf '%s\n' "$2" >"$home/.config/larkspan/preferences.json"
    start_keyring
    app_vars=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
              XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 "${cli_vars[@]}")
    env "${app_vars[@]}" "$app" >"$home/log.txt" 2>&1 &
    app_pid=$!
    win=""
    for _ in $(seq 400); do # up to 40 s: a loaded machine starts the app slowly
        win=$(xdotool search --pid "$app_pid" --onlyvisible 2>/dev/null | head -1 || true)
        [ -n "$win" ] && break
        sleep 0.1
    done
    if [ -z "$win" ]; then
        echo "$look: no window (see $home/log.txt)" >&2
        cat "$home/log.txt" >&2
        return 1
    fi
    xdotool windowsize "$win" "$width" "$height"
    xdotool windowmove "$win" 40 40
    sleep 2.5 # first frame, the account, the workspaces
    xdotool windowactivate --sync "$win" 2>/dev/null || true
}

finish() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null || true
    app_pid=""
    stop_keyring
    # What the app logged, beside its pictures.
    [ -f "$home/log.txt" ] && cp "$home/log.txt" "$look_dir/app-log.txt"
    if ls "$look_dir"/*.png >/dev/null 2>&1; then
        montage "$look_dir"/*.png -tile 4x -geometry 480x+6+6 -pointsize 14 -label '%t' "$out/$look.png" 2>/dev/null || true
    fi
    sleep 0.2
}

# snap NAME: the window and its margin, as OUTDIR/LOOK/NN-NAME.png.
snap() {
    count=$((count + 1))
    import -window root -crop "$((width + 80))x$((height + 80))+0+0" "$look_dir/$(printf '%02d' "$count")-$1.png"
}

# Window-relative points, mirrored in right-to-left looks; a negative X counts from the right edge.
at() {
    local x=$1 y=$2
    [ "$x" -lt 0 ] && x=$((width + x))
    [ "$rtl" = 1 ] && x=$((width - x))
    xdotool mousemove --window "$win" "$x" "$y"
}
click() { at "$1" "$2"; xdotool click 1; sleep "${3:-1}"; }
rclick() { at "$1" "$2"; xdotool click 3; sleep "${3:-0.8}"; }
# scroll X Y [N]: N wheel steps down, or up for a negative N.
scroll() {
    local n=${3:-5} button=5
    [ "$n" -lt 0 ] && n=$((-n)) button=4
    at "$1" "$2"
    xdotool click --repeat "$n" --delay 40 "$button"
    sleep 0.6
}
key() { xdotool key --window "$win" "$@"; sleep 0.8; }
type_text() { xdotool type --window "$win" --delay 40 "$1"; sleep 0.6; }
# A link handed to the running window by a second launch.
link() { env "${app_vars[@]}" "$app" "$1" >>"$home/link.txt" 2>&1 || true; sleep 1.5; }
back() { key Escape; }

# --- the screens, by layout ---
# The desktop sidebar layout (720 × 480 and larger). Points are the window's, for a 1280 × 820 window.
nav() { click 120 "$1" "${2:-1.5}"; }
nav_home=205 nav_components=247 nav_store=289 nav_settings=331 nav_skills=409 nav_fitness=451 nav_aso=493 nav_alerts=571 nav_terminal=613

wide_walk() {
    local style=$1
    snap home
    scroll 780 500 6; snap home-scrolled
    nav $nav_home
    key ctrl+k; type_text pay; sleep 0.5; snap search-typed
    key Down; snap search-keyboard
    key Escape; key ctrl+backslash; snap sidebar-closed
    key ctrl+backslash; sleep 0.5
    at -34 25; sleep 1.2; snap bell-hover
    click -34 25 1.5; snap inbox
    click 1086 213 1.5; snap inbox-test-details-sheet
    back
    click 476 152 1.5; snap inbox-sales
    click 800 332 2; snap notification-detail
    scroll 780 500 10; snap notification-detail-scrolled
    back; back

    nav $nav_components 1.5; snap components
    click 780 160 1.5; snap component-page
    back
    nav $nav_store 2; snap store
    scroll 780 500 8; snap store-scrolled
    nav $nav_store 1
    if [ "$style" = adaptive ]; then click 620 433 3; else click 610 433 3; fi
    snap device-preview
    click 702 25 2; snap device-preview-ipad
    click 780 25 2; snap device-preview-desktop
    click 629 25 1; click -58 25 1.5; snap device-preview-brightness
    click 100 25 1.5
    nav $nav_store 1
    if [ "$style" = adaptive ]; then click 790 433 3; else click 790 433 3; fi
    snap design-system
    scroll 780 500 8; snap design-system-scrolled
    click 100 25 1.5

    nav $nav_settings; scroll 780 400 -20; snap settings
    scroll 780 500 6; snap settings-middle
    scroll 780 500 10; snap settings-end
    nav $nav_settings; scroll 780 400 -20
    click 780 626 1.5; snap settings-language
    back
    click 780 696 1.5; snap settings-app-icon
    back

    nav $nav_skills; snap skills
    click 640 453 1.5; snap skill-page
    back
    nav $nav_fitness 2; snap fitness-welcome
    local step
    click 640 688 1.5; snap fitness-step-2
    # Each step: its first choice, then Continue.
    for step in 3 4 5 6 7 8 9 10 11 12; do
        click 636 348 0.6; click 636 718 1.5; snap "fitness-step-$step"
    done
    click 100 25 1.5 # its close button
    nav $nav_aso; snap aso-verify
    nav $nav_alerts 2.5; snap workspaces
    click 780 458 2.5; snap workspace
    click -34 22 1; snap workspace-menu
    key Escape
    scroll 780 500 8; snap workspace-scrolled
    back
    nav $nav_terminal 3; snap terminal
    type_text 'gcloud con'; key Tab; snap terminal-completion
    key Escape; snap terminal-completion-closed
    back

    # Catalog pages, by link.
    local item
    for item in revenuecat-paywall ai-chat onboarding mrr-line-chart fitness-onboarding-flow; do
        link "larkspan://home/?item=$item"; sleep 1; snap "catalog-$item"
        back
    done
}

# The compact layout (a tab bar), in a 600 × 800 window.
compact_walk() {
    snap home
    scroll 300 500 6; snap home-scrolled
    click 180 760 1.5; snap components
    click 300 760 1.5; snap store
    click 335 485 3; snap full-screen-preview
    back
    click 420 760 1.5; snap settings
    scroll 300 500 8; snap settings-scrolled
    click 540 760 1.5; snap search
    type_text pay; snap search-typed
    click 60 760 1.5
    click -34 22 1.5; snap inbox
    click 300 300 2; snap notification-detail
    back; back
    link "larkspan://home/?item=revenuecat-paywall"; sleep 1; snap catalog-detail
    back
}

# Arabic: the shell and one page of each feature.
arabic_walk() {
    snap home
    nav $nav_store 2; snap store
    nav $nav_settings; snap settings
    click 780 505 1.5; snap settings-language
    back
    nav $nav_skills; snap skills
    nav $nav_fitness 2; snap fitness
    click 100 25 1.5
    nav $nav_aso; snap aso-verify
    nav $nav_alerts 2.5; snap workspaces
    click 780 458 2.5; snap workspace
    back
    nav $nav_terminal 2; snap terminal
    back
    click -34 25 1.5; snap inbox
    back
    link "larkspan://home/?item=revenuecat-paywall"; sleep 1; snap catalog-detail
    back
}

# The account and sales-alert screens, each look in its own keyring: workspaces, a workspace's
# paired devices and webhook setup, the QR scanner, Settings → Transactions, then sign-out and delete.
more_wide_walk() {
    local style=$1 leave=$2 transactions_row=640 scan_row=704
    [ "$style" = classic ] && transactions_row=675 scan_row=747 # its rows are taller
    nav $nav_settings; scroll 780 400 -20; snap settings-account
    scroll 780 500 9; snap settings-notifications
    click 780 $transactions_row 2.5; snap transactions-pick
    click 780 665 2.5; snap transactions
    scroll 780 500 10; snap transactions-scrolled
    back
    nav $nav_settings; scroll 780 400 -20; scroll 780 500 9
    click 780 $scan_row 2; snap pair-scan
    back
    link "larkspan://app/pair?t=pair_sample"; sleep 1; snap pair-confirm
    click 750 494 2; snap pair-done
    back
    nav $nav_alerts 2.5; snap workspaces
    click 780 458 2.5; snap workspace
    click 780 600 2; snap webhook-add
    back; back
    click 780 322 2; snap setup
    local step
    for step in 2 3 4; do
        click 600 772 2; snap "setup-step-$step"
    done
    back; back

    nav $nav_settings; scroll 780 400 -20
    click 780 267 1.5; snap delete-confirm
    if [ "$leave" = delete ]; then
        key Tab; key Return; sleep 1; snap account-deleted
    else
        key Escape; click 780 211 2; snap signed-out
    fi
    click 780 146 2; snap sign-in
    back
}

# The loan sample in the device preview (1280 x 820): its settings tab, the Pro sheet, the sheet across
# the preview's brightness button, Escape closing the sheet and then a pushed page before the preview.
# phone X Y: a point of the previewed phone's screen (393 x 852, shown at 0.8045 from 479, 91); the
# sample reads left to right in every language, so it is never mirrored.
phone() {
    xdotool mousemove --window "$win" "$(awk -v x="$1" 'BEGIN { printf "%d", 479 + x * 0.8045 }')" \
        "$(awk -v y="$2" 'BEGIN { printf "%d", 91 + y * 0.8045 }')"
    xdotool click 1; sleep "${3:-1.5}"
}
loan_walk() {
    nav $nav_store 2; scroll 780 400 -20
    click 620 433 3; snap loan-calculator
    phone 336 786; snap loan-settings
    phone 200 530; snap loan-pro-sheet
    click -58 25 1.5; snap loan-pro-sheet-brightness
    key Escape; sleep 0.6; snap loan-sheet-closed-by-escape
    phone 200 594; snap loan-design-page
    key Escape; sleep 0.6; snap loan-back-to-settings
    key Escape; sleep 0.6; snap loan-preview-closed
}

# Signed out: the sign-in screen from Settings and from the workspaces page.
signed_out_walk() {
    nav $nav_alerts 2.5; snap workspaces
    back
    nav $nav_settings; scroll 780 400 -20; snap settings
    click 780 146 2; snap sign-in
    click 768 478 1; snap sign-up
    click 768 478 1; click 768 285 0.5
    type_text sam@example.test; key Tab; type_text sample-password; snap sign-in-typed
    key Return; sleep 2; snap signed-in
}

# The same in the compact layout, its settings tab scrolled to the sales-alert rows.
more_compact_walk() {
    local leave=$1
    click 420 760 1.5; snap settings
    scroll 300 400 9; snap settings-notifications
    click 300 639 2.5; snap transactions-pick
    click 300 646 2.5; snap transactions
    back
    click 420 760 1.5; scroll 300 400 -20; scroll 300 400 9
    click 300 563 2.5; snap workspaces
    back
    click 300 711 2; snap pair-scan
    back
    link "larkspan://app/pair?t=pair_sample"; sleep 1; snap pair-confirm
    key Escape
    click 420 760 1.5; scroll 300 400 -20
    click 300 265 1.5; snap delete-confirm
    if [ "$leave" = delete ]; then
        key Tab; key Return; sleep 1; snap account-deleted
    else
        key Escape; click 300 206 2; snap signed-out
    fi
    click 300 150 2; snap sign-in
    back
}

prefs() { # STYLE THEME LOCALE [EXTRA]
    printf '{"ui_style":"%s","theme_mode":"%s","app_locale":"%s","show_components_tab":true,"ls_auth_token":"tok-sample-account"%s}' \
        "$1" "$2" "$3" "${4:-}"
}
wanted() { [ -z "$looks" ] || grep -q -- "$looks" <<<"$1"; }

for style in adaptive classic; do
    for theme in light dark; do
        if wanted "$style-$theme"; then
            begin "$style-$theme" "$(prefs $style $theme en)" 1280 820 && wide_walk $style
            finish
        fi
        if wanted "$style-$theme-compact"; then
            begin "$style-$theme-compact" "$(prefs $style $theme en)" 600 800 && compact_walk
            finish
        fi
    done
done
for name in adaptive-light classic-dark; do
    style=${name%-*} theme=${name#*-}
    # One look ends with a sign-out, the other with the account deleted.
    leave=sign-out
    [ "$style" = classic ] && leave=delete
    if wanted "$name-more"; then
        begin "$name-more" "$(prefs $style $theme en)" 1280 820 && more_wide_walk $style "$leave"
        finish
    fi
    if [ "$name" = adaptive-light ] && wanted "$name-compact-more"; then
        begin "$name-compact-more" "$(prefs $style $theme en)" 600 800 && more_compact_walk "$leave"
        finish
    fi
    if wanted "$name-signed-out"; then
        begin "$name-signed-out" "$(prefs $style $theme en | sed 's/,"ls_auth_token":"[^"]*"//')" 1280 820 && signed_out_walk
        finish
    fi
done
for name in adaptive-light adaptive-dark classic-light classic-dark; do
    style=${name%-*} theme=${name#*-}
    if wanted "loan-$name"; then
        begin "loan-$name" "$(prefs $style $theme en)" 1280 820 && loan_walk
        finish
    fi
done
if wanted loan-arabic; then
    begin loan-arabic "$(prefs adaptive light ar)" 1280 820 && loan_walk
    finish
fi
if wanted arabic; then
    begin arabic-light "$(prefs adaptive light ar)" 1280 820 && arabic_walk
    finish
    begin arabic-classic-dark "$(prefs classic dark ar)" 1280 820 && arabic_walk
    finish
    begin arabic-compact "$(prefs adaptive light ar)" 600 800 && compact_walk
    finish
fi
if wanted start; then
    # The first frames, for the start colour.
    begin start-dark "$(prefs adaptive dark en)" 1280 820 && snap settled
    finish
fi
echo "pictures in $out"
