# shellcheck shell=bash
# Sourced by the end-to-end tests, the bench scripts and the package check:
# a private X server on a display of its own choosing, with the openbox
# window manager unless asked for a bare server.
#
# start_private_x WORK [bare]
#   Starts Xvfb (one 1024x768 screen, 24 bits, no TCP) and, without "bare",
#   openbox; returns once each is ready, or fails with its log. Exports
#   DISPLAY, a private XDG_RUNTIME_DIR under WORK and QT_QPA_PLATFORM=xcb,
#   so that Qt programs use this server; sets XVFB_PID and WM_PID
#   ("" on a bare server). WORK must exist; the logs go there.
# stop_private_x
#   Ends openbox and Xvfb (by their pids) and waits for them.
# poll SECONDS CMD..., stop_pids PID...
#   From scripts/session_lib.sh, for the scripts that source this one.

# shellcheck source=scripts/session_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/session_lib.sh"

XVFB_PID=""
WM_PID=""

start_private_x() { # WORK [bare]
    local work=$1 bare=${2:-}
    # Xvfb writes the display's number to the descriptor once it accepts
    # connections.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    XVFB_PID=$!
    if ! poll 20 test -s "$work/display"; then
        echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        return 1
    fi
    DISPLAY=":$(head -n1 "$work/display")"
    XDG_RUNTIME_DIR="$work/runtime"
    export DISPLAY XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    [[ "$bare" == bare ]] && return 0
    # openbox runs its start command once it has taken the screen, bound its
    # keys and entered its main loop: from then on it manages new windows.
    rm -f "$work/wm_ready"
    openbox --startup "touch '$work/wm_ready'" >"$work/openbox.log" 2>&1 &
    WM_PID=$!
    if ! poll 20 test -e "$work/wm_ready"; then
        echo "openbox did not start: $(cat "$work/openbox.log")" >&2
        return 1
    fi
}

stop_private_x() {
    stop_pids "$WM_PID" "$XVFB_PID"
    WM_PID=""
    XVFB_PID=""
}
