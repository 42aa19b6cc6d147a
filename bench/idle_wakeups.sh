#!/usr/bin/env bash
# How often tabulon's main thread wakes while nobody touches it: the window
# is started under a private Xvfb with openbox, made active (Text1 has the
# caret), left alone for IDLE seconds, and then its main thread's voluntary
# context switches are counted over WINDOW seconds. Prints each run and
# the median.
# Usage: bench/idle_wakeups.sh [BUILD_DIR]   (default build/bench; env
# RUNS=3, IDLE=12, WINDOW=5)
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"
build=${1:-$bench_build}
runs=${RUNS:-3}
idle=${IDLE:-12}
window=${WINDOW:-5}
tabulon=$build/app/tabulon
needs_built "$tabulon"
needs_tools bench Xvfb openbox xdotool

bench_x openbox

switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$1/status"; }

for ((r = 1; r <= runs; r++)); do
    data=$(mktemp -d "$work/data.XXXX")
    "$tabulon" --data-dir "$data" 2>>"$work/tabulon.log" &
    app=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1)
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
    sleep "$idle" # the quiet before the count: the subject of the measure
    before=$(switches "$app")
    sleep "$window"
    after=$(switches "$app")
    echo "run $r: $((after - before)) wake-ups in ${window} s after ${idle} s idle"
    echo $((after - before)) >>"$work/counts"
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=""
done
sort -n "$work/counts" | awk -v w="$window" -v runs="$runs" '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median of %d runs: %s wake-ups of the main thread in %d s (target at most 5)\n", runs, m, w }'
