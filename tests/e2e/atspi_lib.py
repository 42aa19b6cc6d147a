"""What the AT-SPI checks share: finding the calculator, walking its tree,
reading a text, pressing a button, waiting for a condition or for the
window to have handled the input sent to it, and places in native pixels."""
import os
import subprocess
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(probe, what, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.1)  # the interval between looks
    fail("timed out waiting for " + what)


def settle():
    """Three round trips through the window's event loop, as wait_idle in
    session.sh: the input sent before has been handled and drawn."""
    if subprocess.run([os.environ["TABULON_X_SETTLE"], "ping", os.environ["WID"], "3"]).returncode:
        fail("the window did not settle")


def application():
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Tabulon":
                return app
        return None
    return wait_for(probe, "the application on the accessibility bus")


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("'%s' has no press action: %s" % (button.name, names))
    action.doAction(names.index("Press"))


class Native:
    """Places in native pixels of the screen. AT-SPI reports them in the
    toolkit's own units, whose origin may fall inside a native pixel: they
    are taken relative to the window, whose native place X reports."""

    def __init__(self, window):
        wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "TB - Tabulon"],
                             capture_output=True, text=True, check=True).stdout.split()[0]
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                                  capture_output=True, text=True, check=True).stdout
        values = dict(line.split("=") for line in geometry.split())
        self.origin = (int(values["X"]), int(values["Y"]))
        self.window = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.scale = int(values["WIDTH"]) / self.window.width

    def box(self, node):
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x = self.origin[0] + (e.x - self.window.x) * self.scale
        y = self.origin[1] + (e.y - self.window.y) * self.scale
        return (x, y, x + e.width * self.scale, y + e.height * self.scale)


def overlaps(a, b):
    """Boxes (x0, y0, x1, y1) that share more than half a pixel each way."""
    return min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5
