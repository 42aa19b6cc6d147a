# shellcheck shell=bash
# Sourced by the Wayland end-to-end tests: a private headless sway, the
# calculator on it natively, a terminal to hold the focus, the input
# client, pictures with grim, and clean-up of everything started here (by
# pid). sway refuses to run as root: run as root, the tests run sway and
# every client as the unprivileged user 65534, in folders that user owns.
set -euo pipefail
# shellcheck source=scripts/session_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/session_lib.sh"

TABULON=${1:?usage: test.sh TABULON ARTIFACTS WL_INPUT}
ARTIFACTS=${2:?usage: test.sh TABULON ARTIFACTS WL_INPUT}
WL_INPUT=${3:?usage: test.sh TABULON ARTIFACTS WL_INPUT}
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d)
chmod 755 "$WORK"
DATA="$WORK/data"
RUNTIME="$WORK/runtime"
mkdir -p "$DATA" "$WORK/home" "$WORK/out"
mkdir -m 700 "$RUNTIME"
AS_USER=()
if [[ $(id -u) -eq 0 ]]; then
    AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    chown 65534:65534 "$DATA" "$WORK/home" "$WORK/out" "$RUNTIME"
fi
# The window's app_id: the name of its desktop entry.
APP=org.tabulon.Tabulon
OUTPUT_W=1024
OUTPUT_H=768
# shellcheck disable=SC2034 # for the tests that source this
BACKGROUND="51,102,153" # the output's background, #336699
SWAY_PID=""
APP_PID=""
TERM_PID=""
INPUT_PID=""
PIDS=()

cleanup() {
    if [[ -n "$INPUT_PID" ]]; then
        exec {INPUT_IN}>&- 2>/dev/null || true
    fi
    stop_pids "$APP_PID" "$TERM_PID" "$INPUT_PID" "${PIDS[@]}" "$SWAY_PID"
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -n "$SWAY_PID" ]]; then
        echo "--- sway's tree:" >&2
        tree | jq -c '[.. | objects | select(.type? == "con" or .type? == "floating_con")
                      | {app_id, name, focused, visible, rect}]' >&2 || true
    fi
    [[ -f "$WORK/tabulon.log" ]] && { echo "--- tabulon:" >&2; cat "$WORK/tabulon.log" >&2; }
    exit 1
}

# A command as the session's user, in its environment.
as_user() {
    "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$RUNTIME" \
        WAYLAND_DISPLAY="${WAYLAND_DISPLAY:-}" SWAYSOCK="${SWAYSOCK:-}" \
        DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-}" \
        LSAN_OPTIONS="${LSAN_OPTIONS:-}" ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$@"
}

tree() { as_user swaymsg -t get_tree; }

# The tree's nodes of an app_id, one JSON object a line.
nodes() { # APP_ID
    tree | jq -c --arg id "$1" '.. | objects | select(.app_id? == $id)'
}

# True when a window of the app_id is on the screen (and focused).
shown() { [[ "$(nodes "$1" | jq -s 'map(select(.visible)) | length')" -ge 1 ]]; }
gone() { [[ "$(nodes "$1" | jq -s 'length')" -eq 0 ]]; }
focused() { [[ "$(nodes "$1" | jq -s 'map(select(.focused)) | length')" -ge 1 ]]; }
# "x y width height" of the app_id's window on the output.
rect_of() { nodes "$1" | head -n1 | jq -r '.rect | "\(.x) \(.y) \(.width) \(.height)"'; }

# sway's extra configuration lines: set before start_sway.
SWAY_EXTRA=""

# A session bus of the session's own, for the tray: set before start_sway.
start_session_bus() {
    "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$RUNTIME" \
        dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >"$WORK/bus.log" 2>&1 &
    PIDS+=("$!")
    poll 10 test -s "$WORK/bus" || fail "no session bus: $(cat "$WORK/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus")
}

