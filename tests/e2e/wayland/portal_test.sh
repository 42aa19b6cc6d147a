#!/usr/bin/env bash
# The hide key through the desktop portal's global shortcuts, natively on
# sway: a stand-in portal on the session's bus binds the window's shortcut
# (Insert preferred), and each activation it reports hides the window or
# brings it back while a terminal has the focus, ten times in a row.
source "$(dirname "$0")/wayland_session.sh"
start_session_bus
start_sway
start_terminal
as_user python3 "$(dirname "$0")/fake_portal.py" >"$WORK/portal.log" 2>&1 &
PIDS+=("$!")
poll 10 grep -qs '^ready' "$WORK/portal.log" || fail "no portal: $(cat "$WORK/portal.log")"
start_tabulon
poll 20 grep -qs '^bound' "$WORK/portal.log" || fail "no shortcut bound: $(cat "$WORK/portal.log")"
grep -qx 'bound toggle:Insert' "$WORK/portal.log" || fail "the window asked: $(cat "$WORK/portal.log")"

press() {
    as_user gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop --method org.tabulon.Test.Press \
        >/dev/null || fail "the portal took no press: $(cat "$WORK/portal.log")"
}
for round in 1 2 3 4 5 6 7 8 9 10; do
    focus_terminal
    press
    poll 10 gone "$APP" || fail "round $round: the portal's activation did not hide the window"
    press
    poll 10 shown "$APP" || fail "round $round: the portal's activation did not bring it back"
done
echo "hidden and back ten times through the portal"
if grep -q -i -E 'dbus|portal|QObject::connect' "$WORK/tabulon.log"; then
    fail "a warning on standard error: $(cat "$WORK/tabulon.log")"
fi
echo "wayland portal: passed"
