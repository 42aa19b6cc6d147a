"""The calculator as AT-SPI shows it, driven through its actions: the whole
tree walked as a screen reader meets it, in the language of the run.

Usage: a11y_check.py LANGUAGE (en or de). Run with Debian's Python
(python3-pyatspi) on the session bus of the test."""
import re
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from atspi_lib import application, fail, nodes, press, settle, text_of, wait_for

WORDS = {
    "en": {
        "keys": ["point", "plus", "minus", "times", "divided by", "open bracket",
                 "close bracket", "change sign", "reciprocal", "delete", "clear", "equals",
                 "equals and clear", "help"],
        "menus": ["Option", "Interface", "Exactness", "?"],
        "new": "New", "result": "Result", "current": "Current line", "line": "Tape line %d",
        "tape bar": "Tape, scroll", "line bar": "%s, scroll",
        "lines": r"Lines (\d+) to (\d+) of (\d+)", "characters": r"Characters (\d+) to (\d+) of (\d+)",
    },
    "de": {
        "keys": ["Punkt", "plus", "minus", "mal", "geteilt durch", "Klammer auf", "Klammer zu",
                 "Vorzeichen wechseln", "Kehrwert", "Zeichen löschen", "Zeile löschen", "gleich",
                 "gleich und löschen", "Hilfe"],
        "menus": ["Optionen", "Ansicht", "Genauigkeit", "?"],
        "new": "Neu", "result": "Ergebnis", "current": "Aktuelle Zeile",
        "line": "Rechenstreifen, Zeile %d", "tape bar": "Rechenstreifen, Bildlauf",
        "line bar": "%s, Bildlauf",
        "lines": r"Zeilen (\d+) bis (\d+) von (\d+)", "characters": r"Zeichen (\d+) bis (\d+) von (\d+)",
    },
}


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def check_tree(window):
    """Every shown object lies inside its parent and over none of its
    siblings; no picture is in the tree."""
    def walk(node):
        children = [c for c in node if c is not None]
        shown = []
        for child in children:
            if child.getRole() == pyatspi.ROLE_IMAGE:
                fail("a picture in the tree: '%s' at %s" % (child.name, extents(child)))
            if not showing(child):
                continue
            box = extents(child)
            if box[2] <= 0 or box[3] <= 0:
                fail("'%s' (%s) is shown with no size: %s" % (child.name, child.getRoleName(), box))
            if not inside(box, extents(node)):
                fail("'%s' (%s) at %s lies outside '%s' at %s" % (
                    child.name, child.getRoleName(), box, node.name, extents(node)))
            for other, other_box in shown:
                if overlap(box, other_box):
                    fail("'%s' at %s lies over '%s' at %s" % (child.name, box, other.name, other_box))
            shown.append((child, box))
            walk(child)
    walk(window)


def check_bars(everything, words, first, last, count):
    """The tape's bar says which lines of how many show, each line's bar
    which characters of how many; the values are those numbers."""
    bars = [n for n in everything if n.getRole() == pyatspi.ROLE_SCROLL_BAR]
    tape = [b for b in bars if b.name == words["tape bar"]]
    if len(tape) != 1:
        fail("the tape's scroll bar found %d times" % len(tape))
    match = re.fullmatch(words["lines"], tape[0].description)
    if not match or tuple(map(int, match.groups())) != (first, last, count):
        fail("the tape's bar says '%s', not lines %d to %d of %d" % (
            tape[0].description, first, last, count))
    value = tape[0].queryValue()
    if (value.currentValue, value.maximumValue) != (last, count):
        fail("the tape's bar stands at %s of %s" % (value.currentValue, value.maximumValue))
    for bar in bars:
        value = bar.queryValue()
        if not value.minimumValue <= value.currentValue <= value.maximumValue or \
                value.maximumValue > 1000 - 1:
            fail("'%s' reports %s within %s to %s" % (
                bar.name, value.currentValue, value.minimumValue, value.maximumValue))
        if bar is tape[0] or not bar.description:
            continue
        match = re.fullmatch(words["characters"], bar.description)
        if not match:
            fail("'%s' says '%s'" % (bar.name, bar.description))
        first, last, length = map(int, match.groups())
        if (first, length) != (value.currentValue, value.maximumValue) or not 1 <= first <= last <= length:
            fail("'%s' says '%s' at %s of %s" % (bar.name, bar.description,
                                                  value.currentValue, value.maximumValue))


