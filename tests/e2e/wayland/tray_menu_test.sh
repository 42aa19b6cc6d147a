#!/usr/bin/env bash
# The tray menu drawn by a host that draws one (waybar, a bar along the
# bottom with only the tray): a right click on the calculator's icon opens
# the host's menu at the icon, holding Restore and Exit; Restore brings the
# hidden window back, Exit ends the calculator.
source "$(dirname "$0")/wayland_session.sh"
start_session_bus
SWAY_EXTRA="bindsym Insert exec '$TABULON' --toggle --data-dir '$DATA'"
start_sway

BAR_H=30
BAR_Y=$((OUTPUT_H - BAR_H))
BAR_COLOUR="32,32,32" # #202020
mkdir -p "$WORK/bar"
cat >"$WORK/bar/config" <<EOF
{
    "layer": "top",
    "position": "bottom",
    "height": $BAR_H,
    "modules-left": [],
    "modules-center": [],
    "modules-right": ["tray"],
    "tray": { "icon-size": 20, "spacing": 4 }
}
EOF
cat >"$WORK/bar/style.css" <<EOF
* { font-family: sans-serif; font-size: 13px; border: none; border-radius: 0; min-height: 0; }
window#waybar { background-color: #202020; color: #ffffff; }
#tray { padding: 0 6px; }
EOF
chmod -R a+rX "$WORK/bar"
# The bar's protocol log tells where sway placed its menu.
as_user env GDK_BACKEND=wayland WAYLAND_DEBUG=client \
    waybar -c "$WORK/bar/config" -s "$WORK/bar/style.css" >"$WORK/waybar.log" 2>&1 &
PIDS+=("$!")
watcher() {
    as_user gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.kde.StatusNotifierWatcher 2>/dev/null |
        grep -q true
}
poll 20 watcher || fail "the bar offers no tray: $(tail -n 20 "$WORK/waybar.log")"

start_tabulon
find_tray_item
check_tray_menu_layout
input key Insert
poll 10 gone "$APP" || fail "Insert did not hide the window"

# The icon: what differs from the bar's colour in a picture of the bar, with
# the pointer (which the pictures show) away from it.
input moveto $((OUTPUT_W / 2)) 0
ICON=""
icon_drawn() {
    as_user grim -g "0,$BAR_Y ${OUTPUT_W}x$BAR_H" "$WORK/out/bar.png"
    local box
    box=$(convert "$WORK/out/bar.png" -fill black -opaque "rgb($BAR_COLOUR)" -format '%@' info: 2>/dev/null)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    ((BASH_REMATCH[1] >= 8 && BASH_REMATCH[2] >= 8)) || return 1
    ICON="${BASH_REMATCH[3]} $((BAR_Y + BASH_REMATCH[4])) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}
poll 20 icon_drawn || fail "no icon in the bar"
read -r ix iy iw ih <<<"$ICON"
echo "the icon at $ix,$iy, $iw x $ih"

# The menu the bar opened after line FROM of its log, the popup that took
# the pointer's grab: "x y width height" on the output.
menu_rect() { # FROM
    awk -v from="$1" -v top="$BAR_Y" '
        NR <= from { next }
        /-> xdg_popup@[0-9]+\.grab\(/ {
            id = $0; sub(/.*xdg_popup@/, "", id); sub(/\..*/, "", id); rect = ""; next
        }
        id != "" && index($0, "xdg_popup@" id ".configure(") {
            rect = $0; sub(/.*configure\(/, "", rect); sub(/\).*/, "", rect); gsub(/,/, "", rect)
        }
        END {
            if (rect == "") exit 1
            split(rect, r, " ")
            print r[1], r[2] + top, r[3], r[4]
        }' "$WORK/waybar.log"
}
MENU=""
# Drawn: the menu's own paint just inside its top left corner.
menu_drawn() { # FROM
    MENU=$(menu_rect "$1") || return 1
    read -r mx my _ _ <<<"$MENU"
    as_user grim "$WORK/out/menu.png"
    local got
    got=$(pixel "$WORK/out/menu.png" $((mx + 3)) $((my + 3)))
    [[ "$got" != "$BACKGROUND" && "$got" != "$BAR_COLOUR" ]]
}
# A right click on the icon; returns once the menu is on the screen.
open_menu() {
    local from
    from=$(wc -l <"$WORK/waybar.log")
    input moveto $((ix + iw / 2)) $((iy + ih / 2))
    input press right
    input release right
    poll 10 menu_drawn "$from" || fail "a right click on the icon opened no menu: $(menu_rect "$from")"
    read -r mx my mw mh <<<"$MENU"
}
# A click on item N of the menu's two (Restore, Exit).
choose() { # N
    input moveto $((mx + mw / 2)) $((my + mh * (2 * $1 - 1) / 4))
    input press left
    input release left
}

open_menu
echo "the menu at $mx,$my, $mw x $mh"
cp "$WORK/out/menu.png" "$ARTIFACTS/wayland_tray_menu.png"
echo "screenshot: $ARTIFACTS/wayland_tray_menu.png"
# At the icon: the menu's edge within a few pixels of the icon's box, the
# whole menu on the output.
gap_x=$((mx > ix + iw ? mx - ix - iw : ix > mx + mw ? ix - mx - mw : 0))
gap_y=$((my > iy + ih ? my - iy - ih : iy > my + mh ? iy - my - mh : 0))
((gap_x <= 8 && gap_y <= 8)) || fail "the menu at $mx,$my, $mw x $mh is not at the icon $ICON"
((mx >= 0 && my >= 0 && mx + mw <= OUTPUT_W && my + mh <= OUTPUT_H)) ||
    fail "the menu at $mx,$my, $mw x $mh leaves the output"

choose 1
poll 10 shown "$APP" || fail "Restore did not bring the window back"
[[ "$(nodes "$APP" | jq -s length)" -eq 1 ]] || fail "more than the one window: $(nodes "$APP")"
echo "Restore: the window is back"

input key Insert
poll 10 gone "$APP" || fail "Insert did not hide the window again"
open_menu
choose 2
wait_exit "$APP_PID" "the calculator after Exit" "$WORK/tabulon.log"
echo "Exit: the calculator ended"
echo "wayland tray menu: passed"
