#!/usr/bin/env bash
# The Insert key, seen through the X server's input events, takes the
# window off the screen and brings it back while another program has the
# focus; every tap toggles, however short. There is no tray here, so the
# window is minimized (iconic) rather than hidden. Holding the key toggles
# once; with a modifier held it does nothing.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon

OTHER_PID=""
other_cleanup() {
    if [[ -n "$OTHER_PID" ]] && kill -0 "$OTHER_PID" 2>/dev/null; then
        kill "$OTHER_PID" 2>/dev/null || true
        wait "$OTHER_PID" 2>/dev/null || true
    fi
    cleanup
}
trap other_cleanup EXIT

# Another small X client, away from the calculator, takes the focus.
xmessage -geometry +700+500 -name focusholder "another program" &
OTHER_PID=$!
OTHER=$(timeout 10 xdotool search --sync --onlyvisible --classname focusholder | head -n1) ||
    fail "no second window"
focus_other() {
    xdotool windowactivate --sync "$OTHER" >/dev/null 2>&1 || xdotool windowfocus --sync "$OTHER"
    local focused
    focused=$(xdotool getwindowfocus)
    # the focus may sit on a child of the other program's window
    [[ "$focused" == "$OTHER" ]] || xwininfo -children -id "$OTHER" | grep -q "^ *$(printf '0x%x' "$focused") " ||
        fail "the other window does not have the focus ($focused)"
}

# A tap of Insert: down for 20 ms, as a quick finger gives it.
tap_insert() {
    xdotool keydown Insert
    sleep 0.02 # the length of the tap, not a wait
    xdotool keyup Insert
}

wait_shown yes
focus_other
tap_insert
wait_shown no
echo "after Insert: $(wm_state), $(map_state)"

focus_other
tap_insert
wait_shown yes
# back in front: the window manager gives it the focus
active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$WID" ]]; }
poll 10 active || fail "the restored window is not the active one"
echo "after a second Insert: $(wm_state), $(map_state), active"

# Ten short taps, each made while the other program has the focus: each
# one toggles the window.
for tap in 1 2 3 4 5 6 7 8 9 10; do
    focus_other
    tap_insert
    if ((tap % 2)); then want=no; else want=yes; fi
    wait_shown "$want"
done
echo "ten taps: ten toggles"

# Insert with Shift, Ctrl, Alt or Super is another program's key (a
# terminal's paste and copy): the window stays. A bare tap after each one
# then hides it, which it would show again had the combination hidden it.
for modifier in shift ctrl alt super; do
    focus_other
    xdotool key "$modifier+Insert"
    tap_insert
    wait_shown no
    focus_other
    tap_insert
    wait_shown yes
done
echo "Insert with Shift, Ctrl, Alt, Super: no toggle"

# Held for over a second: one toggle, no flicker, nothing on the release.
focus_other
xdotool keydown Insert
states=""
for _ in $(seq 13); do
    sleep 0.1 # the key is held for 1.3 s, looked at every 0.1 s
    states+="$(map_state) "
done
xdotool keyup Insert
wait_idle
states+="$(map_state)"
echo "while held and after: $states"
read -r -a seen <<<"$states"
[[ "${seen[-1]}" == IsUnMapped ]] || fail "the held key did not leave the window off the screen: $states"
# once off the screen, it stays off
off=0
for s in "${seen[@]}"; do
    if [[ "$s" == IsUnMapped ]]; then
        off=1
    elif ((off)); then
        fail "the window came back while the key was held: $states"
    fi
done
[[ "$(wm_state)" == Iconic ]] || fail "not iconic after the held key: $(wm_state)"

tap_insert
wait_shown yes
close_tabulon
check_setting top notonTop
echo "insert: passed"
