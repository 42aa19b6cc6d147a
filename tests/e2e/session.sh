# Sourced by the end-to-end tests: a private X server with a window
# manager, the calculator on a temporary data folder, and clean-up of
# everything started here (by pid).
set -euo pipefail

TABULON=${1:?usage: test.sh TABULON ARTIFACTS}
ARTIFACTS=${2:?usage: test.sh TABULON ARTIFACTS}
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d)
DATA="$WORK/data"
mkdir -p "$DATA"
XVFB_PID=""
WM_PID=""
APP_PID=""

cleanup() {
    for pid in "$APP_PID" "$WM_PID" "$XVFB_PID"; do
        if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Calls CMD until it succeeds, for up to SECONDS (whole); false when it
# never did.
poll() { # SECONDS CMD...
    local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
    shift
    until "$@"; do
        ((${EPOCHREALTIME/./} < deadline)) || return 1
        sleep 0.02
    done
}

# The calculator waits for events: its main thread sleeps in poll and its
# sockets hold nothing unread at either end.
app_idle() {
    [[ "$(cat "/proc/$APP_PID/wchan" 2>/dev/null)" == do_sys_poll ]] || return 1
    local inodes
    inodes=$(find "/proc/$APP_PID/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n')
    [[ -n "$inodes" ]] || return 1
    ss -xH | awk -v list="$inodes" '
        BEGIN { n = split(list, a, "\n"); for (i = 1; i <= n; i++) mine[a[i]] = 1 }
        ($6 in mine || $8 in mine) && ($3 != 0 || $4 != 0) { busy = 1 }
        END { exit busy }'
}

idle_twice() { app_idle && sleep 0.02 && app_idle; }

# Waits until the calculator has handled what was sent to it: an X round
# trip first, so that the server has passed on the input xdotool sent,
# then two idle looks in a row.
wait_idle() {
    xdotool getmouselocation >/dev/null
    poll 10 idle_twice || fail "tabulon did not settle"
}

start_x() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    poll 10 test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # NO_WM=1: a bare X server, where no window manager hands out the focus.
    [[ -n "${NO_WM:-}" ]] && return
    openbox >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    # openbox is up once it owns the window manager selection
    wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    poll 10 wm_up || fail "openbox did not start: $(cat "$WORK/openbox.log")"
}

# Starts the calculator and waits for its window; sets WID.
start_tabulon() {
    # Fusion's own palette, so that the system colours are known values.
    QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion "$TABULON" --data-dir "$DATA" >"$WORK/tabulon.log" 2>&1 &
    APP_PID=$!
    WID=$(timeout 30 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1) ||
        fail "no window: $(cat "$WORK/tabulon.log")"
    if [[ -z "${NO_WM:-}" ]]; then
        xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
    fi
    wait_idle
}

screenshot() {
    import -window "$WID" "$ARTIFACTS/$1.png"
    echo "screenshot: $ARTIFACTS/$1.png"
}

# A normal close request through the window manager, then the process ends.
close_tabulon() {
    xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+F4
    app_gone() { ! kill -0 "$APP_PID" 2>/dev/null; }
    poll 10 app_gone || fail "the window did not close on Alt+F4"
    wait "$APP_PID" || fail "tabulon exited with $?: $(cat "$WORK/tabulon.log")"
    APP_PID=""
}

# The autosaved tape: the five intro lines, then the given lines, each
# ended by CR LF.
check_autosave() {
    local file="$DATA/autosave.tbn"
    [[ -f "$file" ]] || fail "no autosave.tbn"
    local count
    count=$(grep -c $'\r$' "$file" || true)
    [[ "$count" -eq $((5 + $#)) ]] || fail "autosave.tbn has $count CR LF lines: $(od -c "$file" | head)"
    [[ "$(wc -l <"$file")" -eq $((5 + $#)) ]] || fail "autosave.tbn has lines without CR LF"
    local underscores="_______________________"
    [[ "$(sed -n 1p "$file")" == "$underscores"$'\r' ]] || fail "intro line 1: $(sed -n 1p "$file")"
    [[ "$(sed -n 5p "$file")" == "$underscores"$'\r' ]] || fail "intro line 5: $(sed -n 5p "$file")"
    local n=6
    for line in "$@"; do
        [[ "$(sed -n "${n}p" "$file")" == "$line"$'\r' ]] || fail "line $n is '$(sed -n "${n}p" "$file")', not '$line'"
        n=$((n + 1))
    done
}

check_setting() {
    grep -qx "$1=$2" "$DATA/option.ini" || fail "option.ini has no $1=$2: $(cat "$DATA/option.ini")"
}

# "r,g,b" of the pixel at x, y of a picture.
pixel() { # FILE X Y
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}

# The pixel is the colour, each channel within the tolerance (default 0).
expect_pixel() { # WHAT FILE X Y R,G,B [TOLERANCE]
    local got want=$5 tol=${6:-0}
    got=$(pixel "$2" "$3" "$4")
    local -a g w
    IFS=, read -r -a g <<<"$got"
    IFS=, read -r -a w <<<"$want"
    for c in 0 1 2; do
        local d=$((g[c] - w[c]))
        ((d < 0)) && d=$((-d))
        ((d <= tol)) || fail "$1: pixel $3,$4 of $(basename "$2") is $got, not $want"
    done
}

# How many pixels of exactly this colour a rectangle of the picture holds.
colour_count() { # FILE WxH+X+Y R,G,B
    local hex
    hex=$(printf '#%02X%02X%02X' ${3//,/ })
    convert "$1" -crop "$2" +repage -format %c histogram:info:- |
        awk -v hex="$hex" '$0 ~ hex { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

# The state of the window as the window manager keeps it (Normal, Iconic)
# and whether it is on the screen (IsViewable, IsUnMapped).
wm_state() { xprop -id "$WID" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
map_state() { xwininfo -id "$WID" | sed -n 's/.*Map State: //p'; }

# Waits (bounded) until the window is shown (Normal, IsViewable) or not
# (Iconic, IsUnMapped).
wait_shown() { # yes|no
    local want_wm=Normal want_map=IsViewable
    [[ "$1" == no ]] && want_wm=Iconic want_map=IsUnMapped
    in_state() { [[ "$(wm_state)" == "$1" && "$(map_state)" == "$2" ]]; }
    poll 3 in_state "$want_wm" "$want_map" ||
        fail "the window is $(wm_state), $(map_state); expected $want_wm, $want_map"
}
