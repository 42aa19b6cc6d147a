#include "shell/appearance/kde_shortcut.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QList>
#include <QStringList>
#include <QTimer>

#include <utility>

namespace shell::appearance {
namespace {

constexpr const char* service = "org.kde.kglobalaccel";
constexpr const char* component = "tabulon";
constexpr const char* action = "toggle";
// The service's flags of setShortcut.
constexpr uint isDefault = 1;  // the key is the action's default
constexpr uint setPresent = 2; // the action is there to be pressed

// component, action, and their names as the desktop's settings show them
QStringList actionId() {
    return {QString::fromLatin1(component), QString::fromLatin1(action), QStringLiteral("Tabulon"),
            QCoreApplication::translate("Menus", "Hide and show the window")};
}

} // namespace

KdeShortcut::KdeShortcut(std::function<void()> onPress, std::function<void(bool)> onSettled,
                         QDBusConnection connection, int timeout, QObject* parent)
    : DesktopShortcut(std::move(onPress), std::move(onSettled), std::move(connection), parent),
      timeoutMs(timeout) {
    if (!bus.isConnected()) {
        // Settled from the loop all the same, as every other answer is.
        QTimer::singleShot(0, this, [this] { settle(false); });
        return;
    }
    // Only a service that runs: asking for it by name could start one.
    QDBusMessage hasOwner = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    hasOwner << QString::fromLatin1(service);
    send(hasOwner, [this](const QDBusMessage& reply) {
        if (reply.arguments().value(0).toBool()) {
            registerAction();
        } else {
            settle(false);
        }
    });
}

QDBusMessage KdeShortcut::accelCall(const char* method) const {
    return QDBusMessage::createMethodCall(
        QString::fromLatin1(service), QStringLiteral("/kglobalaccel"),
        QStringLiteral("org.kde.KGlobalAccel"), QString::fromLatin1(method));
}

void KdeShortcut::send(const QDBusMessage& call, std::function<void(const QDBusMessage&)> next) {
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, next = std::move(next)] {
                watcher->deleteLater();
                const QDBusMessage reply = watcher->reply();
                if (reply.type() != QDBusMessage::ReplyMessage) {
                    settle(false);
                } else {
                    next(reply);
                }
            });
}

void KdeShortcut::registerAction() {
    QDBusMessage call = accelCall("doRegister");
    call << actionId();
    send(call, [this](const QDBusMessage&) { setShortcuts(); });
}

void KdeShortcut::setShortcuts() {
    const QList<int> insert{Qt::Key_Insert};
    QDBusMessage asDefault = accelCall("setShortcut");
    asDefault << actionId() << QVariant::fromValue(insert) << isDefault;
    // The service answers both in order; only the second one's answer counts.
    bus.send(asDefault);
    QDBusMessage present = accelCall("setShortcut");
    present << actionId() << QVariant::fromValue(insert) << setPresent;
    send(present, [this](const QDBusMessage& reply) {
        // The key the user chose, or the default; none when another action
        // already holds it.
        const auto keys = qdbus_cast<QList<int>>(reply.arguments().value(0));
        if (keys.isEmpty() || keys.front() == 0) {
            settle(false);
        } else {
            listen();
        }
    });
}

void KdeShortcut::listen() {
    QDBusMessage call = accelCall("getComponent");
    call << QString::fromLatin1(component);
    send(call, [this](const QDBusMessage& reply) {
        const auto path = qdbus_cast<QDBusObjectPath>(reply.arguments().value(0));
        settle(bus.connect(QString::fromLatin1(service), path.path(),
                           QStringLiteral("org.kde.kglobalaccel.Component"),
                           QStringLiteral("globalShortcutPressed"), this,
                           SLOT(globalShortcutPressed(QString, QString, qlonglong))));
    });
}

void KdeShortcut::globalShortcutPressed(const QString& pressedComponent,
                                        const QString& pressedAction, qlonglong) {
    if (state() == State::Bound && pressedComponent == QLatin1String(component) &&
        pressedAction == QLatin1String(action)) {
        pressed();
    }
}

} // namespace shell::appearance
