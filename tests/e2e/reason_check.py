"""A failed "=" read through AT-SPI: the reason is told by name, lies over
no key, and a click on "C" where the old tool tip lay still clears.

Run with Debian's Python (python3-pyatspi) on the session bus of the test."""
import subprocess

import pyatspi

from atspi_lib import Native, application, fail, nodes, overlaps, text_of, wait_for

REASON = "Division by zero at character 2"


def main():
    app = application()
    named = lambda: {node.name: node for node in nodes(app)}
    reason = wait_for(lambda: named().get(REASON), "the reason '%s' on the bus" % REASON)
    native = Native(app[0])
    box = native.box(reason)
    keys = [n for n in nodes(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    for key in keys:
        if overlaps(box, native.box(key)):
            fail("the reason lies over the key '%s'" % key.name)
    # the old tool tip lay over the lower half of C, at 144 DPI over its centre
    x0, y0, x1, y1 = native.box(next(k for k in keys if k.name == "clear"))
    x, y = int((x0 + x1) / 2), int(y1 - (y1 - y0) / 4)
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
    line = named()["Current line"]
    wait_for(lambda: text_of(line) == "", "the line cleared by C, not '%s'" % text_of(line))
    wait_for(lambda: REASON not in named(), "the reason gone with the key")
    print("reason check: told by name, over no key, C takes its click")


main()
