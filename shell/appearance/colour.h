// Windows colour values (&H00BBGGRR, &H800000nn for system colour nn) as
// Qt colours, resolved through the desktop's palette.
#pragma once

#include "controls/controls.h"

#include <QColor>
#include <QPalette>

namespace shell::appearance {

using controls::Colour;

inline constexpr Colour sys3DLight = 0x80000016;
inline constexpr Colour sysWindowText = 0x80000008;
inline constexpr Colour sysActiveBorder = 0x8000000A;

constexpr bool isSystemColour(Colour c) {
    return (c & 0xFF000000u) == 0x80000000u;
}

// The low three bytes taken as blue, green, red, whatever the high byte holds.
QColor rawColour(Colour c);

// System colours through the palette (3-D light: Midlight, window text:
// WindowText, active border: Window, others: Window); the rest as rawColour.
QColor resolveColour(Colour c, const QPalette& palette);
// The same through the desktop's palette.
QColor desktopColour(Colour c);

} // namespace shell::appearance
