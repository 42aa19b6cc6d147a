// The window's life: the load sequence, the activation sequence that
// applies the stored settings, the shutdown sequence that stores them with
// the autosaved tape, and the exits that write nothing.
#include "shell/MainWindow.h"

#include "calc/interface_settings.h"
#include "shell/SettingsFile.h"
#include "shell/activation.h"
#include "shell/appearance/colour_scheme.h"
#include "shell/appearance/font_style.h"
#include "shell/appearance/tray.h"
#include "shell/session_files.h"
#include "shell/session_journal.h"

#include "posix/write_all.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHideEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace shell {

namespace {

// The reasons go to standard error in one write, without the standard
// streams, whose start-up costs every window memory.
bool saveAndReport(calc::Form1& form, posix::SessionFolder& folder, SettingsFile& settings,
                   const AskAfterFailedAutosave& ask, const TellFailedSettings& tellSettings = {}) {
    std::ostringstream report;
    const bool tapeSettled = saveSessionFiles(form, folder, settings, ask, report, tellSettings);
    posix::writeAll(STDERR_FILENO, report.view());
    return tapeSettled;
}

} // namespace

void MainWindow::load() {
    loadKeyPictures();
    makeWindowShape();
    // The calculator's start state (Init, exactness, the tape's intro
    // block, the keys of the start) is the model's own, made with Form1.
    // The keyboard layout needs no switch here: Qt gives the characters of
    // whatever layout is active.
    refresh();
    adjustSize();
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
    show(); // runs the activation sequence
    // Showing the window makes it the active one; without a window manager
    // nobody else would, and its shortcuts (Alt+F4, the menus') stay dead.
    activateWindow();
    reopenTapeAtStart();
    // The tray icon and the Insert key's watch follow once the first frame
    // is on the screen (the window's first expose, in eventFilter), so that
    // they do not hold it up.
}

// With both ticks stored, the tape as the last close wrote it; before the
// first frame, so that the window shows it at once.
void MainWindow::reopenTapeAtStart() {
    // A session brought back from the recovery journal is newer than the
    // autosave: it stays, and its box says so.
    if (recoveredLines_ >= 0 || !form_.settings.reopenTape || !form_.settings.autosave) {
        return;
    }
    const std::string why = form_.reopenAutosave();
    if (!why.empty()) {
        posix::writeAll(STDERR_FILENO, "tabulon: the tape was not reopened: " + why + "\n");
    }
    refresh();
}

void MainWindow::tellAtStart(const std::string& withoutFolderBecause,
                             const std::vector<std::string>& notAdopted) {
    QStringList parts;
    if (!withoutFolderBecause.empty()) {
        posix::writeAll(STDERR_FILENO,
                        "tabulon: the data folder is not used: " + withoutFolderBecause + "\n");
        parts << QCoreApplication::translate("Files", "The data folder is not used: %1.")
                     .arg(QString::fromStdString(withoutFolderBecause))
              << QCoreApplication::translate(
                     "Files",
                     "Nothing is read from it or saved to it: the settings and the tape are not "
                     "kept at the close (Save As still saves the tape). Give a folder that only "
                     "you can write to with --data-dir.");
    }
    if (!notAdopted.empty()) {
        QStringList lines;
        for (const std::string& line : notAdopted) {
            posix::writeAll(STDERR_FILENO, "tabulon: " + line + "\n");
            lines << QString::fromStdString(line);
        }
        parts << QCoreApplication::translate("Files",
                                             "Files of an earlier version were left out:") +
                     QStringLiteral("\n") + lines.join(QStringLiteral("\n"));
    }
    if (parts.isEmpty()) {
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tabulon"),
                                parts.join(QStringLiteral("\n\n")), QMessageBox::Ok, this);
    box->setObjectName("startMessage");
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal); // the window works meanwhile
    box->show();
}

