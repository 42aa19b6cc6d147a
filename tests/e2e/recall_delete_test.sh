#!/usr/bin/env bash
# Real keys on a new user's sequences: a line recalled from an empty line
# goes on with an operator; Del back into a number lets "0" in again and a
# point only once; a pasted line no key rule knows is deleted back by
# Backspace and cleared by Delete.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon
type_keys() { # TEXT
    xdotool type --delay 60 "$1"
    wait_idle
}
keys() { # KEYSYM...
    xdotool key --delay 60 "$@"
    wait_idle
}
paste() { # TEXT
    printf '%s' "$1" | xclip -selection clipboard
    keys ctrl+v
}

type_keys "250+100 "
keys space Up
type_keys "+1"
keys Return
type_keys " 45+10+"
keys BackSpace BackSpace
type_keys "05"
keys Return
type_keys " 5.2+"
keys BackSpace
type_keys ".3"
keys Return space
paste "1,234.56"
keys Return BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
type_keys "2+2 "
paste "1,234.56"
keys Delete
type_keys "3+3 "
screenshot recall_delete
close_tabulon
check_autosave "250+100=350" "250+100+1=351" "45+105=150" "5.23=5.23" "2+2=4" "3+3=6"
echo "recall_delete: passed"
