#!/usr/bin/env bash
# The tray on Wayland, with sway's bar as the tray host: the icon shows in
# the bar; its menu (Restore, Exit) is handed to the host over D-Bus for it
# to draw at the icon, and a right click opens no window of the
# calculator's own; a left click on the icon brings the hidden window back.
source "$(dirname "$0")/wayland_session.sh"
start_session_bus
SWAY_EXTRA=$'bar {\n    position bottom\n    tray_output *\n}'
SWAY_EXTRA+=$'\n'"bindsym Insert exec '$TABULON' --toggle --data-dir '$DATA'"
start_sway
start_tabulon

find_tray_item
check_tray_menu_layout

screenshot tray
# The icon: the bar's last item at the right, the bar along the bottom.
icon_x=$((OUTPUT_W - 12))
icon_y=$((OUTPUT_H - 8))

# Hidden by the hide key, the window comes back by a left click on the icon.
input key Insert
poll 10 gone "$APP" || fail "Insert did not hide the window"
input moveto "$icon_x" "$icon_y"
input press right
input release right
windows() { tree | jq '[.. | objects | select(.type? == "con" or .type? == "floating_con") | select(.pid? != null)] | length'; }
[[ "$(windows)" -eq 0 ]] || fail "a right click on the icon opened a window"
input press left
input release left
poll 10 shown "$APP" || fail "a click on the tray icon did not bring the window back"
[[ "$(nodes "$APP" | jq -s length)" -eq 1 ]] || fail "more than the one window: $(nodes "$APP")"
echo "wayland tray: passed"