void MainWindow::finishLoad() {
    if (loaded_ || shutdownRan_ || exiting_) {
        return;
    }
    loaded_ = true;
    addTrayIcon();
    showRecovered();
    if (journal_ != nullptr) {
        journal_->standBy();
    }
}

void MainWindow::tellRecovered(int finishedLines) {
    recoveredLines_ = finishedLines;
}

void MainWindow::showRecovered() {
    if (recoveredLines_ < 0) {
        return;
    }
    // Beside the window, not in its way: it takes no focus and waits for
    // no answer, so the keys and the typing go on.
    auto* box =
        new QMessageBox(QMessageBox::Information, QStringLiteral("Tabulon"),
                        QCoreApplication::translate(
                            "Tape", "The last session on this data folder ended without saving. "
                                    "Its tape is back on the window; closing the window saves it "
                                    "as before. Finished lines brought back: %1.")
                            .arg(recoveredLines_),
                        QMessageBox::Ok, this);
    box->setObjectName("recoveredMessage");
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->adjustSize();
    // Below the window, or above it, where it hides no tape line.
    const QRect frame = frameGeometry();
    QPoint at(frame.left(), frame.bottom() + 8);
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + box->height() > room.bottom()) {
            at.setY(std::max(room.top(), frame.top() - box->height() - 40));
        }
        at.setX(
            std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - box->width())));
    }
    box->move(at);
    box->show();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show by the program (the first one, or after a hide) activates the
    // window; the show after a window flag change does not.
    if (!event->spontaneous() && !onTop_->recreating()) {
        runActivation();
    }
}

void MainWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A tray that started after the load takes the icon now, to bring the
    // window back.
    if (tray_ != nullptr && !shutdownRan_) {
        tray_->add();
    }
}

// The model reads the stored settings (the file as it was read at start);
// what it read is shown and applied in the same order: font, always on top,
// colour, then the two ticks. An empty "top" or "color" ends the reading,
// any other unknown value changes nothing.
void MainWindow::runActivation() {
    const calc::StoredSettings read = calc::readStoredSettings(settings_, form_.settings);
    if (read.font) {
        appearance::applyStoredFont(appearance::fontSettingValue(form_.settings.italicFont),
                                    *action("mnuFont"), fontWidgets());
        refresh();
    }
    if (read.top) {
        onTop_->apply();
    }
    if (read.colour) {
        if (const auto scheme =
                appearance::schemeFromStored(QString::fromStdString(form_.settings.colour))) {
            chooseColour(QString::fromLatin1(appearance::schemeRow(*scheme).objectName));
        }
    }
    action("mStart")->setChecked(form_.settings.autostart);
    action("mnuSExit")->setChecked(form_.settings.autosave);
    action("mnuReopen")->setChecked(form_.settings.reopenTape);
    action("mnuKeyboardMinus")->setChecked(form_.settings.keyboardMinus);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!exiting_) {
        runShutdown();
    }
    event->accept(); // the close is never cancelled
}

void MainWindow::runShutdown(Answer who) {
    if (shutdownRan_) {
        return;
    }
    shutdownRan_ = true;
    if (tray_ != nullptr) {
        tray_->remove();
    }
    // The journal may have saved in the window's place already (a display
    // that held this thread past the deadline of an end signal).
    if (journal_ == nullptr || journal_->beginSave()) {
        const bool saved = saveFiles(who);
        if (journal_ != nullptr) {
            journal_->endSave(saved);
        }
    }
    sessionSaved_ = true;
}

bool MainWindow::saveFiles(Answer who) {
    AskAfterFailedAutosave ask;
    TellFailedSettings tellSettings;
    if (who == Answer::User) {
        tellSettings = [this](const std::string& reason) { tellSettingsUnsaved(reason); };
        ask = [this](const std::string& reason) {
            const bool again = askToRetryAutosave(reason);
            // A signal closed the question: nobody answered it.
            return signalled_ ? AfterFailedAutosave::Report
                   : again    ? AfterFailedAutosave::TryAgain
                              : AfterFailedAutosave::CloseWithoutSaving;
        };
    }
    return saveAndReport(form_, folder_, settings_, ask, tellSettings);
}

