#!/usr/bin/env bash
# The "&?" menu shows the modal help box, captioned with the program's
# title; Return (its OK button) closes it and the calculator goes on.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/a11y_bus.sh"
start_x
start_a11y_bus
start_tabulon
# "&?", the last item of the menu bar, where the accessibility tree puts it.
read -r x y < <(atspi_python "$(dirname "$0")/a11y_place.py" "?") || fail "no place for the ? menu"
xdotool mousemove "$x" "$y" click 1
BOX=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tabulon$' | head -n1) ||
    fail "no help box"
xdotool windowactivate --sync "$BOX" >/dev/null 2>&1 || xdotool windowfocus --sync "$BOX"
import -window "$BOX" "$ARTIFACTS/help_box.png"
echo "screenshot: $ARTIFACTS/help_box.png"
xdotool key Return
box_gone() { ! xwininfo -id "$BOX" 2>/dev/null | grep -q IsViewable; }
poll 5 box_gone || fail "the help box stayed open"
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
xdotool type --delay 80 "2+3"
xdotool key Return
wait_idle
close_tabulon
check_autosave "2+3=5"
echo "help: passed"
