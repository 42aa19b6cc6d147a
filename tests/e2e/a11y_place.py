"""Where to point at a control: the middle of the first node of the
calculator with the given name (and role, a menu item by default), in
native pixels of the screen, printed as "X Y".

Run with Debian's Python (python3-pyatspi): a11y_place.py NAME [ROLE]"""
import sys

import pyatspi

from atspi_lib import application, fail, nodes, wait_for
from dpi_check import Native


def main():
    name = sys.argv[1]
    role = getattr(pyatspi, "ROLE_" + (sys.argv[2] if len(sys.argv) > 2 else "MENU_ITEM"))
    app = application()

    def found():
        for node in nodes(app):
            if node.name == name and node.getRole() == role:
                return node
        return None
    node = wait_for(found, "a %s named '%s'" % (pyatspi.Role(role), name))
    x0, y0, x1, y1 = Native(app[0]).box(node)
    if x1 - x0 < 1 or y1 - y0 < 1:
        fail("'%s' has no place on the screen: %s" % (name, (x0, y0, x1, y1)))
    print(int((x0 + x1) / 2), int((y0 + y1) / 2))


main()
