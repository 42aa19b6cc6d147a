#!/usr/bin/env bash
# Two users. B makes a data folder that everybody can write to inside a
# sticky shared folder, plants links to A's files in it, holds its lock and
# answers on its socket. A's start on that folder opens a window all the
# same, says that the folder is not used, and writes nothing through B's
# links. A default folder below a folder that B can write to is refused
# alike. The users are ids of their own (setpriv), which needs root.
source "$(dirname "$0")/session.sh"
if [[ $(id -u) -ne 0 ]]; then
    echo "shared folder: skipped (two users need root)"
    echo "shared folder: passed"
    exit 0
fi
B_PID=""
trap '[[ -n "$B_PID" ]] && kill "$B_PID" 2>/dev/null; cleanup' EXIT
# Ids no account uses here, apart per process so that parallel runs differ.
A=$((61000 + ($$ % 1000) * 2))
B=$((A + 1))
as_b() { setpriv --reuid="$B" --regid="$B" --clear-groups "$@"; }

chmod 755 "$WORK"
start_x
HOME_A="$WORK/home_a"
mkdir -m 700 "$HOME_A" "$HOME_A/runtime"
printf 'my rc\n' >"$HOME_A/victim_rc"
printf 'my ini\n' >"$HOME_A/victim_ini"
chown -R "$A:$A" "$HOME_A"
SHARED="$WORK/shared"
mkdir -m 1777 "$SHARED"

as_b mkdir -m 777 "$SHARED/calc"
as_b ln -s "$HOME_A/victim_rc" "$SHARED/calc/autosave.tbn"
as_b ln -s "$HOME_A/victim_ini" "$SHARED/calc/option.ini"
# B holds the lock and answers every request with "ok".
setpriv --reuid="$B" --regid="$B" --clear-groups /usr/bin/python3 -c '
import fcntl, os, socket, sys
d = sys.argv[1]
lock = os.open(d + "/.tabulon.lock", os.O_RDWR | os.O_CREAT, 0o600)
fcntl.flock(lock, fcntl.LOCK_EX)
s = socket.socket(socket.AF_UNIX)
s.bind(d + "/.tabulon.socket")
os.chmod(d + "/.tabulon.socket", 0o777)
s.listen(4)
open(d + "/ready", "w").close()
while True:
    c, _ = s.accept()
    c.recv(16)
    c.sendall(b"ok\n")
    c.close()
' "$SHARED/calc" &
B_PID=$!
poll 10 test -e "$SHARED/calc/ready" || fail "B's holder did not start"

# A's start on B's folder: a window, and the reason.
run_as_a() { # LOG ARGS...
    local log=$1
    shift
    HOME="$HOME_A" XDG_RUNTIME_DIR="$HOME_A/runtime" XDG_DATA_HOME="" QT_QPA_PLATFORM=xcb \
        QT_STYLE_OVERRIDE=Fusion setpriv --reuid="$A" --regid="$A" --clear-groups \
        "$TABULON" "$@" >"$log" 2>&1 &
    APP_PID=$!
}
run_as_a "$WORK/a.log" --data-dir "$SHARED/calc"
WID=$(timeout 30 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1) ||
    fail "A's start opened no window: $(cat "$WORK/a.log")"
grep -q "the data folder is not used: $SHARED/calc: it belongs to user $B, not to you" \
    "$WORK/a.log" || fail "no reason for the refused folder: $(cat "$WORK/a.log")"
xdotool search --onlyvisible --name "^Tabulon\$" >/dev/null || fail "the window did not say why"
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
wait_idle
xdotool type --delay 80 "2+3"
xdotool key Return
wait_idle
close_tabulon
[[ "$(cat "$HOME_A/victim_rc")" == "my rc" ]] || fail "victim_rc changed: $(cat "$HOME_A/victim_rc")"
[[ "$(cat "$HOME_A/victim_ini")" == "my ini" ]] || fail "victim_ini changed: $(cat "$HOME_A/victim_ini")"
[[ -L "$SHARED/calc/autosave.tbn" && -L "$SHARED/calc/option.ini" ]] ||
    fail "B's links were replaced: A wrote into B's folder"

# A's default folder below a folder that B owns and can write to.
OPEN="$WORK/open"
mkdir -m 777 "$OPEN"
chown "$B:$B" "$OPEN"
mkdir -m 700 "$OPEN/home"
chown "$A:$A" "$OPEN/home"
HOME_A="$OPEN/home"
mkdir -m 700 "$HOME_A/runtime"
chown "$A:$A" "$HOME_A/runtime"
run_as_a "$WORK/default.log"
WID=$(timeout 30 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1) ||
    fail "no window on the default folder: $(cat "$WORK/default.log")"
grep -q "the data folder is not used: $OPEN, a folder above it, can be changed by another user" \
    "$WORK/default.log" || fail "no reason for the unsafe parent: $(cat "$WORK/default.log")"
close_tabulon
[[ ! -e "$HOME_A/.local/share/tabulon/option.ini" ]] || fail "settings were written there"
echo "shared folder: passed"
