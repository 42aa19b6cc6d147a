#!/usr/bin/env bash
# Resident memory of the window around a Paste (Ctrl+V) of a clipboard
# whose first line is far longer than Paste takes, under a private Xvfb:
# VmRSS and VmHWM before the paste, once the refusal is shown, and after it
# is closed; then the same for a first line that Paste takes whole.
# Usage: bench/paste_memory.sh [TABULON]   (default build/bench/app/tabulon; env MB=100)
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"
tabulon=${1:-$bench_build/app/tabulon}
mb=${MB:-100}
needs_built "$tabulon"
needs_tools test Xvfb xdotool xclip

bench_x openbox
clip=""
trap 'stop_pids "$clip"; bench_x_cleanup' EXIT

kib() { # FIELD: VmRSS or VmHWM of the window, in KiB
    awk -v f="$1:" '$1 == f { print $2 }' "/proc/$app/status"
}
report() { # WHEN
    printf '%-28s VmRSS %7d KiB   VmHWM %7d KiB\n' "$1" "$(kib VmRSS)" "$(kib VmHWM)"
}
# Serves the file as the clipboard until another owner takes it.
own_clipboard() { # FILE
    stop_pids "$clip"
    xclip -selection clipboard -quiet -i "$1" >/dev/null 2>&1 &
    clip=$!
    poll 20 sh -c 'xclip -selection clipboard -o 2>/dev/null | head -c1 | grep -q .'
}
message_shown() { xdotool search --onlyvisible --name '^Tabulon$' >/dev/null 2>&1; }
message_gone() { ! message_shown; }

mkdir "$work/data"
"$tabulon" --data-dir "$work/data" >"$work/tabulon.log" 2>&1 &
app=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1)
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus --sync "$wid"

echo "== a first line of $mb MB (refused)"
head -c "$((mb * 1000000))" /dev/zero | tr '\0' '7' >"$work/long.txt"
own_clipboard "$work/long.txt"
report "before the paste"
xdotool key ctrl+v
poll 60 message_shown || { echo "no refusal shown" >&2; exit 1; }
report "refusal shown"
xdotool key Return
poll 20 message_gone
report "refusal closed"

echo "== a first line of 4096 characters (taken)"
{ head -c 4096 /dev/zero | tr '\0' '7'; echo; } >"$work/short.txt"
own_clipboard "$work/short.txt"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus --sync "$wid"
report "before the paste"
xdotool key ctrl+v
# The line is on the window once its accessible text is: a round trip to
# the window, then the figures.
xdotool getmouselocation >/dev/null
sleep 0.5 # the interval of the look, not a wait for a state
report "after the paste"
