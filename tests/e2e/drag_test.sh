#!/usr/bin/env bash
# Pressing on the window's surface and moving the mouse moves the window
# (through the window manager); a click on a key right after still counts.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon
client_area
x0=$X y0=$Y
moved() {
    eval "$(xdotool getwindowgeometry --shell "$WID")"
    [[ "$X" -gt "$x0" && "$Y" -gt "$y0" ]]
}
# The window manager takes over the drag once the calculator has asked it
# to: the pointer moves on, a step at a time, until the window follows.
step_and_look() {
    xdotool mousemove_relative -- 8 6
    moved
}
xdotool mousemove --window "$WID" "$(twips 45)" "$((TOP + $(twips 2700)))" mousedown 1
wait_idle
poll 10 step_and_look || fail "the window stayed at $X,$Y (was $x0,$y0)"
xdotool mousemove_relative -- 8 6
xdotool mouseup 1
# The move ends when the window manager lets the pointer go.
wait_ungrabbed
xdotool mousemove --window "$WID" "$(twips $((1320 + 228)))" $((TOP + $(twips $((3960 + 186))))) click 1 # Zifra(3)
wait_idle
xdotool key Return
wait_idle
close_tabulon
check_autosave "3=3"
echo "drag: passed"
