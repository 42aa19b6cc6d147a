#!/usr/bin/env bash
# The README's picture of the window, and the examples of its user guide
# typed with real keys. The picture (a few calculations, one with a function
# pasted in) goes to the artifacts as readme_screenshot.png; copy it to
# docs/screenshot.png when the window's look changes.
source "$(dirname "$0")/session.sh"
CLIP_PID=""

# Puts the text on the clipboard and pastes it; xclip serves it until the
# next paste_text or the end of the test. The window has pasted the earlier
# text before that xclip ends.
paste_text() {
    if [[ -n "$CLIP_PID" ]]; then
        wait_idle
        kill "$CLIP_PID" 2>/dev/null || true
        wait "$CLIP_PID" 2>/dev/null || true
    fi
    printf '%s' "$1" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
    CLIP_PID=$!
    served() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" == "$1" ]]; }
    poll 5 served "$1" || fail "xclip does not serve '$1'"
    xdotool key ctrl+v
}

start_x
start_tabulon
xdotool type --delay 60 "12+345"
xdotool key space
xdotool type --delay 60 "(2+3)*4"
xdotool key space
paste_text '2*Sqr(2)'
xdotool key space
xdotool type --delay 60 "5+-3"
xdotool key space
xdotool type --delay 60 "1/3"
xdotool key Return
wait_idle
screenshot readme_screenshot

xdotool key space
xdotool type --delay 60 "5-3"
xdotool key space
xdotool type --delay 60 "2+3"
xdotool key Return
xdotool type --delay 60 "*4"
xdotool key Return space
xdotool type --delay 60 "(2+3)4"
xdotool key space
xdotool type --delay 60 "5*3-"
xdotool key space
xdotool type --delay 60 "12"
xdotool key Escape
xdotool key space
xdotool type --delay 60 "12"
xdotool key BackSpace
xdotool type --delay 60 "5"
xdotool key space
paste_text 'Sqr(2)' # begins with no number: not pasted, the line stays empty
xdotool key space
paste_text '2*Sqr(2)+5km'
xdotool key space
xdotool key shift+F2
xdotool type --delay 60 "1/3"
xdotool key space
xdotool type --delay 60 "1/(2+-2)" # no value: nothing goes on the tape
xdotool key Return space
close_tabulon
kill "$CLIP_PID" 2>/dev/null || true
wait "$CLIP_PID" 2>/dev/null || true
check_autosave "12+345=357" "(2+3)*4=20" "2*Sqr(2)=2.8284271247" "5-3=2" "1/3=0.3333333333" \
    "-53=-53" "2+3=5" "2+3*4=14" "(2+3)*4=20" "5*-3=-15" "1=1" "15=15" \
    "2*Sqr(2)+5km=5002.8284271248" "1/3=0.33"
echo "screenshot: passed"