# The calculator's item on the tray host's watcher: sets TRAY_SERVICE and
# TRAY_PATH once the item has registered.
tray_items() {
    as_user gdbus call --session --dest org.kde.StatusNotifierWatcher \
        --object-path /StatusNotifierWatcher --method org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null
}
tray_registered() { [[ "$(tray_items)" == *StatusNotifierItem* ]]; }
find_tray_item() {
    poll 20 tray_registered || fail "no tray item registered: $(tray_items)"
    local item
    item=$(tray_items | grep -o "'[^']*'" | head -n1 | tr -d "'")
    TRAY_SERVICE=${item%%/*}
    TRAY_PATH=/${item#*/}
    [[ "$TRAY_PATH" == /* && "$TRAY_PATH" != / ]] || TRAY_PATH=/StatusNotifierItem
    echo "tray item: $TRAY_SERVICE $TRAY_PATH"
}

# The item's menu, as the host reads it over dbusmenu to draw it: Restore
# and Exit.
check_tray_menu_layout() {
    local menu layout
    menu=$(as_user gdbus call --session --dest "$TRAY_SERVICE" --object-path "$TRAY_PATH" \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu |
        grep -o "'/[^']*'" | tr -d "'")
    [[ -n "$menu" && "$menu" != / ]] || fail "the tray item has no menu"
    layout=$(as_user gdbus call --session --dest "$TRAY_SERVICE" --object-path "$menu" \
        --method com.canonical.dbusmenu.GetLayout 0 '@i -1' '@as []')
    [[ "$layout" == *"'Restore'"* && "$layout" == *"'Exit'"* ]] || fail "the menu holds: $layout"
    echo "the item's menu for the host: Restore, Exit"
}

# sway answers on its socket.
sway_up() {
    local s
    s=$(find "$RUNTIME" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n1)
    [[ -n "$s" && -S "$RUNTIME/wayland-1" ]] || return 1
    SWAYSOCK=$s WAYLAND_DISPLAY=wayland-1 as_user swaymsg -t get_outputs >/dev/null 2>&1
}

start_sway() {
    cat >"$WORK/sway.conf" <<EOF
output HEADLESS-1 resolution ${OUTPUT_W}x${OUTPUT_H} position 0 0 bg #336699 solid_color
default_border none
default_floating_border none
focus_follows_mouse no
focus_on_window_activation focus
# Natively only: an X server of its own would take a display number that
# another test's Xvfb may be choosing at the same moment.
xwayland disable
for_window [app_id="$APP"] floating enable
$SWAY_EXTRA
EOF
    "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$RUNTIME" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-}" \
        sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
    SWAY_PID=$!
    poll 20 sway_up || fail "sway did not start: $(cat "$WORK/sway.log")"
    export SWAYSOCK WAYLAND_DISPLAY=wayland-1
    SWAYSOCK=$(find "$RUNTIME" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n1)
    # The input client answers each command once sway has it.
    coproc INPUT { as_user "$WL_INPUT" "$OUTPUT_W" "$OUTPUT_H" 2>"$WORK/input.log"; }
    INPUT_IN=${INPUT[1]}
    INPUT_OUT=${INPUT[0]}
    local ready=""
    IFS= read -r -t 10 ready <&"$INPUT_OUT" || true
    [[ "$ready" == ready ]] || fail "the input client did not start: $(cat "$WORK/input.log")"
}

# One command of the input client; returns once sway has taken it.
input() { # COMMAND...
    local answer=""
    echo "$*" >&"$INPUT_IN"
    IFS= read -r -t 10 answer <&"$INPUT_OUT" || true
    [[ "$answer" == ok ]] || fail "input '$*': ${answer:-no answer} $(cat "$WORK/input.log")"
}

# A new activation token, as a launcher makes one for what it starts.
new_token() {
    local answer=""
    echo token >&"$INPUT_IN"
    IFS= read -r -t 10 answer <&"$INPUT_OUT" || true
    [[ "$answer" == "token "* ]] || fail "no activation token: ${answer:-no answer}"
    echo "${answer#token }"
}

# A native terminal that takes the focus; app_id "focusholder".
start_terminal() {
    as_user foot --app-id focusholder sh -c 'while :; do read -r _ || exit 0; done' \
        >"$WORK/foot.log" 2>&1 &
    TERM_PID=$!
    poll 20 shown focusholder || fail "the terminal did not show: $(cat "$WORK/foot.log")"
}

focus_terminal() {
    as_user swaymsg '[app_id="focusholder"] focus' >/dev/null
    poll 5 focused focusholder || fail "the terminal does not take the focus"
}

# The calculator natively, on the session's data folder; waits for its
# window. TABULON_ENV goes to its environment.
TABULON_ENV=()
start_tabulon() {
    as_user env QT_QPA_PLATFORM=wayland QT_STYLE_OVERRIDE=Fusion "${TABULON_ENV[@]}" \
        TABULON_WINDOW_MODULE="${TABULON_WINDOW_MODULE:-}" \
        "$TABULON" --data-dir "$DATA" >"$WORK/tabulon.log" 2>&1 &
    APP_PID=$!
    poll 30 shown "$APP" || fail "no window"
}

# A picture of the whole output, copied out for the artifacts.
screenshot() { # NAME
    as_user grim "$WORK/out/$1.png"
    cp "$WORK/out/$1.png" "$ARTIFACTS/wayland_$1.png"
    echo "screenshot: $ARTIFACTS/wayland_$1.png"
}

# "r,g,b" of the pixel at x, y of a picture.
pixel() { # FILE X Y
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# The process ended by itself with status 0.
wait_exit() { # PID WHAT LOG
    local pid=$1
    poll 10 ended "$pid" || fail "$2 did not end: $(cat "$3")"
    wait "$pid" || fail "$2 exited with $?: $(cat "$3")"
}
