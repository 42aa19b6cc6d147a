"""What the AT-SPI checks share: finding the calculator, walking its tree,
reading a text, pressing a button, waiting for a condition or for the
window to have handled the input sent to it."""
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
