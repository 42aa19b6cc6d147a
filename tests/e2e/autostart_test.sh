#!/usr/bin/env bash
# Option, Autostart writes a desktop entry that starts the program the way
# it was started: its path and its --data-dir, quoted so that a desktop's
# launcher (gio here) gives back exactly those arguments, blanks, $ and %
# included. Unticking removes the entry.
source "$(dirname "$0")/session.sh"
DATA="$WORK/my data \$HOME 100%"
mkdir -p "$DATA"
export XDG_CONFIG_HOME="$WORK/config"
ENTRY="$XDG_CONFIG_HOME/autostart/tabulon.desktop"

# Option menu, its sixth item (Save As, Open, New, Print, Paste, Autostart).
click_autostart() {
    xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
    xdotool key alt+o
    wait_idle
    xdotool key Down Down Down Down Down Return
    wait_idle
}

start_x
start_tabulon
click_autostart
poll 10 test -f "$ENTRY" || fail "no autostart entry"
desktop-file-validate "$ENTRY" || fail "the entry is not valid"
close_tabulon
check_setting autostart true

gio launch "$ENTRY"
WID=$(timeout 30 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1) ||
    fail "the entry started no window: $(cat "$ENTRY")"
APP_PID=$(xprop -id "$WID" _NET_WM_PID | awk '{print $3}')
mapfile -d '' started <"/proc/$APP_PID/cmdline"
[[ ${#started[@]} -eq 3 && "${started[0]}" == "$(realpath "$TABULON")" && "${started[1]}" == --data-dir &&
    "${started[2]}" == "$DATA" ]] ||
    fail "the entry started: $(printf '[%s] ' "${started[@]}"); $(grep ^Exec= "$ENTRY")"
wait_idle
click_autostart
poll 10 test ! -e "$ENTRY" || fail "unticking left the entry"
xdotool key --clearmodifiers alt+F4
poll 10 app_gone || fail "the second window did not close"
APP_PID=""
check_setting autostart false
echo "autostart: passed"
