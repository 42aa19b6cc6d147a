/*
 * Connects the appearance components to the main window: the constructor gathers the widgets that
 * a colour scheme paints into targets, then fills the window's hooks with lambdas that work on the
 * members. The later work runs when the window calls a hook. The lambdas keep this and a reference
 * to the platform, so both must stay in place for as long as a hook can be called. The tray hook
 * makes the tray that the removal hook later uses.
 */
#include "shell/appearance/wiring/appearance_wiring.h"

#include "shell/appearance/autostart.h"
#include "shell/appearance/help_text.h"
#include "shell/appearance/window_shape.h"
#include "shell/widgets.h"

#include <QCoreApplication>

namespace shell {

namespace ap = appearance;

AppearanceWiring::AppearanceWiring(MainWindow& w, Platform& platform) : window(w) {
    targets.background = &w.backgroundImage();
    targets.surface = w.clientArea();
    targets.Command6 = w.command6();
    targets.Text1 = w.text1();
    targets.dey = {w.dey(),       w.tapeLine(2), w.tapeLine(3),
                   w.tapeLine(4), w.tapeLine(5), w.tapeLine(6)};
    targets.l = {w.ruledLine("l1"), w.ruledLine("l2"), w.ruledLine("l3")};
    targets.Lin3 = w.ruledLine("Lin3");
    // The cast is unchecked: only a RuledLine may be passed as line.
    targets.setLineColour = [](QWidget* line, const QColor& colour) {
        static_cast<RuledLine*>(line)->setColour(colour);
    };
    // A scheme's number is its place in items, so the schemes must run from 0 to schemeCount - 1
    // without a gap.
    for (int i = 0; i < ap::schemeCount; ++i) {
        targets.items[static_cast<std::size_t>(i)] =
            w.action(QString::fromLatin1(ap::schemeRow(static_cast<ap::Scheme>(i)).objectName));
    }
    targets.keys = &keyPictures;
    targets.dataDir = w.dataDir();

    if (w.windowIcon().isNull()) {
        w.setWindowIcon(ap::programIcon());
    }

    AppearanceHooks& hooks = w.hooks();
    hooks.loadKeyPictures = [this] {
        std::array<QLabel*, ap::keyPictureCount> images{};
        for (int i = 0; i < ap::keyPictureCount; ++i) {
            images[static_cast<std::size_t>(i)] = window.keyPicture(i);
        }
        keyPictures.setImageWidgets(images);
        keyPictures.showAllUp();
        for (KeyLabel* key : window.keys()) {
            keyFilter.watch(key, ap::pictureIndexOf(key->objectName()));
        }
    };
    hooks.makeWindowShape = [this] {
        window.adjustSize(); // the outer size the user will see
        ap::applyWindowShape(window, window.backgroundImage());
    };
    hooks.addTrayIcon = [this] {
        tray = std::make_unique<ap::Tray>(window, window.popupMenu(), window.windowIcon());
        const auto restore = [this] { window.restoreWindow(); };
        tray->restore = restore;
        tray->afterMessage = [this] {
            window.form().Form_MouseMove();
            window.refresh();
        };
        tray->add();
        new ap::HideOnMinimize(window);
        keyState = ap::makeKeyState();
        // HideKey is built on *keyState, so that comes first; the members are declared in the same
        // order, so hideKey is destroyed before it.
        hideKey = std::make_unique<ap::HideKey>(window, *keyState, restore);
    };
    hooks.removeTrayIcon = [this] {
        // Without an earlier addTrayIcon call there is no tray, and nothing is done.
        if (tray) {
            tray->remove();
        }
    };
    hooks.applyColour = [this](const QString& itemName) {
        // A name that belongs to no scheme leaves the colours as they are.
        if (const auto scheme = ap::schemeFromObjectName(itemName)) {
            colourScheme.apply(*scheme, targets);
        }
    };
    hooks.autostartClicked = [this](bool ticked) {
        ap::mStart_clicked(
            ticked, ap::autostartDir(),
            {QCoreApplication::applicationFilePath(), ap::givenDataDir(window.dataDir())});
    };
    hooks.showHelp = [this, &platform](bool fromMenu) {
        // runHelpBox is read when help is asked for, so it can be set after construction.
        ap::showHelp(&window, fromMenu ? ap::helpMenuText() : ap::helpKeyText(), &platform.topmost,
                     runHelpBox);
    };
}

} // namespace shell
