// The font style command: upright or italic fonts on the keys, Text1 and
// the tape lines; only the italic attribute changes.
#pragma once

#include <QString>

#include <vector>

class QAction;
class QWidget;

namespace shell::appearance {

// The two captions, in the window's language.
QString directFontCaption();
QString italicFontCaption();

// The caption names the style a click sets.
struct FontStep {
    bool italic;
    QString caption; // the caption afterwards
};
FontStep fontStepFrom(const QString& caption);

// The Click of mnuFont over the given widgets; returns the new italic state
// (the model's font setting follows it).
bool mnuFont_clicked(QAction& mnuFont, const std::vector<QWidget*>& widgets);

// "italic": caption "&Italic Font" and the command, which makes the fonts
// italic; "direct": caption "&Direct Font" and the command, which makes them
// upright. Any other value changes nothing; then false.
bool applyStoredFont(const QString& value, QAction& mnuFont, const std::vector<QWidget*>& widgets);

// The value stored under "font".
inline QString fontSettingValue(bool text1Italic) {
    return text1Italic ? QStringLiteral("italic") : QStringLiteral("direct");
}

} // namespace shell::appearance
