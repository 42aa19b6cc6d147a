#!/usr/bin/env bash
# A screen reader's view through AT-SPI, in English and in German: the
# window a frame named Tabulon (its class the desktop entry's), every
# shown object inside its parent and over no other, no pictures; every key
# a push button named by what it does, pressed through its action; the
# result read-only and trimmed; the tape read back line by line, its rules
# read as nothing; the scroll bars telling which lines and characters
# show; the wheel over the tape.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/a11y_bus.sh"
start_x
start_a11y_bus
long="1+2+3+4+5+6+7+8+9+1+2+3+4+5+6+7+8+9+1=91"
for language in en de; do
    LANGUAGE=$language start_tabulon
    # The class a dock matches with the menu entry's StartupWMClass.
    class=$(xprop -id "$WID" WM_CLASS)
    [[ "$class" == 'WM_CLASS(STRING) = "tabulon", "org.tabulon.Tabulon"' ]] || fail "$class"
    atspi_python "$(dirname "$0")/a11y_check.py" "$language" || fail "accessibility check ($language)"
    screenshot "a11y_$language"
    close_tabulon
    check_autosave "2+3=5" "1+1=2" "2+2=4" "3+3=6" "4+4=8" "5+5=10" "$long"
done
echo "a11y: passed"
