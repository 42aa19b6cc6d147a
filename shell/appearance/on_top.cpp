#include "shell/appearance/on_top.h"

#include <QAction>
#include <QWidget>

namespace shell::appearance {

OnTop::OnTop(QWidget& topLevel, QAction* onTopItem) : window(topLevel), item(onTopItem) {
    if (item != nullptr) {
        item->setCheckable(true);
        clicks = QObject::connect(item, &QAction::triggered, item, [this] { onTop_triggered(); });
    }
}

OnTop::~OnTop() {
    QObject::disconnect(clicks);
}

bool OnTop::ticked() const {
    return item != nullptr && item->isChecked();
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
    setTopmost(ticked());
}

void OnTop::applyStored(const QString& value) {
    if (value == QLatin1String("onTop")) {
        if (item != nullptr) {
            item->setChecked(true);
        }
        setTopmost(true);
    } else if (value == QLatin1String("notonTop")) {
        if (item != nullptr) {
            item->setChecked(false);
        }
        setTopmost(false);
    }
}

QString OnTop::storedValue() const {
    return ticked() ? QStringLiteral("onTop") : QStringLiteral("notonTop");
}

TopmostLift::TopmostLift(calc::Topmost* topmost)
    : lifted(topmost != nullptr && topmost->ticked() ? topmost : nullptr) {
    if (lifted != nullptr) {
        lifted->setTopmost(false);
    }
}

TopmostLift::~TopmostLift() {
    if (lifted != nullptr) {
        lifted->setTopmost(true);
    }
}

} // namespace shell::appearance
