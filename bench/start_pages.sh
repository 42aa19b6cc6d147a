#!/usr/bin/env bash
# The window module's pages resident at the first map: starts the window
# under a private Xvfb RUNS times (default 5) and prints, from its
# /proc/PID/smaps at the map, the median resident KiB of the module's code
# and of its read-only data, against their sizes, and how many of the
# functions in app/start_order.txt the module still holds. Exits with 1
# when the code resident at the map exceeds TEXT_BUDGET_KIB (default 280)
# or fewer than 95 % of the listed functions are left: then record the
# list again (bench/record_start_order.sh). A few functions gone already
# cost a 64 KiB window each.
# Usage: bench/start_pages.sh [BUILD_DIR]   (default build/bench)
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"
build=${1:-$bench_build}
runs=${RUNS:-5}
budget=${TEXT_BUDGET_KIB:-280}
list=$bench_dir/../app/start_order.txt
tabulon=$build/app/tabulon
timer=$build/bench/map_timer
needs_built "$tabulon" "$timer"
module=$(find "$build/lib" -name tabulon-window.so -print -quit 2>/dev/null || true)
[[ -n $module ]] || { echo "missing tabulon-window.so: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
needs_tools bench Xvfb

bench_x bare

# The module's resident KiB at the map by mapping: code (r-xp) and the
# read-only data after it (the first r--p after the code).
for ((i = 0; i <= runs; i++)); do
    dir=$(mktemp -d "$work/data.XXXX")
    "$timer" --smaps "$work/smaps" "$tabulon" --data-dir "$dir" >/dev/null 2>>"$work/programs.log" ||
        { echo "start_pages.sh: the window did not map:" >&2; tail -n 5 "$work/programs.log" >&2; exit 1; }
    ((i > 0)) || continue # the first run fills the page cache
    awk '/^[0-9a-f]+-[0-9a-f]+ / { mine = ($6 ~ /\/tabulon-window\.so$/); perm = $2 }
         mine && /^Rss:/ { if (perm == "r-xp") { text = $2; code = 1 } else if (code && !data) data = $2 }
         END { print text, data }' "$work/smaps" >>"$work/rss"
done
median() { # COLUMN
    awk -v c="$1" '{ print $c }' "$work/rss" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
text=$(median 1)
data=$(median 2)

# Sizes of the code and read-only data segments, and the listed names left.
text_size=0 data_size=0
while read -r type _ _ _ _ memsz flag1 flag2 _; do
    [[ $type == LOAD ]] || continue
    if [[ $flag1 == R && $flag2 == E ]]; then
        text_size=$((16#${memsz#0x} / 1024))
    elif [[ $flag1 == R && $flag2 == 0x* ]] && ((text_size > 0 && data_size == 0)); then
        data_size=$((16#${memsz#0x} / 1024))
    fi
done < <(readelf -lW "$module")
listed=$(grep -cE '^[A-Za-z_][A-Za-z0-9_.$]*$' "$list" || true)
left=$(nm --defined-only "$module" | awk '{ print $3 }' | LC_ALL=C sort -u |
    LC_ALL=C comm -12 - <(grep -E '^[A-Za-z_][A-Za-z0-9_.$]*$' "$list" | LC_ALL=C sort -u) | wc -l)

echo "runs: $runs, medians of the window module's resident pages at the first map"
printf "code: %d KiB resident of %d KiB (budget %d)\n" "$text" "$text_size" "$budget"
printf "read-only data: %d KiB resident of %d KiB\n" "$data" "$data_size"
printf "start order: %d of the %d listed functions are in the module\n" "$left" "$listed"
status=0
if ((text > budget)); then
    echo "start_pages.sh: the code resident at the map is over its budget" >&2
    status=1
fi
if ((listed == 0 || left * 20 < listed * 19)); then
    echo "start_pages.sh: the start order is out of date: bench/record_start_order.sh" >&2
    status=1
fi
exit "$status"
