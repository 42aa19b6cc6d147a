#!/usr/bin/env bash
# The real program with a window module that is not its own: cut short (a
# loader would fault on it: "Bus error"), or of another version. Either way
# one line says so and the program ends with 1; no display is needed, as
# the module is looked at before anything of it is loaded.
# Usage: module_binary_test.sh TABULON WINDOW_MODULE
set -euo pipefail
tabulon=${1:?usage: module_binary_test.sh TABULON WINDOW_MODULE}
module=${2:?usage: module_binary_test.sh TABULON WINDOW_MODULE}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The program and its module in the same places relative to each other.
mkdir -p "$work/bin"
cp "$tabulon" "$work/bin/tabulon"
copy=$(realpath -m "$work/bin/$(realpath --relative-to="$(dirname "$tabulon")" "$module")")
mkdir -p "$(dirname "$copy")"

expect_refused() { # WHAT REASON
    local status=0
    DISPLAY=:0 "$work/bin/tabulon" --data-dir "$work/data" >"$work/out" 2>"$work/err" || status=$?
    [[ $status -eq 1 ]] || fail "$1: exit status $status: $(cat "$work/err")"
    grep -qF "tabulon: the window module does not belong to this tabulon ($copy: $2)" "$work/err" ||
        fail "$1: $(cat "$work/err")"
}

size=$(stat -c %s "$module")
head -c $((size / 2)) "$module" >"$copy"
expect_refused "cut in half" "cut short"
head -c $((size - 1)) "$module" >"$copy"
expect_refused "one byte short" "cut short"

hex=$(readelf -n "$module" | awk '/description data:/ { $1 = $2 = ""; print }')
# shellcheck disable=SC2086 # one argument a byte
stamp=$(printf %b "$(printf '\\x%s' $hex)")
[[ -n $stamp ]] || fail "the module carries no stamp"
other=${stamp/[0-9]/9}
[[ ${#other} -eq ${#stamp} && $other != "$stamp" ]] || fail "no other stamp of the same length"
LC_ALL=C sed "s/$stamp/$other/" "$module" >"$copy"
expect_refused "another version" "it is of version $other"
echo "module binary: passed"
