#!/usr/bin/env bash
# The window at 96 DPI, at 144 DPI and at Qt's scale factor 2: nothing lies
# outside the window or over another control, picking is exact at the edges
# of the character cells, and the close box shows at rest. Screenshots
# dpi96.png, dpi144.png and scale2.png go to the artifacts.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/a11y_bus.sh"
start_x
start_a11y_bus
check() { # NAME
    atspi_python "$(dirname "$0")/dpi_check.py" "$ARTIFACTS" "$1" || fail "$1"
    echo "screenshot: $ARTIFACTS/$1.png"
}
at_each_scale check
echo "dpi: passed"
