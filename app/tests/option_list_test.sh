#!/usr/bin/env bash
# The options are listed once, in app/option_list.h: the man page's OPTIONS
# section names the options of --help, in the same order and with the same
# values, and every option the README gives to tabulon is one of them.
# Usage: option_list_test.sh TABULON MANPAGE README
set -euo pipefail
bin=${1:?usage: option_list_test.sh TABULON MANPAGE README}
manpage=${2:?}
readme=${3:?}
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# "  --var NAME=VALUE  give ..." as "--var NAME=VALUE".
help_list=$("$bin" --help | sed -n '/^Options:$/,/^$/p' | grep -E '^  -' | sed -E 's/^  //; s/  .*//')
[[ -n "$help_list" ]] || fail "--help lists no option"

# The tag of each entry: the line after .TP, its macro's words joined as
# man sets them (".BI \-\-var " NAME" = VALUE" is "--var NAME=VALUE").
man_list=$(sed -n '/^\.SH OPTIONS$/,/^\.SH /p' "$manpage" | awk '
    tag {
        macro = $1
        rest = substr($0, length(macro) + 2)
        out = ""
        while (match(rest, /^ *("[^"]*"|[^ "]+)/)) {
            word = substr(rest, RSTART, RLENGTH)
            rest = substr(rest, RSTART + RLENGTH)
            sub(/^ +/, "", word)
            gsub(/"/, "", word)
            # .B and .I keep their words apart; the others alternate fonts.
            out = out ((macro == ".B" || macro == ".I") && out != "" ? " " : "") word
        }
        gsub(/\\-/, "-", out)
        gsub(/\\&/, "", out)
        print out
    }
    { tag = ($0 ~ /^\.TP/) }')
if [[ "$man_list" != "$help_list" ]]; then
    fail "the man page's options differ from --help's:"
    diff <(echo "$man_list") <(echo "$help_list") >&2 || true
fi

# Every name of the list, a line each: "-h, --help" gives "-h" and "--help".
names=$(sed -E 's/ [^-].*//; s/, /\n/g' <<<"$help_list")
# The options of the README's commands: `tabulon ...`, `$ tabulon ...`,
# `scripts/run.sh ...`.
# shellcheck disable=SC2016 # a literal $ and backquote
readme_options=$(grep -oE '(\$ |`)(LANGUAGE=[a-zA-Z_]+ )?(tabulon|scripts/run\.sh)( [^`]*)?' "$readme" |
    grep -oE -- ' --?[a-zA-Z][a-zA-Z-]*' | sed 's/^ //' | sort -u)
[[ -n "$readme_options" ]] || fail "the README gives tabulon no option"
while read -r option; do
    grep -qxF -- "$option" <<<"$names" || fail "the README names $option, which --help does not list"
done <<<"$readme_options"

((failed == 0)) || exit 1
echo "options: the help, the man page and the README agree ($(wc -l <<<"$help_list") options)"
