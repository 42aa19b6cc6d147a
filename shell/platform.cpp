/*
 * Carries the calculator's requests for sound, clipboard, printing, window moves and messages over
 * to Qt. Platform owns one object for each of these: services() hands out their addresses, and
 * attach() gives those that need it the window. Until attach() has run, drags and topmost changes
 * do nothing and no PDF dialog can open. Printing goes through an entry looked up at run time and
 * falls back to a PDF file when there is no printer.
 */
#include "shell/platform.h"

#include "shell/MainWindow.h"
#include "shell/layout.h"
#include "shell/printing.h"
#include "shell/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMessageBox>
#include <QMimeData>
#include <QWindow>

namespace shell {

void QtBeeper::beep() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QApplication::beep();
    } else {
        sound.bell(); // Qt's Wayland platform rings no bell
    }
}

calc::Text QtClipboard::text() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return {};
    }
    return modelText(clipboard->text());
}

// Works in two stages: the line end is sought in raw bytes, and only a line short enough by its
// byte count is decoded and counted in characters. No clipboard or no data gives an empty line
// that is not marked as too long.
calc::Clipboard::FirstLine QtClipboard::firstLine(std::size_t maxChars) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (mime == nullptr) {
        return {};
    }
    // The bytes as the owner sent them; the text only of the first line.
    QByteArray bytes = mime->data(QStringLiteral("text/plain;charset=utf-8"));
    // An owner that offers no bytes under this exact type still gets its text read, through Qt's
    // own conversion.
    if (bytes.isEmpty()) {
        bytes = mime->text().toUtf8();
    }
    // Either \r or \n ends the line, so "12\r\n34" gives "12", and text that starts with a line
    // break gives an empty line.
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') {
        ++end;
    }
    // A character is 1 to 4 bytes: more than 4 a character is too long unread.
    const auto limitBytes = static_cast<qsizetype>(std::min<std::size_t>(maxChars, 1u << 28) * 4);
    // For maxChars 10 the limit is 40 bytes: a line of 41 is refused here, while 30 ASCII bytes
    // pass and are refused by the character count below. Capping maxChars at 2^28 keeps the
    // product at 2^30 or less, so it cannot overflow.
    if (end > limitBytes) {
        return {{}, true};
    }
    // The view points into bytes, so decoding has to come before bytes is cleared.
    calc::Text line =
        controls::fromUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(end)));
    bytes = QByteArray(); // the clipboard's copy goes now
    if (line.size() > maxChars) {
        return {{}, true};
    }
    return {std::move(line), false};
}

void QtClipboard::setText(const calc::Text& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(QString::fromStdString(controls::toUtf8(text)));
    }
}

