/*
 * Puts together the translated help texts and shows one in a message box. The menu text extends
 * the key text, and showHelp converts the line ends just before display.
 */
#include "shell/appearance/help_text.h"

#include "shell/appearance/on_top.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace shell::appearance {

QString helpKeyText() {
    return QStringLiteral("   Tabulon \r\n\r\n") +
           QCoreApplication::translate(
               "Help", "Double click on number - transfer number in the current expression") +
           QStringLiteral("\r\n") +
           QCoreApplication::translate(
               "Help", "Click right button on the expression - to transfer expression");
}

QString helpMenuText() {
    return helpKeyText() + QStringLiteral("\r\n\r\n") +
           QCoreApplication::translate("Help", "Click <Insert> for hide");
}

QString forDisplay(const QString& text) {
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void showHelp(QWidget* parent, const QString& text, calc::Topmost* topmost,
              const std::function<void(QMessageBox&)>& run) {
    QMessageBox box(QMessageBox::NoIcon, programTitle, forDisplay(text), QMessageBox::Ok, parent);
    // Keeps "<Insert>" in the menu text from being taken for a rich text tag.
    box.setTextFormat(Qt::PlainText);
    // Lives until the function ends, so it spans the whole time that run or exec has the box open.
    const TopmostLift lift(topmost);
    if (run) {
        run(box);
    } else {
        box.exec();
    }
}

} // namespace shell::appearance
