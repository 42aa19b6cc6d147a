#!/usr/bin/env bash
# Start-up of tabulon's window on Wayland against the minimal Qt 6 window
# with a label and a menu bar (minimal_window --text), under a private
# headless sway: natively (QT_QPA_PLATFORM=wayland) and through XWayland
# (xcb on sway's X server). Time from exec until sway reports the new
# window (its first frame is mapped), and the peak resident memory
# (VmHWM) then, in RUNS (default 10) interleaved runs; prints medians.
# sway refuses root: run as root, it and the programs run as user 65534.
# Usage: bench/wayland_startup.sh [BUILD_DIR]   (default build/bench)
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"
build=${1:-$bench_build}
runs=${RUNS:-10}
tabulon=$build/app/tabulon
minimal=$build/bench/minimal_window
needs_built "$tabulon" "$minimal"
needs_tools test sway swaymsg Xwayland jq

work=$(mktemp -d)
chmod 755 "$work"
runtime=$work/runtime
mkdir -m 700 "$runtime"
mkdir "$work/home" "$work/data"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    chown 65534:65534 "$runtime" "$work/home" "$work/data"
fi
sway_pid=""
events_pid=""
# sway first: the subscription ends with it (the reader of its events
# would keep waiting for more).
cleanup() {
    stop_pids "$sway_pid" "$events_pid"
    rm -rf "$work"
}
trap cleanup EXIT

user_env() {
    "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY=wayland-1 SWAYSOCK="${SWAYSOCK:-}" "$@"
}

# Waits up to 20 s for CMD to succeed.
wait_for() {
    local deadline=$((${EPOCHREALTIME/./} + 20000000))
    until "$@"; do
        ((${EPOCHREALTIME/./} < deadline)) || { echo "wayland_startup.sh: gave up waiting for $*" >&2; tail -n 5 "$work/programs.log" "$work/sway.log" >&2; exit 1; }
        sleep 0.01
    done
}

printf 'output HEADLESS-1 resolution 1024x768 bg #336699 solid_color\nxwayland enable\n' >"$work/sway.conf"
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
sway_socket() { SWAYSOCK=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n1); [[ -n $SWAYSOCK ]]; }
wait_for sway_socket
export SWAYSOCK
wait_for user_env swaymsg -t get_outputs >/dev/null
# sway's X server, as the programs it starts see it.
user_env swaymsg exec "echo \$DISPLAY > $work/home/display" >/dev/null
display_known() { [[ -s $work/home/display ]]; }
wait_for display_known
x_display=$(cat "$work/home/display")

# Every new window, stamped as it is reported; sway answers the
# subscription with a first tick.
user_env swaymsg -r -t subscribe -m '["window", "tick"]' 2>>"$work/sway.log" |
    while IFS= read -r line; do
        if [[ $line == *'"change": "new"'* ]]; then
            echo "${EPOCHREALTIME/./}" >>"$work/events"
        elif [[ $line == *'"first": true'* ]]; then
            : >"$work/events"
        fi
    done &
events_pid=$!
subscribed() { [[ -e $work/events ]]; }
wait_for subscribed

# One start: "ms KiB" from exec until sway reports its window.
run() { # PLATFORM PROGRAM ARGS...
    local platform=$1
    shift
    local seen start pid
    seen=$(wc -l <"$work/events")
    start=${EPOCHREALTIME/./}
    # A simple command, so that $! is the program's own process.
    "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY=wayland-1 QT_QPA_PLATFORM="$platform" DISPLAY="$x_display" "$@" \
        >/dev/null 2>>"$work/programs.log" &
    pid=$!
    reported() { (($(wc -l <"$work/events") > seen)); }
    wait_for reported
    local at hwm
    at=$(sed -n "$((seen + 1))p" "$work/events")
    hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((at - start) / 1000)) $hwm"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for platform in wayland xcb; do
    run "$platform" "$minimal" --text >/dev/null # caches
    run "$platform" "$tabulon" --data-dir "$work/data" >/dev/null
    : >"$work/m" && : >"$work/t"
    for ((i = 0; i < runs; i++)); do
        run "$platform" "$minimal" --text >>"$work/m"
        run "$platform" "$tabulon" --data-dir "$work/data" >>"$work/t"
    done
    name=$([[ $platform == wayland ]] && echo natively || echo "through XWayland")
    mt=$(cut -d' ' -f1 "$work/m" | median)
    tt=$(cut -d' ' -f1 "$work/t" | median)
    mm=$(cut -d' ' -f2 "$work/m" | median)
    tm=$(cut -d' ' -f2 "$work/t" | median)
    printf '%-18s minimal --text %5s ms %7.1f MiB   tabulon %5s ms %7.1f MiB   %.2f times, %+.2f MiB\n' \
        "$name" "$mt" "$(echo "$mm / 1024" | bc -l)" "$tt" "$(echo "$tm / 1024" | bc -l)" \
        "$(echo "$tt / $mt" | bc -l)" "$(echo "($tm - $mm) / 1024" | bc -l)"
done
