// The pointer's place at the screen's own pixels, where the toolkit reports
// whole units of its own: at a fractional or double scale a unit spans
// several pixels, and a character cell may end inside one.
#pragma once

#include <QPointF>

#include <optional>

class QMouseEvent;
class QWidget;

namespace shell {

// Where the move event over the widget took place, relative to the widget's
// top left, in the widget's units but to the screen's pixel; nothing where no
// X11 display is there, or where a unit is one pixel. The X server's own
// motion event gives it; only a move it cannot be matched with (one the
// toolkit made up) asks the server where the pointer is.
std::optional<QPointF> pointerIn(const QWidget& widget, const QMouseEvent& event);

} // namespace shell
