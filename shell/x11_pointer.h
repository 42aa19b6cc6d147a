// The pointer's place at the screen's own pixels, where the toolkit reports
// whole units of its own: at a fractional or double scale a unit spans
// several pixels, and a character cell may end inside one.
#pragma once

#include <QPointF>

#include <optional>

class QWidget;

namespace shell {

// The pointer relative to the widget's top left, in the widget's units but
// to the screen's pixel; nothing where no X11 display is there, or where a
// unit is one pixel.
std::optional<QPointF> pointerIn(const QWidget& widget);

} // namespace shell
