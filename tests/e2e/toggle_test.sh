#!/usr/bin/env bash
# `tabulon --toggle`, as a desktop's key binding runs it: it starts the
# window when none runs on the data folder, then takes it off the screen
# and brings it back, each call ending at once with status 0.
source "$(dirname "$0")/session.sh"
start_x

toggle() {
    QT_QPA_PLATFORM=xcb "$TABULON" --toggle --data-dir "$DATA" >>"$WORK/toggle.log" 2>&1 ||
        fail "tabulon --toggle exited with $?: $(cat "$WORK/toggle.log")"
}

# None runs: the toggle starts one, which stays.
QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion "$TABULON" --toggle --data-dir "$DATA" \
    >"$WORK/tabulon.log" 2>&1 &
APP_PID=$!
WID=$(timeout 30 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1) ||
    fail "no window: $(cat "$WORK/tabulon.log")"
wait_shown yes
wait_idle
for _ in 1 2 3 4 5; do
    toggle
    wait_shown no
    toggle
    wait_shown yes
done
echo "five toggles off and on"
kill -0 "$APP_PID" || fail "the window ended"
close_tabulon
echo "toggle: passed"
