#!/usr/bin/env bash
# Installs the built package with apt, runs it from /usr/bin and through its
# menu entry (private Xvfb and openbox, a temporary home), removes it and
# lists every file the removal left behind. Needs root; changes the system.
# Usage: dist/check_package.sh [DEB]   (default: build/package/tabulon_*.deb)
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:-$(ls build/package/tabulon_*.deb)}")
work=$(mktemp -d)
# shellcheck source=scripts/private_x.sh
source scripts/private_x.sh
cleanup() {
    stop_private_x
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
snapshot() {
    find /usr /etc /opt /var/lib -xdev \( -path /var/lib/dpkg -o -path /var/lib/apt \) -prune \
        -o -print 2>/dev/null | sort
}

dpkg-query -W tabulon >/dev/null 2>&1 && fail "tabulon is installed already"
snapshot >"$work/before"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >/dev/null
[[ "$(command -v tabulon)" == /usr/bin/tabulon ]] || fail "no /usr/bin/tabulon"
[[ "$(tabulon -e 1+1)" == 2 ]] || fail "tabulon -e 1+1"
echo "apt install: /usr/bin/tabulon -e 1+1 gives 2"

export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"
start_private_x "$work" || fail "no X server or window manager"
gio launch /usr/share/applications/org.tabulon.Tabulon.desktop
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1) ||
    fail "the menu entry opened no window"
pid=$(xprop -id "$wid" _NET_WM_PID | awk '{print $3}')
[[ "$(readlink "/proc/$pid/exe")" == /usr/bin/tabulon ]] || fail "the window is not /usr/bin/tabulon"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus --sync "$wid"
xdotool type --delay 80 "2+3"
xdotool key Return
xdotool key --clearmodifiers alt+F4
gone() { ! kill -0 "$pid" 2>/dev/null; }
poll 10 gone || fail "the window did not close"
tail -n1 "$XDG_DATA_HOME/tabulon/autosave.tbn" | grep -q '^2+3=5' ||
    fail "no 2+3=5 in $XDG_DATA_HOME/tabulon/autosave.tbn"
echo "menu entry: the window of /usr/bin/tabulon saved 2+3=5 under \$XDG_DATA_HOME/tabulon"

# In French, from the same menu entry: the installed translation is loaded.
LANGUAGE=fr gio launch /usr/share/applications/org.tabulon.Tabulon.desktop
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "TB - Tabulon" | head -n1) ||
    fail "the menu entry opened no window in French"
pid=$(xprop -id "$wid" _NET_WM_PID | awk '{print $3}')
grep -q ' /usr/share/tabulon/translations/tabulon_fr.qm$' "/proc/$pid/maps" ||
    fail "the French window did not load /usr/share/tabulon/translations/tabulon_fr.qm"
import -window "$wid" build/package/menu_entry_fr.png
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers alt+F4
poll 10 gone || fail "the French window did not close"
echo "menu entry in French: the installed translation loaded (build/package/menu_entry_fr.png)"

DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq tabulon >/dev/null
snapshot >"$work/after"
if ! diff "$work/before" "$work/after"; then
    fail "apt remove left the files above"
fi
dpkg-query -W tabulon >/dev/null 2>&1 && fail "dpkg still lists tabulon"
echo "apt remove: no file left behind"
