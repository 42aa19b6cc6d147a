#!/usr/bin/env bash
# Under a German layout the keypad's decimal key writes ",": typed with
# real key events, keypad 1 , 5 * 2 Enter still puts 1.5*2=3 on the tape,
# and the main keys keep the layout's characters (the comma is no point).
source "$(dirname "$0")/session.sh"
start_x
setxkbmap -layout de || fail "setxkbmap de failed"
start_tabulon
xdotool key Num_Lock
xdotool key KP_1 KP_Separator KP_5 KP_Multiply KP_2 KP_Enter
wait_idle
xdotool type --delay 80 " (4,5)"
xdotool key Return
wait_idle
screenshot keypad
close_tabulon
check_autosave "1.5*2=3" "(45)=45"
echo "keypad: passed"
