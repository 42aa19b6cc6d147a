/*
 * Creates the background picture and draws a vertical blue gradient on it as thin band outlines,
 * with gradientBand giving the rows of each.
 */
#include "shell/appearance/gradient.h"

#include "shell/appearance/colour.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace shell::appearance {

QImage makeBackground(QSize clientSize, const QPalette& palette) {
    QImage image(clientSize, QImage::Format_RGB32);
    image.fill(resolveColour(sysActiveBorder, palette));
    return image;
}

BandRows gradientBand(int i, int height) {
    const auto row = [height](int v) {
        return static_cast<int>(std::lround(static_cast<double>(v) * height / 256.0));
    };
    // Neighbouring bands share a rounded edge, so they neither overlap nor leave a gap. At height
    // 400 band 10 runs from 14.06 to 15.63, which gives rows 14 and 15.
    return {row(i - 1), row(i)};
}

void PaintGradient(QImage& background, int green) {
    if (background.isNull()) {
        return;
    }
    constexpr int pen = 2;
    const int width = background.width();
    const int height = background.height();
    const int g = std::clamp(green, 0, 255);
    QPainter painter(&background);
    for (int i = 0; i < 256; ++i) {
        const auto [top, bottom] = gradientBand(i, height);
        if (bottom <= top) {
            continue; // a band thinner than a pixel row
        }
        const QColor colour(0, g, 255 - i);
        const int topEdge = std::min(pen, bottom - top);
        painter.fillRect(0, top, width, topEdge, colour);
        // Bands of up to 4 rows are covered in full by the two edges; at height 1280 a band has 5
        // rows, and the middle one keeps the old picture except at the left.
        const int lowStart = std::max(top, bottom - pen);
        painter.fillRect(0, lowStart, width, bottom - lowStart, colour);
        // left side of the outline; the right side lies beyond the window
        painter.fillRect(0, top, std::min(pen, width), bottom - top, colour);
    }
}

} // namespace shell::appearance
