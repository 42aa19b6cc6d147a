#!/usr/bin/env bash
# On a bare X server (no window manager, nothing gives the focus, the pointer
# away from the window) the window takes the keys itself: "2+3" and Enter
# evaluate, Alt+F4 closes it and the shutdown writes the autosave file.
NO_WM=1
source "$(dirname "$0")/session.sh"
start_x
start_tabulon
xdotool mousemove 1 1
xdotool type --delay 80 "2+3"
xdotool key Return
wait_idle
screenshot bare
close_tabulon
check_autosave "2+3=5"
echo "bare: passed"
