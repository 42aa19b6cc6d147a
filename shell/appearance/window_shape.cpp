#include "shell/appearance/window_shape.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace shell::appearance {

QRegion roundedRegion(int width, int height, int ellipseWidth, int ellipseHeight) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const double rx = std::min(ellipseWidth, width) / 2.0;
    const double ry = std::min(ellipseHeight, height) / 2.0;
    // One rectangle per run of rows with the same inset: the rows between
    // the corners make one, so the region stays a few dozen rectangles.
    std::vector<QRect> rects;
    for (int y = 0; y < height; ++y) {
        // distance of the row's centre into a corner, measured from the
        // ellipse centre; rows between the corners are full
        const double centre = y + 0.5;
        double dy = 0;
        if (centre < ry) {
            dy = ry - centre;
        } else if (centre > height - ry) {
            dy = centre - (height - ry);
        }
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - (dy * dy) / (ry * ry)));
        const int inset = static_cast<int>(std::lround(rx - half));
        if (width - 2 * inset <= 0) {
            continue;
        }
        const QRect row(inset, y, width - 2 * inset, 1);
        if (!rects.empty() && rects.back().left() == row.left() &&
            rects.back().right() == row.right() && rects.back().bottom() == y - 1) {
            rects.back().setBottom(y);
        } else {
            rects.push_back(row);
        }
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

QRegion frameOf(const QRegion& region, int frameWidth, int frameHeight) {
    QRegion inner = region;
    inner &= region.translated(frameWidth, 0);
    inner &= region.translated(-frameWidth, 0);
    inner &= region.translated(0, frameHeight);
    inner &= region.translated(0, -frameHeight);
    return region.subtracted(inner);
}

QColor frameColour() {
    return QColor(10, 0, 0);
}

QRegion applyWindowShape(QWidget& window) {
    const QRegion region = roundedRegion(window.width(), window.height());
    window.setMask(region);
    return region;
}

} // namespace shell::appearance
