/*
 * The widgets here turn raw mouse events into signals or paint plain surfaces. Each mouse handler
 * accepts its event, because an ignored one would travel on to the parent and look like a press or
 * move on the client area. The client area keeps its picture in one of two states. At first it is
 * only a size, a fill colour and a frame region; once background() has made the image, drawing
 * goes into its pixels and painting copies from them.
 */
#include "shell/widgets.h"

#include "shell/close_box.h"
#include "shell/x11_pointer.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace shell {

KeyLabel::KeyLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    // A move over a key belongs to the key, not to the window's surface.
    setMouseTracking(true);
}

void KeyLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        leftDown_ = true;
    }
    event->accept();
}

void KeyLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The click is decided before leftDown_ is cleared below. Qt sends the release to the pressed
    // widget even when the pointer has left it, so the rect test is what cancels a click dragged
    // off the key.
    const bool click = event->button() == Qt::LeftButton && leftDown_ &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        leftDown_ = false;
    }
    event->accept();
    // The signal goes out last, so a slot that runs for long or comes back here finds the key
    // already up.
    if (click) {
        emit clicked();
    }
}

void KeyLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

TapeLabel::TapeLabel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With the default automatic format, text that looks like markup would be rendered as rich
    // text.
    setTextFormat(Qt::PlainText);
}

void TapeLabel::mouseMoveEvent(QMouseEvent* event) {
    // The toolkit's position comes in whole units of its own, each of
    // several screen pixels at a scale; the cells are measured to the pixel.
    const std::optional<QPointF> pointer = pointerIn(*this, *event);
    // While a button is held the label still gets moves from outside itself, so x can be negative
    // or beyond its width.
    emit moved(pointer ? pointer->x() : event->position().x());
    event->accept();
}

void TapeLabel::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button());
    event->accept();
}

void TapeLabel::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button());
    event->accept();
}

void TapeLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's default handler would treat this as another press. Here a double-click gives pressed,
    // released, doubleClicked, released.
    emit doubleClicked(event->button());
    event->accept();
}

// A line is drawing, not a control: the mouse goes through to the surface.
RuledLine::RuledLine(QWidget* parent) : QWidget(parent), colour_(Qt::black) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RuledLine::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void RuledLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
}

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

QImage& ClientArea::background() {
    // With an empty size the result is a null image. Callers who draw on the returned picture must
    // ask for the repaint themselves.
    if (background_.isNull() && !size_.isEmpty()) {
        background_ = QImage(size_, QImage::Format_RGB32);
        background_.fill(fill_);
        if (!frame_.isEmpty()) {
            QPainter painter(&background_);
            for (const QRect& rect : frame_) {
                painter.fillRect(rect, frameColour_);
            }
            // The frame is now in the pixels, so the pending copy is dropped.
            frame_ = {};
        }
    }
    return background_;
}

void ClientArea::resizeBackground(const QSize& size, const QColor& fill) {
    // An unchanged size leaves everything as it was, the fill colour included.
    if (size_ == size) {
        return;
    }
    // This must run before size_ changes. Going from 100x50 white to 120x50 grey first makes the
    // 100x50 white picture, then copies it onto a grey one, leaving 20 grey columns at the right.
    // With an equal fill no picture is needed yet.
    if (background_.isNull() && fill_.isValid() && fill != fill_) {
        background(); // the room there is keeps its own fill
    }
    size_ = size;
    if (background_.isNull()) {
        fill_ = fill;
        update();
        return;
    }
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(fill);
    QPainter painter(&grown);
    painter.drawImage(0, 0, background_);
    painter.end();
    background_ = grown;
    update();
}

void ClientArea::drawFrame(const QRegion& frame, const QColor& colour) {
    if (background_.isNull()) {
        // Pending regions are merged and share one colour, the latest given.
        frame_ += frame;
        frameColour_ = colour;
    } else {
        QPainter painter(&background_);
        for (const QRect& rect : frame) {
            painter.fillRect(rect, colour);
        }
    }
    update();
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!background_.isNull()) {
        painter.drawImage(event->rect(), background_, event->rect());
        return;
    }
    painter.fillRect(event->rect(), fill_);
    // Clipped to the exposed part, this shows the same pixels the picture would hold.
    for (const QRect& rect : frame_ & event->rect()) {
        painter.fillRect(rect, frameColour_);
    }
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    emit surfacePressed(event->button());
    event->accept();
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    emit surfaceMoved();
    event->accept();
}

// Sizes scale with the screen's logical DPI (20 pixels high at 96). The
// close box keeps clear of the window's rounded corner, 20 pixels across.
CaptionBar::CaptionBar(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName("captionBar");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    const double scale = logicalDpiY() / 96.0;
    const auto px = [scale](double at96) { return static_cast<int>(std::lround(at96 * scale)); };
    auto* label = new QLabel(title, this);
    label->setObjectName("captionTitle");
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // The height is taken after the bold font is set, so a tall title font can raise it above the
    // scaled 20. At 144 DPI the scale is 1.5: px(20) is 30, px(2) is 3, and the close box is 24
    // square if the title fits.
    const int height = std::max(px(20), label->sizeHint().height() + 2);
    setFixedHeight(height);

    auto* layout = new QHBoxLayout(this);
    const int vertical = px(2);
    layout->setContentsMargins(px(4), 0, px(5), 0);
    layout->setSpacing(px(2));
    // The stretch gives the title all spare width, which pushes the close box to the right end.
    layout->addWidget(label, 1);
    auto* close = new CloseBox(this);
    close->setFixedSize(height - 2 * vertical, height - 2 * vertical);
    layout->addWidget(close);
    connect(close, &QAbstractButton::clicked, this, &CaptionBar::closeClicked);
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
    // Other buttons are swallowed without a signal, unlike on the client area.
    if (event->button() == Qt::LeftButton) {
        emit pressed();
    }
    event->accept();
}

} // namespace shell
