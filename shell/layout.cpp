#include "shell/layout.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace shell {

namespace {

// Rows of the tape: dey6 at the top, dey2 at the bottom, then the current
// line and Text1, all above the keys' top row at 2400.
constexpr int kTapeTop = 30;
constexpr int kTapePitch = 345;
constexpr int kLabelLeft = 390;
constexpr int kLabelHeight = 330;
constexpr int kTapeBottom = 1785;       // the ruled line l1's lower edge
constexpr int kCurrentLineHeight = 270; // from 1800 to the ruled line l2

} // namespace

QRect keyPlace(const calc::OnScreenKey& key) {
    const calc::KeyPlace& p = key.place;
    return {p.left, p.top, p.width, p.height};
}

QRect keyPicturePlace(const calc::OnScreenKey& key) {
    return {QPoint(key.place.left, key.place.top), kKeyPicture};
}

QRect Places::tapeLabel(int N) {
    const int row = 6 - N;
    return {kLabelLeft, kTapeTop + row * kTapePitch + 45, 4095, kLabelHeight};
}

// Each bar sits at the left edge, just above and left of its label.
// Each bar is as high as a row of the tape, so that none covers the next.
QRect Places::tapeBar(int N) {
    const int row = 6 - N;
    return {0, kTapeTop + row * kTapePitch, 375, kTapePitch};
}

// The current line and its bar end at the ruled line l2 above Text1, the
// bar beside the tape at the ruled line l1 below it: none covers another.
QRect Places::dey() {
    return {kLabelLeft, 1800, 4095, kCurrentLineHeight};
}
QRect Places::deyscroll() {
    return {0, 1800, 375, kCurrentLineHeight};
}
QRect Places::Text1() {
    return {120, 2085, 4020, 300};
}
QRect Places::reason() {
    return {120, 2085, 2340, 900};
}
QRect Places::VSl1() {
    return {3870, 45, 252, kTapeBottom - 45};
}
QRect Places::Command6() {
    return {4140, 45, 105, kTapeBottom - 45};
}
QRect Places::Command7() {
    return {-3000, -3000, 600, 375};
}
QRect Places::l1() {
    return {0, 1770, kClientWidth, 15};
}
QRect Places::l2() {
    return {0, 2070, kClientWidth, 15};
}
QRect Places::l3() {
    return {0, 4410, kClientWidth, 15};
}
QRect Places::Lin3() {
    return {0, 0, kClientWidth, 15};
}
QRect Places::Line1() {
    return {3855, 45, 15, 1725};
}

QFont tapeFont() {
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(12);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QFont withCellWidth(QFont font, double cellPixels) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const double advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, cellPixels - advance);
    return font;
}

QFont reasonFont() {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9);
    return font;
}

QFont keyFont(double pointSize) {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QFont keyFont(const calc::OnScreenKey& key) {
    return keyFont(key.captionPoints);
}

Twips Twips::forScreen(const QWidget* widget) {
    const QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
    return Twips(1440.0 / (dpi > 0 ? dpi : 96.0));
}

int Twips::toPixels(int twips) const {
    return static_cast<int>(std::lround(twips / perPixel_));
}

QRect Twips::toPixels(const QRect& r) const {
    return {toPixels(r.x()), toPixels(r.y()), toPixels(r.width()), toPixels(r.height())};
}

int Twips::fromPixels(double pixels) const {
    return static_cast<int>(std::floor(pixels * perPixel_));
}

} // namespace shell
