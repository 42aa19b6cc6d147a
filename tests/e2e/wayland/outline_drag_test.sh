#!/usr/bin/env bash
# The window natively on Wayland: its rounded corners show the output's
# background (the window is painted with alpha), and a drag on its surface
# moves it by the pointer's whole motion.
source "$(dirname "$0")/wayland_session.sh"
start_sway
# The client's protocol log shows when the window asks sway for the move.
TABULON_ENV=(WAYLAND_DEBUG=client)
start_tabulon
read -r x y w h <<<"$(rect_of "$APP")"
echo "the window at $x,$y, $w x $h"
screenshot window

# The output's background at each cut-away corner; the window's own paint
# just inside the outline.
for corner in "$x $y" "$((x + w - 1)) $y" "$x $((y + h - 1))" "$((x + w - 1)) $((y + h - 1))"; do
    read -r cx cy <<<"$corner"
    got=$(pixel "$WORK/out/window.png" "$cx" "$cy")
    [[ "$got" == "$BACKGROUND" ]] || fail "the corner $cx,$cy is $got, not the background $BACKGROUND"
done
inside=$(pixel "$WORK/out/window.png" $((x + w / 2)) $((y + h - 2)))
[[ "$inside" != "$BACKGROUND" ]] || fail "the window's bottom edge shows the background"
echo "the four corners show the background"

# Pressed on the surface left of the keys: the window asks for the move at
# the press, before the pointer travels. Moved by 120,80 in steps and
# released: the window moved by 120,80.
input moveto $((x + 3)) $((y + h - 140))
input press left
move_asked() { grep -q 'xdg_toplevel@[0-9]*\.move(' "$WORK/tabulon.log"; }
poll 10 move_asked || fail "the press asked for no move"
for _ in 1 2 3 4 5 6 7 8; do
    input move 15 10
done
input release left
moved() { [[ "$(rect_of "$APP")" == "$((x + 120)) $((y + 80)) $w $h" ]]; }
poll 10 moved || fail "after a drag of 120,80 the window is at $(rect_of "$APP"), was $x $y $w $h"
echo "a drag of 120,80 moved the window by 120,80"
echo "wayland outline and drag: passed"
