#!/usr/bin/env bash
# Started without --data-dir, the window keeps its files in
# $XDG_DATA_HOME/tabulon, having copied across the settings and tape that an
# earlier version left beside the program; the program's folder is left as
# it was.
source "$(dirname "$0")/session.sh"
# A copy of the program in a folder of its own, as an earlier version's
# folder with its files.
PROGRAM_DIR="$WORK/program"
mkdir -p "$PROGRAM_DIR"
cp "$TABULON" "$PROGRAM_DIR/tabulon"
# The window's module, where the program looks for it: the same place
# relative to the program as in the build.
module="$PROGRAM_DIR/$(realpath --relative-to="$(dirname "$TABULON")" "$TABULON_WINDOW_MODULE")"
mkdir -p "$(dirname "$module")"
cp "$TABULON_WINDOW_MODULE" "$module"
printf '[Interface]\nfont=italic\ntop=notonTop\ncolor=Green\nautostart=false\nautosave=true\n' \
    >"$PROGRAM_DIR/option.ini"
printf 'old\r\n' >"$PROGRAM_DIR/autosave.tbn"
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/xdg"
mkdir -p "$HOME"

start_x
QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion "$PROGRAM_DIR/tabulon" >"$WORK/tabulon.log" 2>&1 &
APP_PID=$!
WID=$(timeout 30 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1) ||
    fail "no window: $(cat "$WORK/tabulon.log")"
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
USER_DIR="$XDG_DATA_HOME/tabulon"
[[ "$(cat "$USER_DIR/autosave.tbn")" == $'old\r' ]] || fail "the earlier tape was not copied across"
xdotool type --delay 80 "2+3"
xdotool key Return
close_tabulon

DATA="$USER_DIR" check_autosave "2+3=5"
DATA="$USER_DIR" check_setting color Green
[[ "$(stat -c %a "$USER_DIR")" == 700 ]] || fail "the data folder is not private"
[[ "$(cat "$PROGRAM_DIR/autosave.tbn")" == $'old\r' ]] || fail "the program's folder changed"
[[ "$(ls "$PROGRAM_DIR")" == $'autosave.tbn\noption.ini\ntabulon' ]] ||
    fail "the program's folder has new files: $(ls "$PROGRAM_DIR")"
echo "home: passed"
