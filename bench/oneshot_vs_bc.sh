#!/usr/bin/env bash
# Times one-shot evaluation as whole processes: `tabulon -e 1/3` against
# `echo 1/3 | bc -l`, runs interleaved, each round a loop of LOOP runs of
# each. Prints the median wall time of one run, the median peak resident
# memory (GNU time's %M) and the ratios against the targets.
# Usage: bench/oneshot_vs_bc.sh [PATH/TO/tabulon]   (env ROUNDS, default 15;
# LOOP, default 40)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bench/app/tabulon}
rounds=${ROUNDS:-15}
loop=${LOOP:-40}

command -v bc >/dev/null || { echo "bc is missing: scripts/deps.sh bench" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "GNU time is missing: scripts/deps.sh bench" >&2; exit 2; }
[[ -x $bin ]] || { echo "no tabulon at $bin: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }

# Both must give the answer first.
[[ $("$bin" -e 1/3) == 0.3333333333 ]] || { echo "tabulon -e 1/3 gave '$("$bin" -e 1/3)'" >&2; exit 1; }
[[ $(echo 1/3 | bc -l) == .33333333333333333333 ]] || { echo "bc -l disagrees" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_tabulon() { "$bin" -e 1/3 >/dev/null; }
run_bc() { echo 1/3 | bc -l >/dev/null; }

# microseconds of one run: a loop of $loop runs, divided
per_run_us() {
    local start end i
    start=$EPOCHREALTIME
    for ((i = 0; i < loop; i++)); do "$1"; done
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" -v n="$loop" 'BEGIN { printf "%.1f\n", (e - s) * 1e6 / n }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

run_tabulon
run_bc # page cache
for ((r = 0; r < rounds; r++)); do
    per_run_us run_tabulon >>"$work/t.tabulon"
    per_run_us run_bc >>"$work/t.bc"
    /usr/bin/time -f %M -a -o "$work/m.tabulon" "$bin" -e 1/3 >/dev/null
    echo 1/3 | /usr/bin/time -f %M -a -o "$work/m.bc" bc -l >/dev/null
done

awk -v rounds="$rounds" -v loop="$loop" \
    -v tt="$(median <"$work/t.tabulon")" -v tb="$(median <"$work/t.bc")" \
    -v mt="$(median <"$work/m.tabulon")" -v mb="$(median <"$work/m.bc")" 'BEGIN {
    printf "rounds: %d of %d runs each, interleaved, medians (a shared machine: read the medians)\n", rounds, loop
    printf "%-22s %12s %16s\n", "", "wall (ms)", "peak RSS (MiB)"
    printf "%-22s %12.2f %16.2f\n", "tabulon -e 1/3", tt / 1000, mt / 1024
    printf "%-22s %12.2f %16.2f\n", "echo 1/3 | bc -l", tb / 1000, mb / 1024
    printf "wall ratio tabulon/bc: %.2f (target at most 1.5)\n", tt / tb
    printf "peak RSS of tabulon: %.2f MiB (target at most 5)\n", mt / 1024
}'
