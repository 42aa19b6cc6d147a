#!/usr/bin/env python3
"""Makes the pseudo-language en_XA from a .ts file's source texts.

Each line of a text becomes 40 % longer (at least two characters more), in
brackets, with accented letters, so that a cut end or a text that is not
translated shows at a glance. Placeholders (%1, %%), the accelerator "&"
with its letter and blanks at either end stay as they are.

Usage: pseudo_translation.py IN.ts OUT.ts
"""
import math
import re
import sys
import xml.etree.ElementTree as ET

ACCENTS = str.maketrans(
    "abcdeghiklnorstuwyzABCDEGHIKLNORSTUWYZ",
    "åƀçđéĝĥîķļñöŕšţûŵýžÅƁÇĐÉĜĤÎĶĻÑÖŔŠŢÛŴÝŽ",
)
FILLER = " ŵîđé ţéxţ öñé ţŵö ţĥŕéé ƒöûŕ ƒîvé šîx šévéñ éîĝĥţ ñîñé ţéñ"
TOKEN = re.compile(r"(%\d|%%|&&|&)")


def pseudo_line(line):
    core = line.strip(" ")
    if not any(c.isalpha() for c in core):
        return line
    lead = line[: len(line) - len(line.lstrip(" "))]
    trail = line[len(line.rstrip(" ")) :]
    parts = TOKEN.split(core)
    # The accelerator's letter stays, so that Alt and the letter still work.
    accented = ""
    for i, part in enumerate(parts):
        if TOKEN.fullmatch(part):
            accented += part
        elif i > 0 and parts[i - 1] == "&":
            accented += part[:1] + part[1:].translate(ACCENTS)
        else:
            accented += part.translate(ACCENTS)
    visible = len(core.replace("&&", "&").replace("&", "")) if "&" in core else len(core)
    want = max(math.ceil(visible * 1.4), visible + 2)
    pad = max(0, want - visible - 2)
    filler = (FILLER * (pad // len(FILLER) + 1))[:pad]
    return f"{lead}[{accented}{filler}]{trail}"


def pseudo(text):
    lines = []
    for line in text.split("\n"):
        cr = "\r" if line.endswith("\r") else ""
        lines.append(pseudo_line(line[: len(line) - len(cr)]) + cr)
    return "\n".join(lines)


def main(source, target):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "en_XA")
    for message in root.iter("message"):
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        translation.attrib.clear()
        translation.text = pseudo(message.findtext("source", ""))
    tree.write(target, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
