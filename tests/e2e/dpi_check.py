"""At the scale the test chose: the layout through AT-SPI (nothing overlaps,
everything inside the window), picking exact at the edges of the character
cells, and the close box's contrast at rest.

Run with Debian's Python (python3-pyatspi): dpi_check.py SCREENSHOT_DIR NAME"""
import math
import subprocess
import sys

import pyatspi

from atspi_lib import Native, application, fail, nodes, overlaps, settle, text_of, wait_for

CELL_TWIPS = 148
WINDOW_TWIPS = 4260  # the window's width


LINES = ["Tape line %d" % n for n in range(1, 6)] + ["Current line", "Result"]
BARS = ["Tape line %d, scroll" % n for n in range(1, 6)] + ["Current line, scroll",
                                                              "Tape, scroll"]


def check_layout(window, named, buttons, scale):
    """The keys, the edit box and the scroll bars lie inside the window and
    apart; the text lines (transparent, seen up to the tape's bar)
    lie apart from each other row by row."""
    frame = scale.box(window)
    controls = {name: scale.box(node) for name, node in buttons.items()}
    for name in BARS + ["Result"]:
        controls[name] = scale.box(named[name])
    for name, b in controls.items():
        if b[0] < frame[0] - 0.5 or b[1] < frame[1] - 0.5 or b[2] > frame[2] + 0.5 or \
                b[3] > frame[3] + 0.5:
            fail("%s at %s lies outside the window %s" % (name, b, frame))
    names = sorted(controls)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if overlaps(controls[a], controls[b]):
                fail("%s %s and %s %s overlap" % (a, controls[a], b, controls[b]))
    rows = sorted(((scale.box(named[name]), name) for name in LINES), key=lambda r: r[0][1])
    for (upper, a), (lower, b) in zip(rows, rows[1:]):
        if upper[3] - lower[1] > 0.5:
            fail("%s %s reaches into %s %s" % (a, upper, b, lower))


def hover(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)


def check_picking(window, named, scale):
    """On 12+345=357: the first and the last pixel of cells at a border."""
    line = scale.box(named["Tape line 5"])
    frame = scale.box(window)
    result = named["Result"]
    cell = (frame[2] - frame[0]) * CELL_TWIPS / WINDOW_TWIPS
    y = int((line[1] + line[3]) / 2)

    def first(k):  # the first whole pixel of character k
        return math.ceil(line[0] + (k - 1) * cell + 0.01)

    def last(k):
        return math.ceil(line[0] + k * cell - 0.01) - 1

    steps = [(int(line[0] + 8.5 * cell), "357"),  # the middle of the 8th character
             (last(3), "357"), (first(4), "345"),  # "+" picks nothing; "3" does
             (last(2), "12"), (first(7), "12"),  # "2"; then "=" picks nothing
             (last(6), "345"), (first(8), "357")]
    for x, number in steps:
        hover(x, y + 3)
        hover(x, y)
        wait_for(lambda: text_of(result) == number,
                 "Result '%s' with the pointer at x %d (cell %.2f px), not '%s'"
                 % (number, x, cell, text_of(result)) + " line %s" % (line,))


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def check_close_box(named, scale, png):
    x0, y0, x1, y1 = (int(round(v)) for v in scale.box(named["Close"]))
    pixels = subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (x1 - x0, y1 - y0, x0, y0),
                             "+repage", "-depth", "8", "txt:-"],
                            capture_output=True, text=True, check=True).stdout
    colours = []
    for row in pixels.splitlines()[1:]:
        rgb = row.split("(")[1].split(")")[0].split(",")[:3]
        colours.append(tuple(float(c) for c in rgb))
    back = luminance((0, 0, 128))
    best = max((max(luminance(c), back) + 0.05) / (min(luminance(c), back) + 0.05)
               for c in colours)
    if best < 4.5:
        fail("the close box's best contrast against the caption bar is %.2f:1" % best)
    print("close box contrast at rest: %.1f:1" % best)


def main():
    shots, name = sys.argv[1], sys.argv[2]
    app = application()
    everything = list(nodes(app))
    named = {node.name: node for node in everything}
    buttons = {n.name: n for n in everything
               if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name != "Close"}
    window = app[0]  # the top-level window; its caption label has the same name
    scale = Native(window)
    subprocess.run(["xdotool", "type", "--delay", "60", "12+345"], check=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    wait_for(lambda: text_of(named["Tape line 5"]) == "12+345=357", "12+345=357 on the tape")
    check_layout(window, named, buttons, scale)
    check_picking(window, named, scale)
    hover(0, 0)  # the close box at rest
    settle()
    png = "%s/%s-screen.png" % (shots, name)
    subprocess.run(["import", "-window", "root", png], check=True)
    check_close_box(named, scale, png)
    x0, y0, x1, y1 = (int(round(v)) for v in scale.box(window))
    subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (x1 - x0, y1 - y0, x0, y0),
                    "+repage", "%s/%s.png" % (shots, name)], check=True)
    print("%s: layout, picking and close box checked at %.2f native pixels a unit"
          % (name, scale.scale))


if __name__ == "__main__":
    main()
