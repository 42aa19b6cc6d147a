/*
 * Draws a small close button: a cross in the palette's text colour, over a see-through shade of
 * that colour while the pointer is on it or it is pressed. Clicks are left to QAbstractButton.
 */
#include "shell/close_box.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace shell {

CloseBox::CloseBox(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("closeBox");
    setToolTip(QCoreApplication::translate("Accessibility", "Close"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover); // repaint as the pointer comes and goes
}

void CloseBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    if (isDown() || underMouse()) {
        QColor shade = ink;
        shade.setAlphaF(isDown() ? 0.45F : 0.25F);
        painter.fillRect(rect(), shade);
    }
    // In a box 20 wide and 30 high, side is 20 and inset 5, so the cross is a 10 by 10 square
    // starting at (5, 10), centred both ways.
    const double side = std::min(width(), height());
    const double inset = side * 0.25;
    const QRectF cross(QPointF((width() - side) / 2 + inset, (height() - side) / 2 + inset),
                       QSizeF(side - 2 * inset, side - 2 * inset));
    painter.setPen(QPen(ink, std::max(1.5, side / 8), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

} // namespace shell
