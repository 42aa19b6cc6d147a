// The window's life: the load sequence, the activation sequence that
// applies the stored settings, the shutdown sequence that stores them with
// the autosaved tape, and the exits that write nothing.
#include "shell/MainWindow.h"

#include "shell/SettingsFile.h"
#include "shell/appearance/colour_scheme.h"
#include "shell/appearance/font_style.h"
#include "shell/appearance/tray.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <array>
#include <filesystem>
#include <iostream>

namespace shell {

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
    // The tray icon and the Insert key's watch follow once the first frame
    // is on the screen (the window's first expose, in eventFilter), so that
    // they do not hold it up.
}

void MainWindow::finishLoad() {
    if (loaded_ || shutdownRan_ || exiting_) {
        return;
    }
    loaded_ = true;
    addTrayIcon();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show by the program (the first one, or after a hide) activates the
    // window; the show after a window flag change does not.
    if (!event->spontaneous() && !onTop_->recreating()) {
        runActivation();
    }
}

// Each key is applied as stored; an empty "top" or "color" ends the
// sequence, any other unknown value changes nothing. The keys come from the
// settings file as it was read at start.
void MainWindow::runActivation() {
    const auto read = [this](const char* key) {
        return QString::fromStdString(settings_.read(key));
    };

    if (appearance::applyStoredFont(read("font"), *action("mnuFont"), fontWidgets())) {
        form_.Text1.italic = Text1_->font().italic();
        refresh();
    }

    const QString top = read("top");
    if (top.isEmpty()) {
        return;
    }
    onTop_->applyStored(top);

    const QString colour = read("color");
    if (colour.isEmpty()) {
        return;
    }
    if (const auto scheme = appearance::schemeFromStored(colour)) {
        chooseColour(QString::fromLatin1(appearance::schemeRow(*scheme).objectName));
    }

    action("mStart")->setChecked(read("autostart") == "true");
    action("mnuSExit")->setChecked(read("autosave") == "true");
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!exiting_) {
        runShutdown();
    }
    event->accept(); // the close is never cancelled
}

void MainWindow::storeSettings() {
    const auto write = [this](const char* key, const QString& value) {
        settings_.write(key, value.toStdString());
    };
    write("autosave", action("mnuSExit")->isChecked() ? "true" : "false");
    write("autostart", action("mStart")->isChecked() ? "true" : "false");
    write("font", appearance::fontSettingValue(form_.Text1.italic));
    write("top", onTop_->storedValue());
    std::array<QAction*, appearance::schemeCount> items{};
    for (int i = 0; i < appearance::schemeCount; ++i) {
        items[static_cast<size_t>(i)] = action(QString::fromLatin1(
            appearance::schemeRow(static_cast<appearance::Scheme>(i)).objectName));
    }
    const QString colour = appearance::ColourScheme::storedName(items);
    if (!colour.isEmpty()) {
        write("color", colour);
    }
}

void MainWindow::runShutdown(Answer who) {
    if (shutdownRan_) {
        return;
    }
    shutdownRan_ = true;
    if (tray_ != nullptr) {
        tray_->remove();
    }
    storeSettings();
    saveSessionFiles(action("mnuSExit")->isChecked(), who);
    sessionSaved_ = true;
}

namespace {

void report(const char* what, const std::filesystem::path& file, const posix::WriteResult& r) {
    std::cerr << "tabulon: " << what << " could not be saved to " << file.string() << ": "
              << r.reason << "\n";
}

} // namespace

// The tape first, so that a kill while the settings are written loses no
// line of it. Every failure leaves the earlier file as it was.
void MainWindow::saveSessionFiles(bool autosave, Answer who) {
    if (autosave) {
        for (;;) {
            const posix::WriteResult saved = form_.writeAutosave();
            if (saved) {
                break;
            }
            if (who == Answer::Nobody || signalled_ || !askToRetryAutosave(saved.reason)) {
                if (who == Answer::Nobody || signalled_) {
                    report("the tape", form_.services.dataDir / "autosave.tbn", saved);
                }
                break;
            }
        }
    }
    if (const posix::WriteResult written = settings_.save(); !written) {
        report("the settings", settings_.path(), written);
    }
}

bool MainWindow::askToRetryAutosave(const std::string& reason) {
    const QString file = QFile::decodeName((form_.services.dataDir / "autosave.tbn").c_str());
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tabulon"),
                                QStringLiteral("The tape could not be saved to %1: %2.")
                                    .arg(file, QString::fromStdString(reason)),
                                QMessageBox::Retry | QMessageBox::Discard, this);
    box->setObjectName("autosaveMessage");
    box->button(QMessageBox::Discard)->setText(QStringLiteral("Close without saving"));
    box->setDefaultButton(QMessageBox::Retry);
    autosaveBox_ = box;
    const int answer = box->exec();
    delete box;
    return answer == QMessageBox::Retry && !signalled_;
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
    storeSettings();
    saveSessionFiles(action("mnuSExit")->isChecked(), Answer::Nobody);
}

void MainWindow::endBySignal() {
    signalled_ = true;
    if (autosaveBox_ != nullptr) {
        // The close's question is open: nobody is there to answer it now.
        autosaveBox_->done(QMessageBox::Discard);
        return;
    }
    if (!exiting_) {
        runShutdown(Answer::Nobody);
    }
    exiting_ = true;
    QCoreApplication::exit(0);
}

void MainWindow::saveAtLostDisplay() {
    // Only the menus' ticks are read here; nothing talks to the display.
    storeSettings();
    saveSessionFiles(action("mnuSExit")->isChecked(), Answer::Nobody);
}

void MainWindow::bringToFront() {
    if (!isVisible() || isMinimized()) {
        restoreWindow();
    } else {
        raise();
        activateWindow();
    }
}

void MainWindow::exitNow() {
    exiting_ = true;
    // exit, not quit: quit would close the window and so run the shutdown.
    QCoreApplication::exit(0);
}

void MainWindow::restoreWindow() {
    appearance::hideIfOnTaskBar(*this);
    appearance::restoreWindow(*this);
}

} // namespace shell
