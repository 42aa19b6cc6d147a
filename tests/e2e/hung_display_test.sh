#!/usr/bin/env bash
# A display that stops answering (its X server stopped, as a frozen
# compositor or a stalled remote display does) holds the window's thread;
# SIGTERM must still end the program with 0 within moments, the typed lines
# in autosave.tbn and the settings in option.ini, written from the recovery
# journal when the window cannot save them itself; also when nothing changed
# before the display stopped.
source "$(dirname "$0")/session.sh"
start_x

stopped=""
resume_x() { [[ -n "$stopped" ]] && kill -CONT "$XVFB_PID" 2>/dev/null; stopped=""; }
trap 'resume_x; cleanup' EXIT

# Stops the X server, holds the window's thread on it and sends SIGTERM;
# the program must end with 0, the files saved from the journal.
hang_and_end() {
    xdotool windowminimize --sync "$WID"
    wait_shown no
    kill -STOP "$XVFB_PID"
    stopped=1
    # The request of a second start (which itself would wait for the
    # display): the window answers it, then its thread waits for the display
    # to take the shown window.
    local answer
    answer=$(timeout 10 python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
s.sendall(b"show\n")
print(s.recv(3).decode().strip())' "$DATA/.tabulon.socket") || fail "no answer to the show request"
    [[ "$answer" == ok ]] || fail "the show request got '$answer'"
    kill -TERM "$APP_PID"
    poll 10 app_gone || fail "tabulon still runs 10 s after SIGTERM with a stopped display"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    resume_x
    [[ $status -eq 0 ]] || fail "exit status $status: $(cat "$WORK/tabulon.log")"
    [[ ! -e "$DATA/.tabulon.journal" ]] || fail "the journal stayed after the save"
    grep -q "recovery journal" "$WORK/tabulon.log" ||
        fail "the window saved by itself: its thread was not held, so the journal's save was not tested"
}

start_tabulon
xdotool type --delay 60 "1+2 3*4 "
xdotool key ctrl+a # Save with Exit off and on again: a settings change
xdotool key ctrl+a
wait_idle
hang_and_end
check_autosave "1+2=3" "3*4=12"
check_setting autosave true
check_setting color Stand

# Nothing changed before the display stopped: the files are those of a
# close all the same.
rm -f "$DATA/autosave.tbn" "$DATA/option.ini"
start_tabulon
hang_and_end
check_autosave
check_setting autosave true
check_setting top notonTop
echo "hung display: passed"
