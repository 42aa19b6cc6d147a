#!/usr/bin/env bash
# Start-up of tabulon's window against a minimal Qt 6 window, interleaved in
# one run under a private Xvfb: time from exec until the first top-level
# window is mapped, and peak resident memory (VmHWM) at that moment and
# after a short settle, and the processor time of all its threads until the
# map (cpu). Prints the medians and the ratios. A third row, the
# minimal window with a label and a menu bar, shows what text alone costs.
# Usage: bench/startup.sh [BUILD_DIR]   (default build/bench; env RUNS=20)
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"
build=${1:-$bench_build}
runs=${RUNS:-20}
tabulon=$build/app/tabulon
minimal=$build/bench/minimal_window
timer=$build/bench/map_timer
needs_built "$tabulon" "$minimal" "$timer"
needs_tools bench Xvfb

bench_x bare

# A run that fails (no map in time, a program that died) ends the benchmark
# with the programs' last messages.
failed() {
    echo "startup.sh: a run of $1 failed; the last messages:" >&2
    tail -n 5 "$work/programs.log" >&2
    exit 1
}
run_tabulon() {
    local dir
    dir=$(mktemp -d "$work/data.XXXX")
    "$timer" "$tabulon" --data-dir "$dir" 2>>"$work/programs.log" || failed tabulon
}
run_minimal() { "$timer" "$minimal" "$@" 2>>"$work/programs.log" || failed "minimal_window $*"; }

# One of each first, uncounted: font and shader caches, page cache.
run_minimal >/dev/null
run_minimal --text >/dev/null
run_tabulon >/dev/null
for ((i = 0; i < runs; i++)); do
    run_minimal >>"$work/minimal"
    run_minimal --text >>"$work/text"
    run_tabulon >>"$work/tabulon"
done

# median FIELD FILE
median() {
    awk -v key="$1" '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == key) print kv[2] } }' "$2" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
awk -v runs="$runs" \
    -v tm="$(median map_ms "$work/tabulon")" -v mm="$(median map_ms "$work/minimal")" \
    -v th="$(median hwm_kib "$work/tabulon")" -v mh="$(median hwm_kib "$work/minimal")" \
    -v ts="$(median settled_hwm_kib "$work/tabulon")" -v ms="$(median settled_hwm_kib "$work/minimal")" \
    -v xm="$(median map_ms "$work/text")" -v xh="$(median hwm_kib "$work/text")" \
    -v tc="$(median cpu_ms "$work/tabulon")" -v mc="$(median cpu_ms "$work/minimal")" \
    -v xc="$(median cpu_ms "$work/text")" \
    -v xs="$(median settled_hwm_kib "$work/text")" '
    BEGIN {
        printf "runs: %d each, interleaved, medians (a shared machine: read the medians)\n", runs
        printf "%-16s %12s %12s %16s %22s\n", "", "map (ms)", "cpu (ms)", "VmHWM (MiB)", "VmHWM settled (MiB)"
        printf "%-16s %12.1f %12.1f %16.1f %22.1f\n", "minimal window", mm, mc, mh / 1024, ms / 1024
        printf "%-16s %12.1f %12.1f %16.1f %22.1f\n", "minimal + text", xm, xc, xh / 1024, xs / 1024
        printf "%-16s %12.1f %12.1f %16.1f %22.1f\n", "tabulon", tm, tc, th / 1024, ts / 1024
        printf "against the minimal window: %.2f times, %+.1f MiB at map\n", tm / mm, (th - mh) / 1024
        printf "against the minimal window with text: %.2f times (target at most 1.10), %+.2f MiB at map, %+.2f MiB settled (target at most +2)\n",
            tm / xm, (th - xh) / 1024, (ts - xs) / 1024
    }'
