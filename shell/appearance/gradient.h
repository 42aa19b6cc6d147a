// The window's persistent background picture and the colour gradient that
// the colour schemes paint on it.
#pragma once

#include <QImage>
#include <QPalette>
#include <QSize>

namespace shell::appearance {

// A client-sized picture in the design colour (the active border colour).
QImage makeBackground(QSize clientSize, const QPalette& palette);

// Pixel rows [top, bottom) of gradient band i on a surface of the given
// height: the band spans y = i - 1 to i in 256ths of the height.
struct BandRows {
    int top;
    int bottom;
};
BandRows gradientBand(int i, int height);

// 256 band outlines in RGB(0, green, 255 - i), pen 2 pixels inside each
// band, reaching past the right edge. Band 0 lies above the top edge and
// the last 256th at the bottom keeps what was there.
void PaintGradient(QImage& background, int green);

} // namespace shell::appearance
