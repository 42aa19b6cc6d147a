// The two help boxes: the "?" key's and the "&?" menu's.
#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace calc {
class Topmost;
}

namespace shell::appearance {

inline const QString programTitle = QStringLiteral("Tabulon");

// Lines joined by CR LF, as the texts are kept.
QString helpKeyText();
QString helpMenuText();
// The same with plain line feeds, as a box shows them here.
QString forDisplay(const QString& text);

// A box with the program's title, the text and an OK button only. A
// topmost window is lowered while it is open. run shows the box (exec by
// default; tests look at it instead).
void showHelp(QWidget* parent, const QString& text, calc::Topmost* topmost,
              const std::function<void(QMessageBox&)>& run = {});

} // namespace shell::appearance
