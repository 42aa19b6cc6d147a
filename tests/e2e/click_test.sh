#!/usr/bin/env bash
# Clicking the on-screen keys "7", "X", "6", "=" at their places, then
# closing the window, puts 7*6=42 on the autosaved tape.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon
eval "$(xdotool getwindowgeometry --shell "$WID")"
# The client area (4260 by 4485 twips, 15 twips a pixel) is the bottom of
# the window, below the caption bar and the menus.
TOP=$((HEIGHT - 299))
click_key() { # left and top of the key in twips; the keys are 456 by 372
    local x=$((($1 + 228) / 15)) y=$((TOP + ($2 + 186) / 15))
    xdotool mousemove --window "$WID" "$x" "$y" click 1
    wait_idle
}
click_key 120 3000  # Zifra(7)
click_key 3120 3000 # cmdProizv
click_key 1320 3480 # Zifra(6)
click_key 3720 2400 # Command2
xdotool mousemove --window "$WID" 5 "$((TOP + 2))" # off the keys
wait_idle
screenshot click
close_tabulon
check_autosave "7*6=42"
echo "click: passed"
