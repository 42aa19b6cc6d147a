/*
 * Switches a set of widgets between upright and italic, with the menu caption as the only state
 * kept here. The caption names the next style, so each click reads it, applies that style and
 * replaces it with the opposite one.
 */
#include "shell/appearance/font_style.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

namespace shell::appearance {

QString directFontCaption() {
    return QCoreApplication::translate("Menus", "&Direct Font");
}

QString italicFontCaption() {
    return QCoreApplication::translate("Menus", "&Italic Font");
}

FontStep fontStepFrom(const QString& caption) {
    if (caption == directFontCaption()) {
        return {false, italicFontCaption()};
    }
    // A caption other than the direct one, an unknown text included, leads to italic.
    return {true, directFontCaption()};
}

bool mnuFont_clicked(QAction& mnuFont, const std::vector<QWidget*>& widgets) {
    const FontStep step = fontStepFrom(mnuFont.text());
    for (QWidget* widget : widgets) {
        if (widget == nullptr) {
            continue;
        }
        QFont font = widget->font();
        font.setItalic(step.italic);
        widget->setFont(font);
    }
    mnuFont.setText(step.caption);
    return step.italic;
}

// Sets the caption before the click, which reads it: "italic" gives "&Italic Font", the fonts turn
// italic and the caption ends as "&Direct Font".
bool applyStoredFont(const QString& value, QAction& mnuFont, const std::vector<QWidget*>& widgets) {
    if (value == QLatin1String("italic")) {
        mnuFont.setText(italicFontCaption());
    } else if (value == QLatin1String("direct")) {
        mnuFont.setText(directFontCaption());
    } else {
        return false;
    }
    mnuFont_clicked(mnuFont, widgets);
    return true;
}

} // namespace shell::appearance