namespace {

// open() returns at once, so the box lives on the heap and deletes itself when closed.
void tell(QWidget* parent, const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("TB - Tabulon"), message,
                                QMessageBox::Ok, parent);
    box->setObjectName("printerMessage");
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

void QtPrinter::printLines(const std::vector<calc::Text>& lines) {
    const PrintEntry print = printEntry();
    QStringList text;
    for (const calc::Text& line : lines) {
        text.append(qText(line));
    }
    QFont font = tapeFont();
    font.setItalic(false);
    // A missing entry counts as NotStarted. NoPrinter can therefore only come from a real call,
    // which is why print is used below without another null check.
    auto outcome =
        print != nullptr ? PrintOutcome(print(text, font, pdfOutput_)) : PrintOutcome::NotStarted;
    if (outcome == PrintOutcome::NoPrinter) {
        // Without a printer the tape can still go on paper later: a PDF
        // file, named in a save dialog. A cancel prints nothing.
        const QString file = choosePdfFile();
        // Leaves before the check for NotStarted: a cancelled dialog shows no message.
        if (file.isEmpty()) {
            return;
        }
        outcome = PrintOutcome(print(text, font, file));
    }
    if (outcome == PrintOutcome::NotStarted) {
        tell(parent_, QCoreApplication::translate(
                          "Tape", "The printer could not be started: the tape was not printed."));
    }
}

// Asks for the file through the dialog backend; an empty result makes printLines stop. Without a
// backend the answer is the same as for a cancel.
QString QtPrinter::choosePdfFile() {
    if (dialogs_ == nullptr) {
        return {};
    }
    // Bound to this scope, so it is in force for as long as the dialog is shown.
    const calc::TopmostLift lift(topmost_);
    tape::DialogRequest request;
    request.kind = tape::DialogRequest::Kind::Save;
    request.title = modelText(
        QCoreApplication::translate("Tape", "No printer: print the tape into a PDF file"));
    request.filters = std::vector<tape::DialogFilter>{
        {modelText(QCoreApplication::translate("Tape", "PDF file (*.pdf)")), U"*.pdf"}};
    request.defaultExt = U"pdf";
    request.flags = 0x2; // ask before replacing a file
    request.initialDir = modelText(QDir::homePath());
    request.fileBuffer = modelText(QStringLiteral("tape.pdf")) + U'\0';
    const tape::DialogResult chosen = dialogs_->show(request);
    if (chosen.apiReturn == 0) {
        return {};
    }
    // The name ends at the first NUL: "tape.pdf" followed by NUL gives "tape.pdf". Without a NUL,
    // find() gives npos and the whole buffer is taken.
    return qText(chosen.fileBuffer.substr(0, chosen.fileBuffer.find(U'\0')));
}

// exec() returns only once the box is closed, so the box can live on the stack and the caller
// waits for the user.
void QtMessages::tell(const calc::Text& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tabulon"),
                    QString::fromStdString(controls::toUtf8(message)), QMessageBox::Ok, parent_);
    box.setObjectName("commandMessage");
    box.setTextFormat(Qt::PlainText); // a file name such as "<h1>big.tbn" is no markup
    box.exec();
}

// Relies on pressedAt() having been called for this press: the position is copied here as the
// origin from which pointerMoved() measures the travel.
void QtWindowDrag::startDrag() {
    if (suppressed_ || window_ == nullptr) {
        return;
    }
    ++started_;
    armed_ = true;
    armedAt_ = pressedAt_;
}

void QtWindowDrag::startAtPress() {
    if (suppressed_ || window_ == nullptr) {
        return;
    }
    ++started_;
    // Disarmed, so that pointer motion after this press cannot start a second move.
    armed_ = false;
    ++moves_;
    if (window_->windowHandle() != nullptr) {
        window_->windowHandle()->startSystemMove();
    }
}

void QtWindowDrag::pointerMoved(Qt::MouseButtons buttons, const QPoint& globalPosition) {
    if (!armed_ || buttons == Qt::NoButton) {
        return;
    }
    // Horizontal and vertical travel are added: with a drag distance of 10, 6 right and 5 down
    // start the move, 4 and 5 do not.
    if ((globalPosition - armedAt_).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    // One armed press starts at most one move; the next needs a new startDrag().
    armed_ = false;
    ++moves_;
    if (window_ != nullptr && window_->windowHandle() != nullptr) {
        window_->windowHandle()->startSystemMove();
    }
}

bool QtTopmost::ticked() const {
    return window_ != nullptr && window_->onTopTicked();
}

void QtTopmost::setTopmost(bool on) {
    if (window_ != nullptr) {
        window_->setTopmost(on);
    }
}

// The result holds plain pointers to this object's members, so the Platform must stay in place for
// as long as the services are used.
calc::Services Platform::services(const QString& dataDir) {
    calc::Services s;
    s.beeper = &beeper;
    s.clipboard = &clipboard;
    s.printer = &printer;
    s.drag = &drag;
    s.topmost = &topmost;
    s.dialogs = &dialogs;
    s.dataDir = std::filesystem::path(dataDir.toStdString());
    s.messages = &messages;
    return s;
}

void Platform::attach(MainWindow* window) {
    printer.setParent(window);
    printer.setDialogs(&dialogs, &topmost);
    drag.setWindow(window);
    topmost.setWindow(window);
    dialogs.setParent(window);
    messages.setParent(window);
}

} // namespace shell
