/*
 * Keeps a window flag, a menu item's check mark and a caller-owned bool in step. A click runs from
 * item to bool to flag, while apply runs from bool to item and flag. The constructor touches only
 * the item, so the flag waits for one of these calls.
 */
#include "shell/appearance/on_top.h"

#include <QAction>
#include <QWidget>

namespace shell::appearance {

OnTop::OnTop(QWidget& topLevel, QAction* onTopItem, bool& modelTick)
    : window(topLevel), item(onTopItem), tick(modelTick) {
    if (item != nullptr) {
        item->setCheckable(true);
        item->setChecked(tick);
        clicks = QObject::connect(item, &QAction::triggered, item, [this] { onTop_triggered(); });
    }
}

OnTop::~OnTop() {
    // The item is the connection's context, so the connection would outlive this object and call
    // into it.
    QObject::disconnect(clicks);
}

bool OnTop::topmost() const {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void OnTop::setTopmost(bool on) {
    if (topmost() == on) {
        return;
    }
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
    if (item != nullptr) {
        item->setChecked(tick);
    }
    setTopmost(tick);
}

} // namespace shell::appearance
