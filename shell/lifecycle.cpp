// The window's life: the load sequence, the activation sequence that
// applies the stored settings, the shutdown sequence that stores them with
// the autosaved tape, and the exits that write nothing.
#include "shell/MainWindow.h"

#include "calc/interface_settings.h"
#include "shell/SettingsFile.h"
#include "shell/appearance/colour_scheme.h"
#include "shell/appearance/font_style.h"
#include "shell/appearance/tray.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>

#include <string>
#include <utility>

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

namespace {

// The settings file under the model's settings seam.
class IniStore : public calc::SettingsStore {
  public:
    explicit IniStore(QString path) : file(std::move(path)) {}
    std::string read(const std::string& key) override {
        return ReadIniKey(QString::fromStdString(key), file).toStdString();
    }
    bool write(const std::string& key, const std::string& value) override {
        return WriteIniKey(QString::fromStdString(key), QString::fromStdString(value), file);
    }

  private:
    QString file;
};

} // namespace

// The model reads the stored settings; what it read is shown and applied
// in the same order: font, always on top, colour, then the two ticks.
void MainWindow::runActivation() {
    IniStore store(settingsPath());
    const calc::StoredSettings read = calc::readStoredSettings(store, form_.settings);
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
    IniStore store(settingsPath());
    // A failed write is skipped silently: the close goes on.
    static_cast<void>(calc::saveSession(form_, store));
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