bool MainWindow::askToRetryAutosave(const std::string& reason) {
    const QString file = QFile::decodeName((form_.services.dataDir / "autosave.tbn").c_str());
    auto* box = new QMessageBox(
        QMessageBox::Warning, QStringLiteral("Tabulon"),
        QCoreApplication::translate("Tape", "The tape could not be saved to %1: %2.")
            .arg(file, QString::fromStdString(reason)),
        QMessageBox::Retry | QMessageBox::Discard, this);
    box->setObjectName("autosaveMessage");
    box->setTextFormat(Qt::PlainText);
    box->button(QMessageBox::Discard)
        ->setText(QCoreApplication::translate("Tape", "Close without saving"));
    box->setDefaultButton(QMessageBox::Retry);
    autosaveBox_ = box;
    const int answer = box->exec();
    delete box;
    return answer == QMessageBox::Retry;
}

void MainWindow::tellSettingsUnsaved(const std::string& reason) {
    const auto toStandardError = [this, &reason] {
        posix::writeAll(STDERR_FILENO, "tabulon: the settings could not be saved to " +
                                           settings_.path().string() + ": " + reason + "\n");
    };
    toStandardError(); // for the session's log as well
    if (signalled_) {
        return; // nobody is there to read a box now
    }
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Tabulon"),
        QCoreApplication::translate("Files", "The settings could not be saved to %1: %2.")
            .arg(QFile::decodeName(settings_.path().c_str()), QString::fromStdString(reason)),
        QMessageBox::Ok, this);
    box.setObjectName("settingsMessage");
    box.setTextFormat(Qt::PlainText);
    settingsBox_ = &box;
    box.exec();
}

void MainWindow::endSession() {
    if (!exiting_) {
        runShutdown(Answer::Nobody);
    }
}

void MainWindow::saveForSession() {
    if (exiting_ || shutdownRan_) {
        return;
    }
    saveFiles(Answer::Nobody);
}

void MainWindow::endBySignal() {
    signalled_ = true;
    if (autosaveBox_ != nullptr) {
        // The close's question is open: nobody is there to answer it now.
        autosaveBox_->done(QMessageBox::Discard);
        return;
    }
    if (settingsBox_ != nullptr) {
        settingsBox_->done(QMessageBox::Ok);
        return;
    }
    if (!exiting_) {
        runShutdown(Answer::Nobody);
    }
    exiting_ = true;
    QCoreApplication::exit(0);
}

void MainWindow::saveAtLostDisplay() {
    // Plain C++ only: nothing talks to the display, which is gone.
    if (journal_ == nullptr || journal_->beginSave()) {
        const bool saved = saveAndReport(form_, folder_, settings_, {});
        if (journal_ != nullptr) {
            journal_->endSave(saved);
        }
    }
}

void MainWindow::bringToFront(const std::string& token) {
    if (!isVisible() || isMinimized()) {
        restoreWindow(); // a window that maps anew takes the focus
    } else {
        raise();
        // On Wayland only a token the desktop gave the start lets a shown
        // window take the focus from another program.
        if (!activateWithToken(*this, token)) {
            activateWindow();
        }
    }
}

void MainWindow::toggleShown(const std::string& token) {
    const bool shown = isVisible() && !isMinimized();
    if (!shown || hideKey_ == nullptr) { // before the first frame: it is coming
        bringToFront(token);
    } else {
        hideKey_->toggle();
    }
}

void MainWindow::exitNow() {
    exiting_ = true;
    if (journal_ != nullptr) {
        journal_->endSave(true); // Exit writes nothing, and keeps nothing for the next start
    }
    // exit, not quit: quit would close the window and so run the shutdown.
    QCoreApplication::exit(0);
}

void MainWindow::restoreWindow() {
    appearance::hideIfOnTaskBar(*this);
    appearance::restoreWindow(*this);
}

} // namespace shell
