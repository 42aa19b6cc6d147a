/*
 * Keeps three things in step: the stored tick, the menu item's check mark and the window's
 * stays-on-top flag. A click carries the item's state into the tick and then the flag, while apply
 * carries the tick to both. Where the display keeps no window above, setTopmost and apply return
 * before touching anything.
 */
#include "shell/appearance/on_top.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

namespace shell::appearance {

bool displayKeepsAbove() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

OnTop::OnTop(QWidget& topLevel, QAction* onTopItem, bool& modelTick, bool displayKeeps)
    : window(topLevel), item(onTopItem), tick(modelTick), keepsAbove(displayKeeps) {
    if (item == nullptr) {
        return;
    }
    item->setCheckable(true);
    if (!keepsAbove) {
        item->setText(
            QCoreApplication::translate("Menus", "Always on Top (this desktop does not offer it)"));
        item->setEnabled(false);
        return;
    }
    item->setChecked(tick);
    clicks = QObject::connect(item, &QAction::triggered, item, [this] { onTop_triggered(); });
}

OnTop::~OnTop() {
    QObject::disconnect(clicks);
}

bool OnTop::topmost() const {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void OnTop::setTopmost(bool on) {
    if (!keepsAbove || topmost() == on) {
        return;
    }
    // Read before the change: setWindowFlag hides a visible window, so asking afterwards would
    // leave it hidden.
    const bool shown = window.isVisible();
    busy = true;
    window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        window.show();
    }
    busy = false;
}

void OnTop::onTop_triggered() {
    if (item != nullptr) {
        tick = item->isChecked();
    }
    setTopmost(tick);
}

void OnTop::apply() {
    if (!keepsAbove) {
        return;
    }
    // setChecked does not emit triggered, so this does not run onTop_triggered.
    if (item != nullptr) {
        item->setChecked(tick);
    }
    setTopmost(tick);
}

} // namespace shell::appearance
