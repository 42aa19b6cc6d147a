#!/usr/bin/env bash
# cmake --install into a temporary prefix gives exactly the files a desktop
# expects, each valid, and the installed program evaluates.
# Usage: install_test.sh BUILD_DIR VALIDATE_SH LIBDIR
set -euo pipefail
build=${1:?usage: install_test.sh BUILD_DIR VALIDATE_SH LIBDIR}
validate=${2:?}
libdir=${3:?}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
    bin/tabulon
    "$libdir/tabulon/tabulon-window.so"
    "$libdir/tabulon/tabulon-print.so"
    "$libdir/tabulon/tabulon-wayland.so"
    share/applications/org.tabulon.Tabulon.desktop
    share/doc/tabulon/changelog.gz
    share/doc/tabulon/copyright
    share/icons/hicolor/scalable/apps/tabulon.svg
    share/man/man1/tabulon.1.gz
    share/metainfo/org.tabulon.Tabulon.metainfo.xml
)
for language in de es fr pt_BR ru; do
    expected+=("share/tabulon/translations/tabulon_$language.qm")
done
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/tabulon.png")
done
got=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$got" == "$want" ]] || fail "installed files differ: $(diff <(echo "$want") <(echo "$got"))"

for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/tabulon.png"
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done

man=$(mktemp)
trap 'rm -rf "$prefix" "$man"' EXIT
gzip -dc "$prefix/share/man/man1/tabulon.1.gz" >"$man"
bash "$validate" "$prefix/share/applications/org.tabulon.Tabulon.desktop" \
    "$prefix/share/metainfo/org.tabulon.Tabulon.metainfo.xml" "$man"

[[ "$("$prefix/bin/tabulon" -e 1+1)" == 2 ]] || fail "the installed program does not evaluate"
# The installed program finds its window's module: still running when the
# time is up (a missing module ends it at once with status 1).
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/tabulon" --data-dir "$prefix/data" \
    >"$prefix/window.log" 2>&1 || status=$?
[[ $status -eq 124 ]] || fail "the installed window ended with $status: $(cat "$prefix/window.log")"
echo "install tree: passed"
