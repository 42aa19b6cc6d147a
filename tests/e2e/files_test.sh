#!/usr/bin/env bash
# Files that are no regular files: a named pipe as option.ini or as a skin
# picture does not hold the start (nothing writes to the pipe, so a read
# would wait for ever: the window shows all the same); autosave.tbn
# and option.ini as links to a character device are written into it and
# stay links to that device; Save As onto a full disk tells the user and
# keeps nothing half written. The device and the full disk need root.
source "$(dirname "$0")/session.sh"
FULL="$WORK/full"
trap 'umount "$FULL" 2>/dev/null || true; cleanup' EXIT
start_x

# The id of a shown window whose whole title is $1, waiting up to 10 s; a
# search can fail while another window goes away, so it is tried again.
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 | grep .; }
find_window() {
    poll 10 shown "$1"
}

# Starts the program and fails unless its window shows (a start held by the
# pipe never shows it).
start_despite() {
    QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion "$TABULON" --data-dir "$DATA" >"$WORK/tabulon.log" 2>&1 &
    APP_PID=$!
    WID=$(timeout 30 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1) ||
        fail "$1: no window: $(cat "$WORK/tabulon.log")"
    xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
    wait_idle
}

mkfifo "$DATA/option.ini"
start_despite "option.ini a named pipe"
# The close tells the user that the settings could not be saved.
xdotool key --clearmodifiers alt+F4
BOX=$(find_window Tabulon) || fail "no message of the unsaved settings"
xdotool windowactivate --sync "$BOX" >/dev/null 2>&1 || xdotool windowfocus --sync "$BOX"
xdotool key Return
app_gone() { ! kill -0 "$APP_PID" 2>/dev/null; }
poll 10 app_gone || fail "the window did not close after the message"
wait "$APP_PID" || fail "tabulon exited with $?"
APP_PID=""
[[ -p "$DATA/option.ini" ]] || fail "option.ini is no named pipe any more"
grep -q "Is a named pipe" "$WORK/tabulon.log" || fail "no word of the pipe: $(cat "$WORK/tabulon.log")"
rm -f "$DATA/option.ini"

printf '[Interface]\ntop=notonTop\ncolor=Yellow\n' >"$DATA/option.ini"
mkfifo "$DATA/skin_bu.jpg"
start_despite "skin_bu.jpg a named pipe"
screenshot files_skin_pipe
close_tabulon
rm -f "$DATA/skin_bu.jpg" "$DATA/option.ini" "$DATA/autosave.tbn"

if [[ $(id -u) -ne 0 ]]; then
    echo "files: skipped the character device and the full disk (they need root)"
    echo "files: passed"
    exit 0
fi

if ! mknod "$WORK/null" c 1 3 2>/dev/null; then
    echo "files: skipped the character device and the full disk (mknod is not allowed here)"
    echo "files: passed"
    exit 0
fi
chmod 666 "$WORK/null"
ln -s "$WORK/null" "$DATA/autosave.tbn"
ln -s "$WORK/null" "$DATA/option.ini"
start_tabulon
xdotool type --delay 80 "2+3"
xdotool key Return
wait_idle
close_tabulon
[[ -c "$WORK/null" ]] || fail "the device node was replaced: $(ls -l "$WORK/null")"
[[ -L "$DATA/autosave.tbn" && -L "$DATA/option.ini" ]] || fail "the links were replaced"
rm -f "$DATA/autosave.tbn" "$DATA/option.ini"

mkdir "$FULL"
if ! mount -t tmpfs -o size=16k tabulon-e2e "$FULL" 2>/dev/null; then
    echo "files: skipped the full disk (mounting a tmpfs is not allowed here)"
    echo "files: passed"
    exit 0
fi
echo "earlier" >"$FULL/tape.tbn"
dd if=/dev/zero of="$FULL/filler" bs=1k count=64 2>/dev/null || true
start_tabulon
xdotool key ctrl+s
DIALOG=$(find_window "Save As") || fail "no Save As dialog"
xdotool windowactivate --sync "$DIALOG" >/dev/null 2>&1 || xdotool windowfocus --sync "$DIALOG"
wait_idle
xdotool type --delay 20 "$FULL/tape.tbn"
xdotool key Return
# The dialog asks before replacing the earlier tape: Yes.
question() { xdotool search --onlyvisible --name "^Save As\$" 2>/dev/null | grep -vx "$DIALOG" | head -n1 | grep .; }
QUESTION=$(poll 10 question && question) || fail "no question before replacing tape.tbn"
xdotool windowactivate --sync "$QUESTION" >/dev/null 2>&1 || xdotool windowfocus --sync "$QUESTION"
xdotool key alt+y
BOX=$(find_window Tabulon) || fail "no message of the failed save"
import -window "$BOX" "$ARTIFACTS/files_full_disk.png"
echo "screenshot: $ARTIFACTS/files_full_disk.png"
[[ "$(cat "$FULL/tape.tbn")" == "earlier" ]] || fail "the earlier tape changed"
[[ -z "$(find "$FULL" -name '.tape.tbn.tmp-*')" ]] || fail "a temporary file was left"
xdotool windowactivate --sync "$BOX" >/dev/null 2>&1 || true
xdotool key Return
box_gone() { ! xdotool search --onlyvisible --name "^Tabulon\$" >/dev/null 2>&1; }
poll 10 box_gone || fail "the message stayed open"
close_tabulon
echo "files: passed"
