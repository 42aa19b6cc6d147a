#!/usr/bin/env bash
# Clicking the on-screen keys "7", "X", "6", "=" at their places, then
# closing the window, puts 7*6=42 on the autosaved tape.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon
client_area
click_key() { # left and top of the key in twips; the keys are 456 by 372
    local x y
    x=$(twips $(($1 + 228))) y=$((TOP + $(twips $(($2 + 186)))))
    xdotool mousemove --window "$WID" "$x" "$y" click 1
    wait_idle
}
click_key 120 3000  # Zifra(7)
click_key 3120 3000 # cmdProizv
click_key 1320 3480 # Zifra(6)
click_key 3720 2400 # Command2
xdotool mousemove --window "$WID" "$(twips 75)" "$((TOP + $(twips 30)))" # off the keys
wait_idle
screenshot click
close_tabulon
check_autosave "7*6=42"
echo "click: passed"
