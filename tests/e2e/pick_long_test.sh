#!/usr/bin/env bash
# Two long pasted lines, VSl1's down then up arrow: dey2 shows the older
# line's tail, and picking reads that line: a right click takes the older
# expression, a double-click on the 4th character shown its 2222222222.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon
eval "$(xdotool getwindowgeometry --shell "$WID")"
TOP=$((HEIGHT - 299)) # the client area, as in pick_test.sh
cell() { # N k: character k of tape label N, in pixels of the window
    local row=$((6 - $1))
    echo "$(((390 + 148 * ($2 - 1) + 74) / 15)) $((TOP + (30 + row * 345 + 45 + 165) / 15))"
}
paste_and_clear() { # TEXT
    printf '%s' "$1" | xclip -selection clipboard
    xdotool key ctrl+v space
    wait_idle
}
paste_and_clear "1111111111+2222222222"
paste_and_clear "9+9+9+9+9+9+9+9+9+9+9+9+9+9+9"
# VSl1 at 3870 to 4122 twips, 45 to 1785: its arrows at both ends
x=$(((3870 + 126) / 15))
xdotool mousemove --window "$WID" "$x" "$((TOP + (1785 - 120) / 15))" click 1
wait_idle
xdotool mousemove --window "$WID" "$x" "$((TOP + (45 + 120) / 15))" click 1
wait_idle
read -r x y < <(cell 2 4)
xdotool mousemove --window "$WID" "$x" "$y" click 3 # 1111111111+2222222222
wait_idle
xdotool type --delay 60 "+"
xdotool mousemove --window "$WID" "$((x + 3))" "$y" mousemove --window "$WID" "$x" "$y"
wait_idle
xdotool click --repeat 2 --delay 60 1 # its 2222222222 after the "+"
wait_idle
xdotool key Return
wait_idle
screenshot pick_long
close_tabulon
check_autosave "1111111111+2222222222=3333333333" "9+9+9+9+9+9+9+9+9+9+9+9+9+9+9=135" \
    "1111111111+2222222222+2222222222=5555555555"
echo "pick_long: passed"
