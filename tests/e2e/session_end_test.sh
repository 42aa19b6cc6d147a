#!/usr/bin/env bash
# The ends of a session that are no close: SIGTERM, SIGINT, SIGHUP and the
# other signals that end a program by default (SIGQUIT, SIGUSR1, SIGUSR2,
# SIGALRM) run the shutdown (exit status 0, the typed line in autosave.tbn, the five
# settings in option.ini); a second start on the folder brings the running
# window back instead of opening another; a killed window's lock and the
# temporary file of an interrupted save stop nothing; and a lost X server
# still leaves the tape and the settings on disk.
source "$(dirname "$0")/session.sh"
start_x

check_five_keys() {
    check_setting autosave true
    check_setting autostart false
    check_setting font italic
    check_setting top notonTop
    check_setting color Stand
}

type_sum() {
    xdotool type --delay 80 "2+3"
    xdotool key Return
    wait_idle
}

# Waits (bounded) for the program to end; sets STATUS.
wait_end() {
    poll 10 app_gone || fail "tabulon still runs after $1"
    STATUS=0
    wait "$APP_PID" || STATUS=$?
    APP_PID=""
}

for signal in TERM INT HUP QUIT USR1 USR2 ALRM; do
    rm -f "$DATA/autosave.tbn" "$DATA/option.ini"
    start_tabulon
    type_sum
    kill -s "$signal" "$APP_PID"
    wait_end "SIG$signal"
    [[ $STATUS -eq 0 ]] || fail "SIG$signal: exit status $STATUS: $(cat "$WORK/tabulon.log")"
    check_autosave "2+3=5"
    check_five_keys
done

# A second start on the folder: the first window, minimized, comes back.
rm -f "$DATA/autosave.tbn"
start_tabulon
second_start_shows 30 "the second start"
one_window || fail "two windows"
type_sum
close_tabulon
check_autosave "2+3=5"

# A window killed where it stands leaves its lock, and a save killed half
# way leaves its temporary file: neither stops the next start.
start_tabulon
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
sh -c 'exit 0' &
dead=$!
wait "$dead"
leftover="$DATA/.autosave.tbn.tmp-$dead-0-123"
echo "half a tape" >"$leftover"
start_tabulon
[[ -e "$leftover" ]] && fail "the temporary file of an ended process is still there"
type_sum
close_tabulon

# The X server goes away: the process ends, the files are written.
rm -f "$DATA/autosave.tbn" "$DATA/option.ini"
start_tabulon
type_sum
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
wait_end "the X server ended"
check_autosave "2+3=5"
check_five_keys
echo "session end: passed"
