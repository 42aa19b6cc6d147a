#!/usr/bin/env bash
# Fails when a .ts file has an unfinished entry or one left over from a text
# that is gone, after updating copies of them against the sources as they
# are now (so a text that never reached the files counts as unfinished).
# Usage: check_translations.sh BUILD_DIR   (a configured build)
set -euo pipefail

build=${1:?usage: check_translations.sh BUILD_DIR}
mapfile -t args <"$build/translations/lupdate_arguments.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

command=()
copies=()
after_ts=0
for arg in "${args[@]}"; do
    if ((after_ts)); then
        cp "$arg" "$work/"
        copies+=("$work/$(basename "$arg")")
    elif [[ "$arg" == -ts ]]; then
        after_ts=1
    else
        command+=("$arg")
    fi
done
# As they are (lupdate would merge a doubled entry away), then updated.
originals=("${copies[@]/#$work\//$work/original-}")
for i in "${!copies[@]}"; do cp "${copies[$i]}" "${originals[$i]}"; done
"${command[@]}" -silent -ts "${copies[@]}"

status=0
for ts in "${originals[@]}" "${copies[@]}"; do
    # One message per line: "context | source | state".
    python3 - "$ts" <<'PY' || status=1
import sys
import xml.etree.ElementTree as ET

bad = []
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name", "")
    seen = set()
    for message in context.iter("message"):
        source = message.findtext("source", "")
        translations = message.findall("translation")
        translation = translations[0] if translations else None
        state = translation.get("type", "") if translation is not None else "missing"
        if len(translations) > 1 or source in seen:
            state = "twice"  # a merge that kept both sides
        seen.add(source)
        if state or not (translation.text or "").strip():
            bad.append(f"  {name} | {source!r} | {state or 'empty'}")
if bad:
    print(f"{sys.argv[1].rsplit('/', 1)[-1]}: {len(bad)} entries not finished")
    print("\n".join(bad))
    sys.exit(1)
PY
done
if ((status)); then
    echo "check_translations: run the update step" \
        "(cmake --build --preset dev --target update_translations) and translate" >&2
fi
exit "$status"
