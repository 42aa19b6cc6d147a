#!/usr/bin/env bash
# Records which functions of the window's module run at start, for the
# module's link to place them together (app/start_order.cmake): the window
# runs under callgrind on a private Xvfb; the functions that ran until the
# first map come first, then those that ran in the moment after it (the
# first paint). Writes the list to app/start_order.txt, or to OUT.
# Usage: bench/record_start_order.sh [BUILD_DIR] [OUT]   (default build/bench)
# env SETTLE: seconds under callgrind after the map (default 10)
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"
build=${1:-$bench_build}
out=${2:-$bench_dir/../app/start_order.txt}
settle=${SETTLE:-10}
tabulon=$build/app/tabulon
needs_built "$tabulon"
needs_tools bench valgrind callgrind_control Xvfb

bench_x bare
mkdir "$work/data"
# Part 1 ends as the window is mapped (the toolkit's first map request),
# part 2 when callgrind_control asks for it.
valgrind --tool=callgrind --dump-before=xcb_map_window --demangle=no --compress-strings=no \
    --callgrind-out-file="$work/cg.%p" "$tabulon" --data-dir "$work/data" 2>"$work/valgrind.log" &
app=$!
# shellcheck disable=SC2317 # called through poll
dumped() { [[ -s $work/cg.$app.$1 ]]; }
poll 300 dumped 1 || { echo "no map within 300 s; valgrind said:" >&2; tail -n 5 "$work/valgrind.log" >&2; exit 1; }
sleep "$settle" # a measured period under callgrind after the map, not a wait for a state
callgrind_control -d "$app" >/dev/null 2>&1
poll 60 dumped 2 || { echo "callgrind made no second dump" >&2; exit 1; }

# The module's functions in a dump, one a line, named as their sections
# are: callgrind's 'N marks a recursion depth; a complete object's
# constructor (C1) is an alias of the base object's (C2), whose name the
# section takes.
functions() {
    awk '/^ob=/ { ob = substr($0, 4) } /^fn=/ && ob ~ /\/tabulon-window\.so$/ { print substr($0, 4) }' "$1" |
        sed -e "s/'[0-9]*\$//" -e 's/C1E/C2E/' | grep -E '^[A-Za-z_][A-Za-z0-9_.$]*$' |
        grep -v '\.cold$' | LC_ALL=C sort -u
}
functions "$work/cg.$app.1" >"$work/map"
functions "$work/cg.$app.2" | LC_ALL=C comm -23 - "$work/map" >"$work/paint"
{
    echo "# The window module's functions that run at start, as recorded by"
    echo "# bench/record_start_order.sh: those until the first map, then those of the"
    echo "# moment after it. The link places them in this order ahead of the rest of"
    echo "# the code (app/start_order.cmake); a name that is gone only costs memory."
    echo "# until the map: $(wc -l <"$work/map")"
    cat "$work/map"
    echo "# after the map: $(wc -l <"$work/paint")"
    cat "$work/paint"
} >"$out"
echo "$(wc -l <"$work/map") functions until the map, $(wc -l <"$work/paint") after it: $out"
