// The platform behind the calculator's seams: beep, clipboard, printer,
// window drag and always-on-top, over Qt.
#pragma once

#include "calc/seams.h"
#include "shell/desktop_sound.h"
#include "shell/file_dialog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace shell {

class MainWindow;

// The display's bell where it has one (X11); elsewhere the desktop's
// event sound.
class QtBeeper : public calc::Beeper {
  public:
    void beep() override;

  private:
    EventSound sound;
};

class QtClipboard : public calc::Clipboard {
  public:
    calc::Text text() override;
    void setText(const calc::Text& text) override;
    // From the clipboard's UTF-8 bytes: a line too long is refused before
    // any character of it is made.
    FirstLine firstLine(std::size_t maxChars) override;
};

// Prints the lines on the default printer. Where there is none, a save
// dialog offers a PDF file instead; a printer that cannot start is told.
class QtPrinter : public calc::Printer {
  public:
    void printLines(const std::vector<calc::Text>& lines) override;
    void setParent(QWidget* parent) { parent_ = parent; }
    // The dialog that names the PDF file, and the window it lifts.
    void setDialogs(tape::DialogBackend* dialogs, calc::Topmost* topmost) {
        dialogs_ = dialogs;
        topmost_ = topmost;
    }
    // Prints into this PDF file instead of the default printer.
    void setPdfOutput(const QString& file) { pdfOutput_ = file; }

  private:
    QString choosePdfFile(); // "" when the user cancelled

    QPointer<QWidget> parent_;
    tape::DialogBackend* dialogs_ = nullptr;
    calc::Topmost* topmost_ = nullptr;
    QString pdfOutput_;
};

// On a tape line a press arms the move; the platform's own move starts once
// the pointer travels with the button held. Started at the press itself,
// the move would take the release, and with it the line's clicks and
// double-clicks, from the window. The surface and the caption bar take no
// click: there the move starts at the press, and follows the pointer's
// whole motion.
class QtWindowDrag : public calc::WindowDrag {
  public:
    void startDrag() override;
    void startAtPress();
    void setWindow(QWidget* window) { window_ = window; }
    // While suppressed, a press arms nothing (its release must be seen).
    void setSuppressed(bool suppressed) { suppressed_ = suppressed; }
    // Where the press that may arm the move happened.
    void pressedAt(const QPoint& globalPosition) { pressedAt_ = globalPosition; }
    void pointerMoved(Qt::MouseButtons buttons, const QPoint& globalPosition);
    void released() { armed_ = false; }
    int started() const { return started_; }    // presses that armed a move
    int movesStarted() const { return moves_; } // moves handed to the platform

  private:
    QPointer<QWidget> window_;
    bool suppressed_ = false;
    bool armed_ = false;
    QPoint pressedAt_;
    QPoint armedAt_;
    int started_ = 0;
    int moves_ = 0;
};

class QtTopmost : public calc::Topmost {
  public:
    bool ticked() const override;
    void setTopmost(bool on) override;
    void setWindow(MainWindow* window) { window_ = window; }

  private:
    MainWindow* window_ = nullptr;
};

// What a command could not do (a Save As that failed), in a modal box.
class QtMessages : public calc::Messages {
  public:
    void tell(const calc::Text& message) override;
    void setParent(QWidget* parent) { parent_ = parent; }

  private:
    QPointer<QWidget> parent_;
};

// Owns the seams; they live as long as the Form1 that uses them.
class Platform {
  public:
    calc::Services services(const QString& dataDir);
    void attach(MainWindow* window);

    QtBeeper beeper;
    QtClipboard clipboard;
    QtPrinter printer;
    QtWindowDrag drag;
    QtTopmost topmost;
    QtFileDialog dialogs;
    QtMessages messages;
};

} // namespace shell
