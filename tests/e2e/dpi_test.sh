#!/usr/bin/env bash
# The window at 96 DPI, at 144 DPI and at Qt's scale factor 2: nothing lies
# outside the window or over another control, picking is exact at the edges
# of the character cells, and the close box shows at rest. Screenshots
# dpi96.png, dpi144.png and scale2.png go to the artifacts.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/a11y_bus.sh"
start_x
start_a11y_bus
for config in "dpi96 QT_FONT_DPI=96" "dpi144 QT_FONT_DPI=144" "scale2 QT_SCALE_FACTOR=2"; do
    read -r name setting <<<"$config"
    export "${setting?}"
    start_tabulon
    atspi_python "$(dirname "$0")/dpi_check.py" "$ARTIFACTS" "$name" || fail "$name"
    echo "screenshot: $ARTIFACTS/$name.png"
    close_tabulon
    unset "${setting%%=*}"
done
echo "dpi: passed"
