#!/usr/bin/env bash
# A screen reader's view through AT-SPI: every key a push button named by
# what it does, pressed through its action; 2 plus 3 equals puts 2+3=5 on
# the newest tape line, read back through its text; the wheel over the tape.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/a11y_bus.sh"
start_x
start_a11y_bus
start_tabulon
atspi_python "$(dirname "$0")/a11y_check.py" || fail "accessibility check"
screenshot a11y
close_tabulon
check_autosave "2+3=5" "1+1=2" "2+2=4" "3+3=6" "4+4=8" "5+5=10" "6+6=12"
echo "a11y: passed"
