# shellcheck shell=bash
# Sourced by the end-to-end tests: a private X server with a window
# manager, the calculator on a temporary data folder, and clean-up of
# everything started here (by pid).
set -euo pipefail

# The window as a fresh account sees it, whatever the caller's settings:
# English texts (the titles and names looked for), and the X server's own
# 96 DPI with no scaling of Qt's. A test may choose otherwise after this.
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE
unset QT_FONT_DPI QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
    QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY

TABULON=${1:?usage: test.sh TABULON ARTIFACTS}
ARTIFACTS=${2:?usage: test.sh TABULON ARTIFACTS}
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d)
DATA="$WORK/data"
mkdir -p "$DATA"
APP_PID=""
export WID="" # the calculator's window, for the checks run from here too
# shellcheck source=scripts/private_x.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private_x.sh"
X_SETTLE=${TABULON_X_SETTLE:?the path of x_settle (the build sets it for ctest)}

cleanup() {
    stop_pids "$APP_PID"
    stop_private_x
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# ROUNDS round trips through the calculator's event loop (x_settle sends
# its window _NET_WM_PING, which Qt answers on the main thread in turn with
# the window's other X events). xdotool has synced with the
# server before it exits, so the input it sent is queued for the calculator
# ahead of the first ping; the answers then come once it has handled that
# input, and each further one after a turn in which it ran what the last
# turn posted: the repaint, and the drawing reaches the server first.
round_trip() { # [ROUNDS]
    "$X_SETTLE" ping "$WID" "${1:-1}"
}
app_idle() { round_trip 1; }

# Waits until the calculator has handled what was sent to it and drawn the
# outcome: three turns of its event loop (the input, what it posted, and
# what that posted in turn).
wait_idle() {
    round_trip 3 || fail "tabulon did not settle"
}

# Waits until no client holds the pointer grabbed: the window manager has
# ended a move, a menu has closed.
wait_ungrabbed() {
    "$X_SETTLE" ungrabbed || fail "the pointer stayed grabbed"
}

# A private X server with openbox (NO_WM=1: a bare server, where no window
# manager hands out the focus).
start_x() {
    if [[ -n "${NO_WM:-}" ]]; then
        start_private_x "$WORK" bare || fail "no X server"
    else
        start_private_x "$WORK" || fail "no X server or window manager"
    fi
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

# N twips of the client area in pixels of the window as it is (4260 twips
# wide: 15 twips a pixel at 96 DPI); WIDTH from client_area.
twips() { echo $((($1 * WIDTH + 2130) / 4260)); }

# The window's geometry (X, Y, WIDTH, HEIGHT) and TOP, the first row of its
# client area (4485 twips high, at the bottom, below the caption bar and
# the menus).
client_area() {
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    # shellcheck disable=SC2034 # for the tests that source this file
    TOP=$((HEIGHT - $(twips 4485)))
}

screenshot() {
    import -window "$WID" "$ARTIFACTS/$1.png"
    echo "screenshot: $ARTIFACTS/$1.png"
}

app_gone() { ! kill -0 "$APP_PID" 2>/dev/null; }

# A normal close request through the window manager, then the process ends.
close_tabulon() {
    xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+F4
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
    local hex r g b
    IFS=, read -r r g b <<<"$3"
    hex=$(printf '#%02X%02X%02X' "$r" "$g" "$b")
    convert "$1" -crop "$2" +repage -format %c histogram:info:- |
        awk -v hex="$hex" '$0 ~ hex { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

# The colours of a rectangle of the picture, one "r,g,b count" a line.
colours_of() { # FILE WxH+X+Y
    convert "$1" -crop "$2" +repage -depth 8 -format %c histogram:info:- |
        sed -n 's/^ *\([0-9]*\): *( *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\2,\3,\4 \1/p'
}

# The largest difference of a channel between two colours.
colour_difference() { # R,G,B R,G,B
    local -a a b
    IFS=, read -r -a a <<<"$1"
    IFS=, read -r -a b <<<"$2"
    local c d max=0
    for c in 0 1 2; do
        d=$((a[c] - b[c]))
        ((d < 0)) && d=$((-d))
        ((d > max)) && max=$d
    done
    echo "$max"
}

# The colour of a rectangle nearest to R,G,B and its difference from it.
nearest_colour() { # FILE WxH+X+Y R,G,B
    colours_of "$1" "$2" | awk -v want="$3" '
        BEGIN { split(want, w, ","); best = 256 }
        { split($1, c, ","); d = 0
          for (i = 1; i <= 3; i++) { e = c[i] - w[i]; if (e < 0) e = -e; if (e > d) d = e }
          if (d < best) { best = d; near = $1 } }
        END { print near, best }'
}

# The colour that covers most of a rectangle.
commonest_colour() { # FILE WxH+X+Y
    colours_of "$1" "$2" | sort -k2,2nr | head -n1 | cut -d' ' -f1
}

# The state of the window as the window manager keeps it (Normal, Iconic)
# and whether it is on the screen (IsViewable, IsUnMapped).
wm_state() { xprop -id "$WID" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
map_state() { xwininfo -id "$WID" | sed -n 's/.*Map State: //p'; }

in_state() { [[ "$(wm_state)" == "$1" && "$(map_state)" == "$2" ]]; }

# Waits (bounded) until the window is shown (Normal, IsViewable) or not
# (Iconic, IsUnMapped).
wait_shown() { # yes|no
    local want_wm=Normal want_map=IsViewable
    [[ "$1" == no ]] && want_wm=Iconic want_map=IsUnMapped
    poll 10 in_state "$want_wm" "$want_map" ||
        fail "the window is $(wm_state), $(map_state); expected $want_wm, $want_map"
}

# The window minimized, a second start on its folder ends with 0 within
# SECONDS and the window shows again; SECOND_MS is how long that start
# took. WHAT names the start in a failure.
SECOND_MS=0
second_start_shows() { # SECONDS WHAT
    xdotool windowminimize --sync "$WID"
    wait_shown no
    local started=${EPOCHREALTIME/./}
    timeout "$1" "$TABULON" --data-dir "$DATA" >"$WORK/second.log" 2>&1 ||
        fail "$2 ended with $?: $(cat "$WORK/second.log")"
    # shellcheck disable=SC2034 # for the tests that source this file
    SECOND_MS=$(((${EPOCHREALTIME/./} - started) / 1000))
    wait_shown yes
}

# Exactly one window of the calculator shows.
one_window() { [[ $(xdotool search --onlyvisible --name "TB - Tabulon" | wc -l) -eq 1 ]]; }
