#!/usr/bin/env bash
# With "Reopen the tape at start" stored, six lines typed and a close, the
# next start shows the same five tape lines (read through AT-SPI) and the
# next close writes the same autosave.tbn: no two lines more.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/a11y_bus.sh"
start_x
start_a11y_bus
printf '[Interface]\nreopentape=true\n' >"$DATA/option.ini"
start_tabulon
xdotool type --delay 60 "1+1 2+2 3+3 4+4 5+5 6+6 "
wait_idle
atspi_python "$(dirname "$0")/tape_lines.py" "6+6=12" >"$WORK/before" || fail "tape lines before the close"
screenshot reopen_before
close_tabulon
check_autosave "1+1=2" "2+2=4" "3+3=6" "4+4=8" "5+5=10" "6+6=12"
check_setting reopentape true
cp "$DATA/autosave.tbn" "$WORK/first.tbn"

start_tabulon
atspi_python "$(dirname "$0")/tape_lines.py" "6+6=12" >"$WORK/after" || fail "tape lines after the start"
screenshot reopen_after
diff "$WORK/before" "$WORK/after" || fail "the tape lines differ after the restart"
[[ "$(head -n1 "$WORK/after")" == "2+2=4" ]] || fail "the top tape line is '$(head -n1 "$WORK/after")'"
grep -q "not reopened" "$WORK/tabulon.log" && fail "reopen said: $(cat "$WORK/tabulon.log")"
close_tabulon
cmp "$WORK/first.tbn" "$DATA/autosave.tbn" || fail "autosave.tbn changed: $(od -c "$DATA/autosave.tbn" | head)"
echo "reopen: passed"
