#!/usr/bin/env bash
# The data folder under a rough hand: removed while the window runs, it is
# made again at the close and the tape is there; an option.ini that is a
# loop of links is left alone and the reason given is the system's; under
# a read-only home the reason names the folder that could not be made.
source "$(dirname "$0")/session.sh"
RO_HOME="$WORK/home"
trap 'umount "$RO_HOME" 2>/dev/null || true; cleanup' EXIT
start_x

type_sum() {
    xdotool type --delay 80 "2+3"
    xdotool key Return
    wait_idle
}

# Sends SIGTERM and waits (bounded) for the end; fails unless it is 0.
end_by_term() {
    kill -TERM "$APP_PID"
    poll 10 app_gone || fail "tabulon still runs after SIGTERM"
    wait "$APP_PID" || fail "tabulon exited with $?: $(cat "$WORK/tabulon.log")"
    APP_PID=""
}

start_tabulon
type_sum
rm -rf "$DATA"
close_tabulon
check_autosave "2+3=5"
check_setting autosave true

rm -f "$DATA/option.ini"
ln -s option.ini "$DATA/option.ini"
start_tabulon
type_sum
end_by_term
[[ -L "$DATA/option.ini" ]] || fail "option.ini is no link any more"
grep -q "option.ini: could not be read (Too many levels of symbolic links)" "$WORK/tabulon.log" ||
    fail "no reason for the looping option.ini: $(cat "$WORK/tabulon.log")"
rm -f "$DATA/option.ini"

mkdir "$RO_HOME"
if ! mount -t tmpfs -o ro,size=64k tabulon-e2e-home "$RO_HOME" 2>/dev/null; then
    echo "data folder: skipped the read-only home (mounting a tmpfs is not allowed here)"
    echo "data folder: passed"
    exit 0
fi
HOME="$RO_HOME" XDG_DATA_HOME="" QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion "$TABULON" \
    >"$WORK/tabulon.log" 2>&1 &
APP_PID=$!
WID=$(timeout 30 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1) ||
    fail "no window under a read-only home: $(cat "$WORK/tabulon.log")"
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
wait_idle
type_sum
end_by_term
grep -q "autosave.tbn: its folder could not be made: Read-only file system" "$WORK/tabulon.log" ||
    fail "the read-only home's reason: $(cat "$WORK/tabulon.log")"
echo "data folder: passed"
