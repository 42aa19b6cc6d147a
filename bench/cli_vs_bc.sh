#!/usr/bin/env bash
# Times `tabulon -e -` against `bc -l` as whole processes on the same
# generated lines of arithmetic (bench/gen_arith.awk), runs interleaved, and
# prints the median lines per second of each and their ratio. Checks first
# that both answer every line and that the two agree on the values.
# Usage: bench/cli_vs_bc.sh [PATH/TO/tabulon] [LINES]   (env RUNS, default 11)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bench/app/tabulon}
lines=${2:-100000}
runs=${RUNS:-11}

command -v bc >/dev/null || { echo "bc is missing: scripts/deps.sh bench" >&2; exit 2; }
[[ -x $bin ]] || { echo "no tabulon at $bin: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v lines="$lines" -f "$here/gen_arith.awk" >"$work/input"
export BC_LINE_LENGTH=0 # one line per result, as tabulon writes them

# Both must answer every line; tabulon's unrounded values must match bc's.
"$bin" -e - --raw <"$work/input" >"$work/tabulon.raw" || { echo "tabulon failed on some line" >&2; exit 1; }
bc -l <"$work/input" >"$work/bc.out"
for f in tabulon.raw bc.out; do
    n=$(wc -l <"$work/$f")
    [[ $n -eq $lines ]] || { echo "$f has $n lines, wanted $lines" >&2; exit 1; }
done
paste -d' ' "$work/tabulon.raw" "$work/bc.out" | awk -v lines="$lines" '
    { d = $1 - $2; if (d < 0) d = -d; m = $2 < 0 ? -$2 : $2
      if (d <= 1e-9 * (m > 1 ? m : 1)) ok++; else if (bad++ < 3) print "differs: " NR ": " $0 }
    END { printf "values: %d of %d lines agree with bc (relative 1e-9)\n", ok, lines }'

# nanoseconds of one whole-process run over the input
timed() {
    local start end
    start=$(date +%s%N)
    "$@" <"$work/input" >/dev/null || true
    end=$(date +%s%N)
    echo $((end - start))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/t.tabulon"
: >"$work/t.bc"
for ((i = 0; i < runs; i++)); do
    timed "$bin" -e - >>"$work/t.tabulon"
    timed bc -l >>"$work/t.bc"
done
t_tab=$(median <"$work/t.tabulon")
t_bc=$(median <"$work/t.bc")
awk -v n="$lines" -v a="$t_tab" -v b="$t_bc" -v runs="$runs" 'BEGIN {
    printf "lines: %d, runs: %d each, interleaved, medians\n", n, runs
    printf "tabulon -e -: %10.0f lines/s (%.3f s)\n", n / (a / 1e9), a / 1e9
    printf "bc -l:        %10.0f lines/s (%.3f s)\n", n / (b / 1e9), b / 1e9
    printf "ratio tabulon/bc: %.2f\n", b / a
}'
