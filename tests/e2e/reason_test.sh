#!/usr/bin/env bash
# A failed "=" at 96 DPI, at 144 DPI and at scale 2: the reason shows in
# the result box's place in a user's words, is read by a screen reader,
# covers no key, and C, clicked where the old tool tip lay, clears the
# line. Screenshots reason_dpi96.png, reason_dpi144.png, reason_scale2.png.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/a11y_bus.sh"
start_x
start_a11y_bus
for config in "dpi96 QT_FONT_DPI=96" "dpi144 QT_FONT_DPI=144" "scale2 QT_SCALE_FACTOR=2"; do
    read -r name setting <<<"$config"
    export "${setting?}"
    start_tabulon
    xdotool type --delay 60 "1/(2+-2)"
    xdotool key Return
    wait_idle
    screenshot "reason_$name"
    atspi_python "$(dirname "$0")/reason_check.py" || fail "$name"
    close_tabulon
    unset "${setting%%=*}"
done
echo "reason: passed"
