"""Prints the texts of the five tape lines, top (Tape line 1) to newest
(Tape line 5), one a line, once the newest reads as the first argument.

Run with Debian's Python (python3-pyatspi) on the session bus of the test."""
import sys

from atspi_lib import application, nodes, text_of, wait_for


def main():
    app = application()
    named = {node.name: node for node in nodes(app)}
    lines = [wait_for(lambda n=n: named.get("Tape line %d" % n), "Tape line %d" % n)
             for n in range(1, 6)]
    if len(sys.argv) > 1:
        wait_for(lambda: text_of(lines[4]) == sys.argv[1],
                 "'%s' on Tape line 5, not '%s'" % (sys.argv[1], text_of(lines[4])))
    for line in lines:
        print(text_of(line))


main()
