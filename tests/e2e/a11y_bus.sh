# shellcheck shell=bash
# Sourced after session.sh and start_x: a private session bus with its own
# accessibility bus, and Qt's bridge switched on for the calculator started
# next. Both buses end with the test (by the pids started here).
DBUS_PID=""
LAUNCHER_PID=""

stop_a11y_bus() {
    # The launcher leads its own process group: its bus daemon and registry go with it.
    [[ -n "$LAUNCHER_PID" ]] && kill -- -"$LAUNCHER_PID" 2>/dev/null && wait "$LAUNCHER_PID" 2>/dev/null
    [[ -n "$DBUS_PID" ]] && kill "$DBUS_PID" 2>/dev/null && wait "$DBUS_PID" 2>/dev/null
    return 0
}
trap 'cleanup; stop_a11y_bus' EXIT

# The accessibility bus answers on the session bus with its address.
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}

start_a11y_bus() {
    dbus-daemon --session --nofork --nopidfile --print-address=4 4>"$WORK/bus" 2>"$WORK/dbus.log" &
    DBUS_PID=$!
    # The daemon prints its address once it listens.
    poll 20 test -s "$WORK/bus" || fail "no session bus: $(cat "$WORK/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
    setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/atspi.log" 2>&1 &
    LAUNCHER_PID=$!
    poll 20 a11y_bus_up || fail "no accessibility bus: $(cat "$WORK/atspi.log")"
    export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Debian's Python, which has the AT-SPI bindings.
atspi_python() {
    /usr/bin/python3 "$@"
}

# The calculator at each of the scales its layout is checked at: 96 DPI,
# 144 DPI and Qt's scale factor 2. Starts it at the scale, runs CHECK NAME
# (dpi96, dpi144, scale2) and closes it.
at_each_scale() { # CHECK
    local config name setting
    for config in "dpi96 QT_FONT_DPI=96" "dpi144 QT_FONT_DPI=144" "scale2 QT_SCALE_FACTOR=2"; do
        read -r name setting <<<"$config"
        export "${setting?}"
        start_tabulon
        "$1" "$name"
        close_tabulon
        unset "${setting%%=*}"
    done
}
