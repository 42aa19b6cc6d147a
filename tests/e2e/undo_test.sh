#!/usr/bin/env bash
# 2+3 Enter, then New (Ctrl+N) wipes the tape; Ctrl+Z brings 2+3=5 back on
# the newest tape line, 5 in the result box and 2+3 on the current line;
# Ctrl+Shift+Z wipes it again and a second Ctrl+Z brings it back for the
# close to autosave.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon

# The clipboard holds the text, asked until it does (bounded).
clipboard_is() { [[ "$(xclip -selection clipboard -o 2>/dev/null || true)" == "$1" ]]; }
expect_clipboard() { # KEYS TEXT
    xdotool key "$1"
    wait_idle
    poll 5 clipboard_is "$2" ||
        fail "$1 copies '$(xclip -selection clipboard -o 2>/dev/null || true)', not '$2'"
}

rule="_______________________"
xdotool type --delay 80 "2+3"
xdotool key Return
wait_idle
expect_clipboard ctrl+shift+c "2+3=5"
xdotool key ctrl+n
wait_idle
expect_clipboard ctrl+shift+c "$rule"
screenshot undo_after_new

xdotool key ctrl+z
wait_idle
expect_clipboard ctrl+shift+c "2+3=5"
expect_clipboard ctrl+c "5"
screenshot undo_of_new

xdotool key ctrl+shift+z
wait_idle
expect_clipboard ctrl+shift+c "$rule"
xdotool key ctrl+z
wait_idle
expect_clipboard ctrl+shift+c "2+3=5"

close_tabulon
check_autosave "2+3=5"
echo "undo: passed"
