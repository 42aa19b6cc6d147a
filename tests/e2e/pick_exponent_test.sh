#!/usr/bin/env bash
# A result in exponent form picked from the tape comes whole: the mouse
# over its mantissa and a double-click give 9.9999998E+15, not the
# 9.9999998E before the exponent's sign; "Del" then goes back through the
# exponent to the mantissa. The lines typed after show both on the tape.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon
client_area
# The middle of character k of the newest tape line (dey2), as in pick_test.sh.
x=$(twips $((390 + 148 * (13 - 1) + 74)))
y=$((TOP + $(twips $((30 + 4 * 345 + 45 + 165)))))
xdotool type --delay 60 "99999999*99999999 " # the blank is "= C"
wait_idle
# dey2 shows the line's last 23 characters, *99999999=9.9999998E+15: its
# character 13 is the third 9 of the mantissa.
xdotool mousemove --window "$WID" "$((x + 3))" "$y" mousemove --window "$WID" "$x" "$y"
wait_idle
xdotool click --repeat 2 --delay 60 1
wait_idle
xdotool type --delay 60 "*2"
xdotool key Return
wait_idle
xdotool key --delay 60 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 60 "+1"
xdotool key Return
wait_idle
screenshot pick_exponent
close_tabulon
check_autosave "99999999*99999999=9.9999998E+15" "9.9999998E+15*2=1.99999996E+16" "9.9999998+1=10.9999998"
echo "pick_exponent: passed"
