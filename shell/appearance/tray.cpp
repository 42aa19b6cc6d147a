#include "shell/appearance/tray.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

#include <utility>

namespace shell::appearance {

TrayAction decodeTrayMessage(int message) {
    switch (message) {
    case msgLButtonUp:
    case msgLButtonDblClk:
        return TrayAction::Restore;
    case msgRButtonUp:
        return TrayAction::Menu;
    default:
        return TrayAction::None;
    }
}

int trayMessageFor(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return msgLButtonUp;
    case QSystemTrayIcon::DoubleClick:
        return msgLButtonDblClk;
    case QSystemTrayIcon::Context:
        return msgRButtonUp;
    case QSystemTrayIcon::MiddleClick:
        return msgMButtonUp;
    case QSystemTrayIcon::Unknown:
        // Leaves the switch and returns 0, which decodes to no action. With no default, the
        // compiler can warn about a reason that is not listed.
        break;
    }
    return 0;
}

void restoreWindow(QWidget& window) {
    // Clears the minimized bit alone, so a maximized window comes back maximized. It is done
    // before show(), which would otherwise show the window still minimized.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void hideIfOnTaskBar(QWidget& window) {
    if (window.isMinimized() && window.isVisible()) {
        window.hide();
    }
}

void hideIfMinimized(QWidget& window, bool trayAvailable) {
    if (trayAvailable && window.isMinimized() && window.isVisible()) {
        window.hide();
    }
}

// The window becomes the parent and deletes the filter, so the reference cannot outlive it.
HideOnMinimize::HideOnMinimize(QWidget& topLevel, std::function<bool()> trayThere)
    : QObject(&topLevel), window(topLevel), trayAvailable(std::move(trayThere)) {
    window.installEventFilter(this);
}

bool HideOnMinimize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window && event->type() == QEvent::WindowStateChange) {
        // An empty function counts as no tray.
        hideIfMinimized(window, trayAvailable && trayAvailable());
    }
    // Never consumes the event, so the window still handles its own state change.
    return false;
}

Tray::Tray(QWidget& topLevel, QMenu* popupMenu, const QIcon& iconPicture, QObject* parent)
    : QObject(parent), window(topLevel), popup(popupMenu), icon(iconPicture, this) {
    restore = [this] { restoreWindow(window); };
    if (popup == nullptr) {
        popup = new QMenu(&window);
        popup->setObjectName(QStringLiteral("mPopupSys"));
        restoreItem = popup->addAction(QCoreApplication::translate("Menus", "Restore"));
        restoreItem->setObjectName(QStringLiteral("mPopRestore"));
        exitItem = popup->addAction(QCoreApplication::translate("Menus", "Exit"));
        exitItem->setObjectName(QStringLiteral("mPopExit"));
        connect(restoreItem, &QAction::triggered, this, [this] { restore(); });
    } else {
        restoreItem = popup->findChild<QAction*>(QStringLiteral("mPopRestore"));
        exitItem = popup->findChild<QAction*>(QStringLiteral("mPopExit"));
    }
    icon.setToolTip(QStringLiteral("Tabulon"));
    // The tray host draws the attached menu at the icon itself (over D-Bus;
    // on an X11 tray Qt pops it up at the click): a popup of our own would
    // open at the window's corner, or as a window of its own on Wayland.
    icon.setContextMenu(popup);
    connect(&icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                handleMessage(trayMessageFor(reason));
            });
}

void Tray::add() {
    // Shown with no tray on X11, the icon appears once a tray starts there;
    // elsewhere Qt could only wait for an X11 tray that never comes, and
    // says so on standard error.
    if (!icon.isVisible() &&
        (QGuiApplication::platformName() == QLatin1String("xcb") || available())) {
        icon.show();
    }
}

void Tray::remove() {
    icon.hide();
}

void Tray::handleMessage(int message) {
    switch (decodeTrayMessage(message)) {
    case TrayAction::Restore:
        restore();
        break;
    case TrayAction::Menu: // the attached menu, shown by the tray host
        break;
    case TrayAction::None:
        break;
    }
    if (afterMessage) {
        afterMessage();
    }
}

} // namespace shell::appearance
