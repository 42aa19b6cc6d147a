/*
 * Measures where a caption's ink would fall and shrinks the font until it fits the key. Ink and
 * advance differ, as slanted letters can reach past their advance, so a caption centred by advance
 * may still stick out. KeyLabel therefore leaves fitting captions to QLabel, and otherwise takes
 * the smaller font and shifts the text until its ink is centred.
 */
#include "shell/key_caption.h"

#include "shell/widgets.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace shell {

namespace {

bool inside(const QRectF& ink, const QRectF& box) {
    // QRectF::contains is false for an empty rectangle, so without the first test a blank caption
    // would be shrunk.
    return ink.isEmpty() || box.contains(ink);
}

// The keys' inner margin: the picture's own border.
double innerMargin(const QWidget& widget) {
    return 2.0 * widget.logicalDpiX() / 96.0;
}

} // namespace

QRectF centredInk(const QFont& font, const QString& text, const QRectF& box) {
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    const double left = box.center().x() - metrics.horizontalAdvance(text) / 2;
    // The ink rectangle is relative to the baseline: with the box centre at 20, ascent 12 and
    // descent 4, the baseline is 20 - 8 + 12 = 24.
    const double baseline =
        box.center().y() - (metrics.ascent() + metrics.descent()) / 2 + metrics.ascent();
    return ink.translated(left, baseline);
}

QFont fittedCaptionFont(const QFont& font, const QString& text, const QRectF& box) {
    if (inside(centredInk(font, text, box), box)) {
        return font;
    }
    QFont smaller = font;
    // Steps of 5 percent, 12 to 11.4 to 10.83 points. Only the ink's size counts, since paintEvent
    // centres it. If nothing fits, the last size above 4 stays.
    for (double size = font.pointSizeF() * 0.95; size > 4; size *= 0.95) {
        smaller.setPointSizeF(size);
        const QRectF ink = QFontMetricsF(smaller).tightBoundingRect(text);
        if (ink.width() <= box.width() && ink.height() <= box.height()) {
            break;
        }
    }
    return smaller;
}

QFont fittedWrappedFont(const QFont& font, const QString& text, const QRect& room) {
    const auto fits = [&](const QFont& f) {
        const QRect need = QFontMetrics(f).boundingRect(room, Qt::TextWordWrap, text);
        return need.height() <= room.height() && need.width() <= room.width();
    };
    QFont smaller = font;
    // Starts at the full size, so a text that fits keeps it.
    for (double size = font.pointSizeF(); size > 4; size *= 0.95) {
        smaller.setPointSizeF(size);
        if (fits(smaller)) {
            break;
        }
    }
    return smaller;
}

// A caption that fits is drawn as the label draws it. One that does not is
// drawn smaller, its ink centred in the key.
void KeyLabel::paintEvent(QPaintEvent* event) {
    const double m = innerMargin(*this);
    const QRectF box = QRectF(contentsRect()).adjusted(m, m, -m, -m);
    const QString caption = text();
    const QFont fitted = fittedCaptionFont(font(), caption, box);
    if (fitted == font()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRectF ink = centredInk(fitted, caption, box);
    // Ink centred 2 pixels left of the box's centre moves the text 2 pixels right.
    const QPointF shift = box.center() - ink.center();
    QPainter painter(this);
    painter.setFont(fitted);
    style()->drawItemText(&painter, contentsRect().translated(shift.toPoint()), Qt::AlignCenter,
                          palette(), isEnabled(), caption, foregroundRole());
}

} // namespace shell
