#!/usr/bin/env bash
# Typing "2+3" and Enter with real key events, then closing the window with
# Alt+F4, leaves the tape with 2+3=5 in autosave.tbn and the settings in
# option.ini.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon
xdotool type --delay 80 "2+3"
xdotool key Return
wait_idle
screenshot keyboard
close_tabulon
check_autosave "2+3=5"
check_setting autosave true
check_setting font italic
check_setting top notonTop
check_setting color Stand
echo "keyboard: passed"
