#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those missing.
# Usage: scripts/deps.sh GROUP...   (groups: build test package bench)
set -euo pipefail

declare -A group=(
  [build]="cmake g++ make qt6-base-dev qt6-base-private-dev libx11-dev libxi-dev librsvg2-bin qt6-tools-dev qt6-l10n-tools python3 libwayland-dev wayland-protocols libcanberra-dev"
  [test]="qt6-translations-l10n libgtest-dev libgmock-dev clang clang-format libclang-rt-14-dev xvfb xauth xdotool x11-utils imagemagick openbox poppler-utils file xclip x11-xkb-utils desktop-file-utils appstream man-db groff-base dbus-daemon dbus-bin at-spi2-core python3-pyatspi python3-dbus python3-gi libglib2.0-bin shellcheck sway swaybg foot grim jq xwayland qt6-wayland libxkbcommon-dev waybar"
  [package]="dpkg-dev file lintian libglib2.0-bin"
  [bench]="libbenchmark-dev libmuparser-dev libfparser-dev bc time xvfb x11-utils openbox xdotool valgrind"
)

wanted=()
for g in "$@"; do
  [[ -n "${group[$g]:-}" ]] || { echo "deps.sh: unknown group '$g'" >&2; exit 2; }
  for p in ${group[$g]}; do wanted+=("$p"); done
done

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
# One install at a time, whichever checkout calls: a lock on apt-get itself,
# which every caller shares and none can replace by a link of its own.
exec 9<"$(command -v apt-get)"
flock 9
apt=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${apt[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
