#!/usr/bin/env bash
# The hide key on Wayland: sway binds Insert to `tabulon --toggle`. Pressed
# while a native terminal has the focus, it takes the window off the screen
# and brings it back, ten times in a row. A second start brings the shown
# window forward.
source "$(dirname "$0")/wayland_session.sh"
SWAY_EXTRA="bindsym Insert exec '$TABULON' --toggle --data-dir '$DATA'"
start_sway
start_terminal
start_tabulon
echo "the window shows: $(rect_of "$APP")"

for press in 1 2 3 4 5 6 7 8 9 10; do
    focus_terminal
    input key Insert
    if ((press % 2)); then
        poll 10 gone "$APP" || fail "press $press: the window is still on the screen"
    else
        poll 10 shown "$APP" || fail "press $press: the window did not come back"
    fi
done
echo "ten presses of Insert in the terminal: ten toggles"
kill -0 "$APP_PID" 2>/dev/null || fail "the window's process ended"

# A second start while the terminal has the focus, with the token its
# launcher gave it: the window comes to the front, and the second start
# ends.
focus_terminal
token=$(new_token)
as_user env QT_QPA_PLATFORM=wayland XDG_ACTIVATION_TOKEN="$token" "$TABULON" --data-dir "$DATA" \
    >"$WORK/second.log" 2>&1 &
SECOND=$!
PIDS+=("$SECOND")
wait_exit "$SECOND" "the second start" "$WORK/second.log"
poll 10 focused "$APP" || fail "the second start did not bring the window forward"
echo "a second start: the window has the focus"

# Hidden, a second start shows it again.
input key Insert
poll 10 gone "$APP" || fail "Insert did not hide the window"
as_user env QT_QPA_PLATFORM=wayland "$TABULON" --data-dir "$DATA" >>"$WORK/second.log" 2>&1
poll 10 shown "$APP" || fail "a second start did not show the hidden window"
# No tray runs here (no session bus): the window says nothing about it.
if grep -q "systemTrayWindowChanged\|QObject::connect" "$WORK/tabulon.log"; then
    fail "a warning on standard error: $(cat "$WORK/tabulon.log")"
fi
echo "wayland toggle: passed"
