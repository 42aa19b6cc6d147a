#!/usr/bin/env bash
# Builds the Debian package build/package/tabulon_<version>_<arch>.deb from
# an optimised build, with its dependencies found from the libraries it
# links, and checks it with lintian (errors and warnings fail).
# Usage: scripts/package.sh [--check]
#   --check  then installs it with apt, runs it from /usr/bin and its menu
#            entry, removes it and fails on any file left (dist/check_package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
check=""
case "${1:-}" in
    "") ;;
    --check) check=1 ;;
    *) echo "usage: scripts/package.sh [--check]" >&2; exit 2 ;;
esac
scripts/deps.sh build package
out=build/package
tree="$out/build"
# Debian's hardening flags, as a package built by the distribution has them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
# Installed under /usr, the window's module goes to the multiarch library
# folder, /usr/lib/<triplet>/tabulon, a private folder that needs no ldconfig.
cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DTABULON_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$tree" -j "$(nproc)"
rm -f "$out"/tabulon_*.deb
(cd "$tree" && cpack -G DEB -B "$PWD/../cpack" >/dev/null)
mv "$out"/cpack/tabulon_*.deb "$out"/
deb=$(ls "$out"/tabulon_*.deb)
lintian --fail-on error,warning "$deb"
echo "$deb"
if [[ -n "$check" ]]; then
    scripts/deps.sh test
    # The check compares the system's files before and after: no install of
    # scripts/deps.sh (which takes the same lock) runs beside it. -o: what
    # the check starts does not hold the lock.
    flock -o "$(command -v apt-get)" dist/check_package.sh "$deb"
fi
