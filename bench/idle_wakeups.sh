#!/usr/bin/env bash
# How often tabulon's main thread wakes while nobody touches it: the window
# is started under a private Xvfb with openbox, made active (Text1 has the
# caret), left alone for IDLE seconds, and then its main thread's voluntary
# context switches are counted over WINDOW seconds. Prints each run and
# the median.
# Usage: bench/idle_wakeups.sh [BUILD_DIR]   (default build/bench; env
# RUNS=3, IDLE=12, WINDOW=5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/bench}
runs=${RUNS:-3}
idle=${IDLE:-12}
window=${WINDOW:-5}
tabulon=$build/app/tabulon
[[ -x $tabulon ]] || { echo "missing $tabulon: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/deps.sh bench" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=bench/private_xvfb.sh
source "$here/private_xvfb.sh"
start_private_xvfb "$work"
pids+=("$xvfb_pid")
openbox >"$work/openbox.log" 2>&1 &
pids=("$!" "${pids[@]}")
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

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
    kill "$app" && wait "$app" 2>/dev/null || true
done
sort -n "$work/counts" | awk -v w="$window" -v runs="$runs" '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median of %d runs: %s wake-ups of the main thread in %d s (target at most 5)\n", runs, m, w }'
