/*
 * Finds a way to notice the Insert key and turns each press into HideKey::toggle. The constructor
 * tries X input events, then polling of the X11 key state; failing both, it asks the KDE service
 * and then the portal, with Qt's key events as a source that works at once. The D-Bus answers
 * arrive later through callbacks, which set global_ and emit globalChanged.
 */
#include "shell/appearance/hide_key.h"

#include "shell/appearance/kde_shortcut.h"
#include "shell/appearance/portal_shortcut.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace shell::appearance {

FocusInsert::FocusInsert(std::function<void()> onPress) : pressed(std::move(onPress)) {
    if (qApp != nullptr) {
        qApp->installEventFilter(this);
    }
}

bool FocusInsert::eventFilter(QObject* watched, QEvent* event) {
    // A key event goes to the focus widget and then up to its parents:
    // the window's own handle sees each once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held =
            key->modifiers() &
            (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Only the four masked modifiers block a press. The keypad flag is masked out, so Insert
        // on the numeric keypad counts too.
        if (key->key() == Qt::Key_Insert && !key->isAutoRepeat() && held == Qt::NoModifier) {
            pressed();
            // Consumes the press, so the focus widget does not get it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

HideBy hideByForPlatform() {
    return QGuiApplication::platformName() == QLatin1String("xcb") ? HideBy::Minimize
                                                                   : HideBy::Hide;
}

HideKey::HideKey(QWidget& topLevel, std::function<void()> restoreWindow, QObject* parent,
                 QDBusConnection bus)
    : QObject(parent), window(topLevel), restore(std::move(restoreWindow)) {
    events = watchX11Insert([this] { toggle(); });
    // Both X11 factories return null when they cannot serve, which moves the choice on to the next
    // branch.
    if (events) {
        global_ = true;
    } else if ((ownKeys = makeX11KeyState())) {
        global_ = true;
        keys = ownKeys.get();
        startPolling();
    } else {
        desktop = std::make_unique<KdeShortcut>(
            [this] { toggle(); },
            [this, bus](bool bound) {
                if (bound) {
                    global_ = true;
                    emit globalChanged(true);
                } else {
                    // Not from inside the KDE path's own answer: it goes with the swap.
                    QTimer::singleShot(0, this, [this, bus] { askPortal(bus); });
                }
            },
            bus);
        events = std::make_unique<FocusInsert>([this] { toggle(); });
    }
}

void HideKey::askPortal(const QDBusConnection& bus) {
    // The assignment destroys the KDE shortcut. If the portal does not serve either, global()
    // stays false and the focus filter goes on alone.
    desktop = std::make_unique<PortalShortcut>([this] { toggle(); },
                                               [this](bool bound) {
                                                   if (bound) {
                                                       global_ = true;
                                                       emit globalChanged(true);
                                                   }
                                               },
                                               bus);
}

// The key state is borrowed and must outlive this object. No other source is set up, and global()
// stays false.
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
    // Both states go to edge on each poll: Insert first seen with Shift held gives nothing, and
    // letting Shift go at the next poll still gives nothing, since the key already counts as down.
    if (keys != nullptr && edge.pressed(keys->insertDown(), keys->modifierDown())) {
        toggle();
    }
}

void HideKey::toggle() {
    // Qt counts a minimized window as visible, so both tests are needed to tell that it is on the
    // screen.
    if (window.isVisible() && !window.isMinimized()) {
        if (hideBy == HideBy::Minimize) {
            // Adds the flag to the present state, so a maximized window keeps its maximized flag.
            window.setWindowState(window.windowState() | Qt::WindowMinimized);
        } else {
            window.hide();
        }
    } else if (restore) {
        restore();
    }
}

} // namespace shell::appearance
