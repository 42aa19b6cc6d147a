#!/usr/bin/env bash
# Validates the desktop entry, the AppStream record and the man page as a
# distribution's checks do; any remark of a validator fails.
# Usage: validate.sh DESKTOP METAINFO MANPAGE
set -euo pipefail
desktop=${1:?usage: validate.sh DESKTOP METAINFO MANPAGE}
metainfo=${2:?}
manpage=${3:?}
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ -z "$out" ]] || fail "desktop-file-validate has remarks: $out"
grep -qx 'Categories=Utility;Calculator;' "$desktop" || fail "the entry's categories"
grep -qx 'Exec=tabulon' "$desktop" || fail "the entry's Exec line"
grep -q '^Icon=' "$desktop" || fail "the entry has no icon"
# The window's class, which a dock matches with the entry.
grep -qx 'StartupWMClass=org.tabulon.Tabulon' "$desktop" || fail "the entry's StartupWMClass"

out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
# Nothing above information: errors and warnings fail.
remarks=$(grep -E '^[EW]: ' <<<"$out" || true)
[[ -z "$remarks" ]] || fail "appstreamcli: $remarks"
for element in summary description release project_license content_rating developer; do
    grep -q "<${element}[ >]" "$metainfo" || fail "the AppStream record has no <$element>"
done

# man's own check: groff's warnings while it formats the page for a terminal.
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manpage" 2>&1 >/dev/null) ||
    fail "man: $out"
[[ -z "$out" ]] || fail "man warns: $out"
out=$(groff -man -ww -z "$manpage" 2>&1) || fail "groff: $out"
[[ -z "$out" ]] || fail "groff warns: $out"
for section in NAME SYNOPSIS DESCRIPTION KEYS OPTIONS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
    grep -qx "\.SH \"\?$section\"\?" "$manpage" || fail "the man page has no $section section"
done

((failed == 0)) || exit 1
echo "desktop entry, AppStream record and man page: valid"
