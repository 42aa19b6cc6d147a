# Sourced by the bench scripts. start_private_xvfb WORK starts Xvfb on a free
# display, sets xvfb_pid, exports DISPLAY and a private XDG_RUNTIME_DIR
# under WORK, and clears any Wayland choice so Qt uses xcb.
start_private_xvfb() {
    local work=$1
    # Xvfb picks a free display and writes its number to the pipe.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.05
    done
    [[ -s $work/display ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$(head -n1 "$work/display")
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
