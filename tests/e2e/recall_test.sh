#!/usr/bin/env bash
# Typed 2+3 Space, 4*5 Space, Up, Up, Enter: the tape ends with 2+3=5,
# 4*5=20, 2+3=5; Ctrl+C then leaves 5 on the clipboard, Ctrl+Shift+C the
# newest line.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon
xdotool type --delay 60 "2+3 4*5 "
xdotool key Up Up Return
xdotool key ctrl+c
# The clipboard holds the text (the window serves it once it has handled
# the copy).
holds() { [[ "$(xclip -selection clipboard -o 2>/dev/null)" == "$1" ]]; }
clipboard() {
    poll 5 holds "$1" ||
        fail "the clipboard holds '$(xclip -selection clipboard -o 2>/dev/null)', not '$1'"
}
clipboard 5
xdotool key ctrl+shift+c
clipboard "2+3=5"
screenshot recall
close_tabulon
check_autosave "2+3=5" "4*5=20" "2+3=5"
echo "recall: passed"
