/*
 * Toggles the window between minimized and restored on a press of Insert. By default HideKey first
 * asks for an X event watch that calls toggle directly; without one it polls a key state every 100
 * ms and lets InsertEdge turn the readings into presses. FocusKeyState is the fallback reading,
 * kept up to date by an application-wide event filter.
 */
#include "shell/appearance/hide_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace shell::appearance {

FocusKeyState::FocusKeyState() {
    if (qApp != nullptr) {
        qApp->installEventFilter(this);
    }
}

bool FocusKeyState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert && !key->isAutoRepeat()) {
            down = event->type() == QEvent::KeyPress;
        }
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Left true, it would hide the next press from InsertEdge, which needs to see the key up
        // first.
        down = false; // its release goes elsewhere
        break;
    default:
        break;
    }
    // The base filter returns false, so the events still reach their receivers.
    return QObject::eventFilter(watched, event);
}

std::unique_ptr<KeyState> makeKeyState() {
    if (auto x11 = makeX11KeyState()) {
        return x11;
    }
    return std::make_unique<FocusKeyState>();
}

HideKey::HideKey(QWidget& topLevel, std::function<void()> restoreWindow, QObject* parent)
    : QObject(parent), window(topLevel), restore(std::move(restoreWindow)) {
    events = watchX11Insert([this] { toggle(); });
    if (!events) {
        ownKeys = makeKeyState();
        keys = ownKeys.get();
        startPolling();
    }
}

// keyState is not owned and must outlive this object.
HideKey::HideKey(QWidget& topLevel, KeyState& keyState, std::function<void()> restoreWindow,
                 QObject* parent)
    : QObject(parent), window(topLevel), restore(std::move(restoreWindow)), keys(&keyState) {
    startPolling();
}

HideKey::~HideKey() = default;

void HideKey::startPolling() {
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &HideKey::Timer1_timeout);
    Timer1.start();
}

void HideKey::Timer1_timeout() {
    // Readings of up, down, down, up toggle once, at the first down.
    if (keys != nullptr && edge.pressed(keys->insertDown())) {
        toggle();
    }
}

void HideKey::toggle() {
    if (!window.isMinimized()) {
        // The bitwise or keeps the other state bits, such as maximized.
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
    } else if (restore) {
        restore();
    }
}

} // namespace shell::appearance
