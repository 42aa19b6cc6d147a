#!/usr/bin/env bash
# A failed "=" at 96 DPI, at 144 DPI and at scale 2: the reason shows in
# the result box's place in a user's words, is read by a screen reader,
# covers no key, and C, clicked where the old tool tip lay, clears the
# line. Screenshots reason_dpi96.png, reason_dpi144.png, reason_scale2.png.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/a11y_bus.sh"
start_x
start_a11y_bus
check() { # NAME
    xdotool type --delay 60 "1/(2+-2)"
    xdotool key Return
    wait_idle
    screenshot "reason_$1"
    atspi_python "$(dirname "$0")/reason_check.py" || fail "$1"
}
at_each_scale check
echo "reason: passed"
