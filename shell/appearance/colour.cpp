/*
 * Splits a packed colour value into red, green and blue, or looks it up in a palette when its high
 * byte marks it as a system colour.
 */
#include "shell/appearance/colour.h"

#include <QGuiApplication>

namespace shell::appearance {

QColor rawColour(Colour c) {
    // Red is the lowest byte: 0xC86400 gives red 0, green 100, blue 200.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QColor resolveColour(Colour c, const QPalette& palette) {
    if (!isSystemColour(c)) {
        return rawColour(c);
    }
    switch (c & 0xFF) {
    case 0x16:
        return palette.color(QPalette::Active, QPalette::Midlight);
    case 0x08:
        return palette.color(QPalette::Active, QPalette::WindowText);
    default: // active border and anything unnamed: the window's face
        return palette.color(QPalette::Active, QPalette::Window);
    }
}

QColor desktopColour(Colour c) {
    return resolveColour(c, QGuiApplication::palette());
}

} // namespace shell::appearance
