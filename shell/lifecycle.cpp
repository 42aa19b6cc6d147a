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
#include <QScreen>
#include <QShowEvent>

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
// sequence, any other unknown value changes nothing.
void MainWindow::runActivation() {
    const QString file = settingsPath();

    if (appearance::applyStoredFont(ReadIniKey("font", file), *action("mnuFont"), fontWidgets())) {
        form_.Text1.italic = Text1_->font().italic();
        refresh();
    }

    const QString top = ReadIniKey("top", file);
    if (top.isEmpty()) {
        return;
    }
    onTop_->applyStored(top);

    const QString colour = ReadIniKey("color", file);
    if (colour.isEmpty()) {
        return;
    }
    if (const auto scheme = appearance::schemeFromStored(colour)) {
        chooseColour(QString::fromLatin1(appearance::schemeRow(*scheme).objectName));
    }

    action("mStart")->setChecked(ReadIniKey("autostart", file) == "true");
    action("mnuSExit")->setChecked(ReadIniKey("autosave", file) == "true");
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!exiting_) {
        runShutdown();
    }
    event->accept(); // the close is never cancelled
}

void MainWindow::runShutdown() {
    if (shutdownRan_) {
        return;
    }
    shutdownRan_ = true;
    if (tray_ != nullptr) {
        tray_->remove();
    }
    const QString file = settingsPath();
    const bool autosave = action("mnuSExit")->isChecked();
    WriteIniKey("autosave", autosave ? "true" : "false", file);
    WriteIniKey("autostart", action("mStart")->isChecked() ? "true" : "false", file);
    WriteIniKey("font", appearance::fontSettingValue(form_.Text1.italic), file);
    WriteIniKey("top", onTop_->storedValue(), file);
    std::array<QAction*, appearance::schemeCount> items{};
    for (int i = 0; i < appearance::schemeCount; ++i) {
        items[static_cast<size_t>(i)] = action(QString::fromLatin1(
            appearance::schemeRow(static_cast<appearance::Scheme>(i)).objectName));
    }
    const QString colour = appearance::ColourScheme::storedName(items);
    if (!colour.isEmpty()) {
        WriteIniKey("color", colour, file);
    }
    if (autosave) {
        form_.writeAutosave();
    }
}

void MainWindow::endSession() {
    if (!exiting_) {
        runShutdown();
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
