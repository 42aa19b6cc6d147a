// The window's outline: a rectangle with corners rounded by a 20-pixel
// ellipse, and its 3-pixel frame on the background.
#pragma once

#include <QColor>
#include <QRegion>

class QImage;
class QWidget;

namespace shell::appearance {

// Pixels (0, 0) to (width - 1, height - 1) with each corner cut along a
// quarter of an ellipse of ellipseWidth by ellipseHeight.
QRegion roundedRegion(int width, int height, int ellipseWidth = 20, int ellipseHeight = 20);

// The band of a region that lies within frameWidth across and frameHeight
// down of its border.
QRegion frameOf(const QRegion& region, int frameWidth, int frameHeight);

// The frame brush: the window's back colour value &H8000000A used as a
// plain colour, not resolved to a system colour, which is RGB(10, 0, 0).
QColor frameColour();

// Sets the rounded mask on the frameless top-level window (its whole outer
// size, caption bar and menu included). Done once; the region is returned,
// and its frameOf(region, 3, 3) is painted on the background in window
// coordinates.
QRegion applyWindowShape(QWidget& window);

} // namespace shell::appearance
