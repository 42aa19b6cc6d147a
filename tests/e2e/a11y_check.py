"""The calculator as AT-SPI shows it, driven through its actions.

Run with Debian's Python (python3-pyatspi) on the session bus of the test."""
import subprocess

import pyatspi
from gi.repository import GLib

from atspi_lib import application, fail, nodes, press, settle, text_of, wait_for

KEYS = [str(d) for d in range(10)] + [
    "point", "plus", "minus", "times", "divided by", "open bracket", "close bracket",
    "change sign", "reciprocal", "delete", "clear", "equals", "equals and clear", "help"]
MENUS = ["Option", "Interface", "Exactness", "?"]


def main():
    app = application()
    everything = list(nodes(app))
    buttons = {}
    for node in everything:
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            buttons.setdefault(node.name, []).append(node)
    for name in KEYS:
        if len(buttons.get(name, [])) != 1:
            fail("push button '%s' found %d times" % (name, len(buttons.get(name, []))))
    named = {node.name: node for node in everything}
    for name in ["Result", "Current line"] + ["Tape line %d" % n for n in range(1, 6)]:
        if name not in named:
            fail("nothing named '%s'" % name)
    menu_items = {n.name for n in everything if n.getRole() == pyatspi.ROLE_MENU_ITEM}
    for name in MENUS:
        if name not in menu_items:
            fail("no menu '%s' among %s" % (name, sorted(menu_items)))

    inserted = []
    pyatspi.Registry.registerEventListener(
        lambda event: inserted.append((event.source.name, event.any_data)),
        "object:text-changed:insert")
    for name in ["2", "plus", "3", "equals"]:
        press(buttons[name][0])
    newest = named["Tape line 5"]
    wait_for(lambda: text_of(newest) == "2+3=5", "'2+3=5' on Tape line 5, not '%s'" % text_of(newest))

    def announced():
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return ("Tape line 5", "2+3=5") in inserted
    wait_for(announced, "the new tape line told to assistive tools: %s" % inserted)
    if text_of(named["Result"]).strip() != "5":
        fail("Result reads '%s'" % text_of(named["Result"]))
    if text_of(named["Current line"]) != "2+3":
        fail("Current line reads '%s'" % text_of(named["Current line"]))

    # Six more lines, then the wheel over a tape line: one notch, one entry.
    press(buttons["equals and clear"][0])
    for d in "123456":
        for name in [d, "plus", d, "equals and clear"]:
            press(buttons[name][0])
    wait_for(lambda: text_of(newest) == "6+6=12", "'6+6=12' on Tape line 5")
    box = named["Tape line 3"].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                    str(box.y + box.height // 2)], check=True)
    settle()
    for expected in ["1+1=2", "2+2=4"]:
        subprocess.run(["xdotool", "click", "5"], check=True)
        wait_for(lambda: text_of(newest) == expected,
                 "'%s' on Tape line 5 after a notch, not '%s'" % (expected, text_of(newest)))
    subprocess.run(["xdotool", "click", "4"], check=True)
    wait_for(lambda: text_of(newest) == "1+1=2", "a notch back up")
    print("a11y check: %d keys, their names and actions, the tape read back" % len(KEYS))


main()
