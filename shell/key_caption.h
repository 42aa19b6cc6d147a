// Key captions drawn so that all their ink lies inside the key, whatever
// the font, its style and the screen's DPI.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

namespace shell {

// Where the ink of text drawn as a label centres it would lie in box.
QRectF centredInk(const QFont& font, const QString& text, const QRectF& box);

// The font itself when its ink fits inside box drawn centred by advance,
// as a label draws it; else the largest smaller size whose ink fits.
QFont fittedCaptionFont(const QFont& font, const QString& text, const QRectF& box);

// The font itself when text, wrapped at its words, fits inside room; else
// the largest smaller size at which it does (a long text in a long
// language is set smaller, never cut).
QFont fittedWrappedFont(const QFont& font, const QString& text, const QRect& room);

} // namespace shell
