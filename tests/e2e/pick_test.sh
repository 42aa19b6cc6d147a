#!/usr/bin/env bash
# Picking from the tape with a window manager in charge of the drag: a left
# double-click on a number transfers it, a right click transfers the line's
# expression; the lines that follow show both on the autosaved tape.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon
client_area
# Character k of tape label N (dey2 at the bottom, dey6 at the top), in
# pixels of the window: the labels start at 390 twips, rows 345 apart.
cell() { # N k
    local row=$((6 - $1))
    echo "$(twips $((390 + 148 * ($2 - 1) + 74))) $((TOP + $(twips $((30 + row * 345 + 45 + 165)))))"
}
xdotool type --delay 80 "12+345 " # the blank is "= C"
wait_idle
read -r x y < <(cell 2 5) # the 5 of 345 in 12+345=357
xdotool mousemove --window "$WID" "$((x + 3))" "$y" mousemove --window "$WID" "$x" "$y"
wait_idle
xdotool click --repeat 2 --delay 60 1
wait_idle
xdotool key Return # 345=345
wait_idle
read -r x y < <(cell 3 2) # the older line 12+345=357
xdotool mousemove --window "$WID" "$x" "$y" click 3
wait_idle
xdotool type --delay 80 "+1"
xdotool key Return
wait_idle
screenshot pick
close_tabulon
check_autosave "12+345=357" "345=345" "12+345+1=358"
echo "pick: passed"
