#!/usr/bin/env bash
# A second start never opens a second window on a folder: not when the lock
# file is a named pipe, not when clients hold the socket (one trickling a
# byte every 0.49 s, five silent), where it still gets its answer and the
# first window comes back; and not on a read-only folder, where it says
# that the window there does not answer. (The read-only folder needs root
# to mount.)
source "$(dirname "$0")/session.sh"
CLIENTS_PID=""
RO="$WORK/ro"
trap '[[ -n "$CLIENTS_PID" ]] && kill "$CLIENTS_PID" 2>/dev/null; umount "$RO" 2>/dev/null || true; cleanup' EXIT
start_x

# The lock file a named pipe: the folder's own lock keeps the second out.
mkfifo "$DATA/.tabulon.lock"
start_tabulon
second_start_shows 10 "the second start"
one_window || fail "a second window opened beside the named pipe"

# Clients that hold the socket without a whole request.
/usr/bin/python3 -c '
import socket, sys, time
path = sys.argv[1]
def client():
    s = socket.socket(socket.AF_UNIX)
    s.connect(path)
    return s
silent = [client() for _ in range(5)]
trickle = client()
open(sys.argv[2], "w").close()
try:
    for c in b"show\n":
        trickle.send(bytes([c]))
        time.sleep(0.49)  # the client pace, not a wait
except OSError:
    pass  # closed by the window: its time was up
time.sleep(60)
' "$DATA/.tabulon.socket" "$WORK/clients_ready" &
CLIENTS_PID=$!
poll 10 test -e "$WORK/clients_ready" || fail "the clients did not connect"
second_start_shows 10 "the second start beside the stalling clients"
echo "one window: the second start beside six stalling clients took $SECOND_MS ms"
one_window || fail "two windows"
type_sum() { xdotool type --delay 80 "2+3" && xdotool key Return && wait_idle; }
type_sum
close_tabulon
check_autosave "2+3=5"
kill "$CLIENTS_PID" 2>/dev/null || true
CLIENTS_PID=""
rm -f "$DATA/.tabulon.lock"

if [[ $(id -u) -ne 0 ]]; then
    echo "one window: skipped the read-only folder (mounting needs root)"
    echo "one window: passed"
    exit 0
fi
mkdir "$RO"
if ! mount -t tmpfs -o ro,mode=0700,size=64k tabulon-e2e-ro "$RO" 2>/dev/null; then
    echo "one window: skipped the read-only folder (mounting a tmpfs is not allowed here)"
    echo "one window: passed"
    exit 0
fi
DATA="$RO" start_tabulon
if timeout 10 "$TABULON" --data-dir "$RO" >"$WORK/second.log" 2>&1; then
    fail "the second start on the read-only folder ended with 0"
fi
grep -q "a window already runs on $RO, but it does not answer; no second one opens" \
    "$WORK/second.log" || fail "the second start did not say why: $(cat "$WORK/second.log")"
one_window || fail "a second window opened on the read-only folder"
# Ended by a signal: a close would ask about the files it cannot save there.
kill -TERM "$APP_PID"
poll 10 app_gone || fail "tabulon still runs after SIGTERM"
wait "$APP_PID" || fail "tabulon exited with $?: $(cat "$WORK/tabulon.log")"
APP_PID=""
echo "one window: passed"