def main(language):
    words = WORDS[language]
    app = application()
    frames = [c for c in app if c is not None]
    if [(f.getRole(), f.name) for f in frames] != [(pyatspi.ROLE_FRAME, "Tabulon")]:
        fail("the top level is %s" % [(f.getRoleName(), f.name) for f in frames])
    everything = list(nodes(app))
    check_tree(frames[0])
    keys = [str(d) for d in range(10)] + words["keys"]
    key = dict(zip(WORDS["en"]["keys"], words["keys"]))  # the English name to this run's
    key.update({str(d): str(d) for d in range(10)})
    buttons = {}
    for node in everything:
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            buttons.setdefault(node.name, []).append(node)
    for name in keys:
        if len(buttons.get(name, [])) != 1:
            fail("push button '%s' found %d times among %s" % (
                name, len(buttons.get(name, [])), sorted(buttons)))
    named = {node.name: node for node in everything}
    tape_lines = [named.get(words["line"] % n) for n in range(1, 6)]
    for name in [words["result"], words["current"]] + [words["line"] % n for n in range(1, 6)]:
        if name not in named:
            fail("nothing named '%s'" % name)
    menu_items = {n.name: n for n in everything if n.getRole() == pyatspi.ROLE_MENU_ITEM}
    for name in words["menus"]:
        if name not in menu_items:
            fail("no menu '%s' among %s" % (name, sorted(menu_items)))
    result = named[words["result"]]
    if result.getRole() != pyatspi.ROLE_TEXT or \
            not result.getState().contains(pyatspi.STATE_READ_ONLY) or \
            result.getState().contains(pyatspi.STATE_EDITABLE):
        fail("'%s' is a %s, not a read-only text" % (result.name, result.getRoleName()))

    # New writes the intro: its rules of underscores read as nothing.
    press(menu_items[words["new"]])
    wait_for(lambda: text_of(tape_lines[0]) == "" and text_of(tape_lines[4]) == "",
             "the intro's rules read as nothing, not '%s'" % text_of(tape_lines[0]))
    if not any(text_of(line).strip() for line in tape_lines):
        fail("the intro reads as nothing at all")

    inserted = []
    pyatspi.Registry.registerEventListener(
        lambda event: inserted.append((event.source.name, event.any_data)),
        "object:text-changed:insert")
    for name in ["2", "plus", "3", "equals"]:
        press(buttons[key[name]][0])
    newest = tape_lines[4]
    wait_for(lambda: text_of(newest) == "2+3=5", "'2+3=5' on the newest line, not '%s'" % text_of(newest))

    def announced():
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return (newest.name, "2+3=5") in inserted
    wait_for(announced, "the new tape line told to assistive tools: %s" % inserted)
    if text_of(result) != "5":
        fail("'%s' reads '%s'" % (result.name, text_of(result)))
    if text_of(named[words["current"]]) != "2+3":
        fail("'%s' reads '%s'" % (words["current"], text_of(named[words["current"]])))
    for line in tape_lines:
        if line.description:
            fail("'%s' has the description '%s' beside its text" % (line.name, line.description))

    # Six more lines, the last one longer than its label, then the bars.
    press(buttons[key["equals and clear"]][0])
    for d in "12345":
        for name in [d, "plus", d, "equals and clear"]:
            press(buttons[key[name]][0])
    for d in "123456789" * 2:
        press(buttons[d][0])
        press(buttons[key["plus"]][0])
    press(buttons["1"][0])
    press(buttons[key["equals and clear"]][0])
    wait_for(lambda: text_of(newest).endswith("=91"), "the long line on the tape, not '%s'" % text_of(newest))
    everything = list(nodes(app))
    check_tree(frames[0])
    check_bars(everything, words, 8, 12, 12)
    newest_bar = [n for n in everything if n.name == words["line bar"] % newest.name][0]
    match = re.fullmatch(words["characters"], newest_bar.description)
    if not match or match.group(2) != match.group(3) or match.group(1) == "1":
        fail("the long line's bar says '%s'" % newest_bar.description)

    # The wheel over a tape line: one notch, one entry of the tape's bar.
    box = extents(tape_lines[2])
    subprocess.run(["xdotool", "mousemove", str(box[0] + box[2] // 2),
                    str(box[1] + box[3] // 2)], check=True)
    settle()
    for expected in ["1+1=2", "2+2=4"]:
        subprocess.run(["xdotool", "click", "5"], check=True)
        wait_for(lambda: text_of(newest) == expected,
                 "'%s' on the newest line after a notch, not '%s'" % (expected, text_of(newest)))
    subprocess.run(["xdotool", "click", "4"], check=True)
    wait_for(lambda: text_of(newest) == "1+1=2", "a notch back up")
    check_bars(list(nodes(app)), words, 3, 7, 12)
    print("a11y check (%s): the tree, %d keys, their names and actions, the tape read back"
          % (language, len(keys)))


main(sys.argv[1] if len(sys.argv) > 1 else "en")
