#include "shell/colour.h"

namespace shell {

namespace {

// The system colours the window uses, at their common default values.
QColor systemColour(unsigned index) {
    switch (index) {
    case 0x08: // window text
        return QColor(0, 0, 0);
    case 0x0A: // active border
        return QColor(180, 180, 180);
    case 0x16: // 3-D light
        return QColor(227, 227, 227);
    case 0x05: // window
        return QColor(255, 255, 255);
    case 0x0F: // 3-D face
        return QColor(240, 240, 240);
    default:
        return QColor(192, 192, 192);
    }
}

} // namespace

QColor toQColor(controls::Colour colour) {
    if ((colour & 0xFF000000u) == 0x80000000u) {
        return systemColour(colour & 0xFFu);
    }
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
}

} // namespace shell
