// The window's life: the load sequence, the activation sequence that
// applies the stored settings, the shutdown sequence that stores them with
// the autosaved tape, and the exits that write nothing.
#include "shell/MainWindow.h"

#include "shell/SettingsFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>

namespace shell {

void MainWindow::load() {
    if (hooks_.loadKeyPictures) {
        hooks_.loadKeyPictures();
    }
    if (hooks_.makeWindowShape) {
        hooks_.makeWindowShape();
    }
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
    if (hooks_.addTrayIcon) {
        hooks_.addTrayIcon();
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show by the program (the first one, or after a hide) activates the
    // window; the show after a window flag change does not.
    if (!event->spontaneous() && !reshowing_) {
        runActivation();
    }
}

// Each key is applied as stored; an empty "top" or "color" ends the
// sequence, any other unknown value changes nothing.
void MainWindow::runActivation() {
    const QString file = settingsPath();

    const QString font = ReadIniKey("font", file);
    if (font == "italic") {
        action("mnuFont")->setText("&Italic Font");
        runFontCommand();
    } else if (font == "direct") {
        action("mnuFont")->setText("&Direct Font");
        runFontCommand();
    }

    const QString top = ReadIniKey("top", file);
    if (top.isEmpty()) {
        return;
    }
    if (top == "onTop") {
        action("onTop")->setChecked(true);
        setTopmost(true);
    } else if (top == "notonTop") {
        action("onTop")->setChecked(false);
        setTopmost(false);
    }

    const QString colour = ReadIniKey("color", file);
    if (colour.isEmpty()) {
        return;
    }
    if (colour == "Stand") {
        chooseColour("mnuStandart");
    } else {
        const std::pair<const char*, const char*> schemes[] = {
            {"Gray", "mnuGray"},   {"Blue", "mnuBlue"},     {"Violet", "mnuViolet"},
            {"White", "mnuWhite"}, {"Yellow", "mnuYellow"}, {"Green", "mnuGreen"},
        };
        for (const auto& [stored, item] : schemes) {
            if (colour == QLatin1String(stored)) {
                chooseColour(QString::fromLatin1(item));
                break;
            }
        }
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
    if (hooks_.removeTrayIcon) {
        hooks_.removeTrayIcon();
    }
    const QString file = settingsPath();
    const bool autosave = action("mnuSExit")->isChecked();
    WriteIniKey("autosave", autosave ? "true" : "false", file);
    WriteIniKey("autostart", action("mStart")->isChecked() ? "true" : "false", file);
    WriteIniKey("font", form_.Text1.italic ? "italic" : "direct", file);
    WriteIniKey("top", onTopTicked() ? "onTop" : "notonTop", file);
    const std::pair<const char*, const char*> schemes[] = {
        {"mnuGray", "Gray"},     {"mnuStandart", "Stand"}, {"mnuBlue", "Blue"},
        {"mnuViolet", "Violet"}, {"mnuWhite", "White"},    {"mnuYellow", "Yellow"},
        {"mnuGreen", "Green"},
    };
    for (const auto& [item, stored] : schemes) {
        if (action(QString::fromLatin1(item))->isChecked()) {
            WriteIniKey("color", QString::fromLatin1(stored), file);
            break;
        }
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
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

} // namespace shell
