#include "shell/appearance/kde_shortcut.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QList>
#include <QStringList>

namespace shell::appearance {
namespace {

constexpr const char* service = "org.kde.kglobalaccel";
constexpr const char* component = "tabulon";
constexpr const char* action = "toggle";
// The service's flags of setShortcut.
constexpr uint isDefault = 1;  // the key is the action's default
constexpr uint setPresent = 2; // the action is there to be pressed

} // namespace

std::unique_ptr<KdeShortcut> KdeShortcut::registerToggle(std::function<void()> pressed,
                                                         QDBusConnection bus) {
    if (!bus.isConnected() || bus.interface() == nullptr ||
        !bus.interface()->isServiceRegistered(QString::fromLatin1(service))) {
        return nullptr;
    }
    QDBusInterface accel(QString::fromLatin1(service), QStringLiteral("/kglobalaccel"),
                         QStringLiteral("org.kde.KGlobalAccel"), bus);
    accel.setTimeout(2000);
    // component, action, and their names as the desktop's settings show them
    const QStringList id{QString::fromLatin1(component), QString::fromLatin1(action),
                         QStringLiteral("Tabulon"),
                         QCoreApplication::translate("Menus", "Hide and show the window")};
    if (!accel.call(QStringLiteral("doRegister"), id).errorMessage().isEmpty()) {
        return nullptr;
    }
    const QList<int> insert{Qt::Key_Insert};
    accel.call(QStringLiteral("setShortcut"), id, QVariant::fromValue(insert), isDefault);
    // The key the user chose, or the default; none when another action
    // already holds it.
    const QDBusReply<QList<int>> active =
        accel.call(QStringLiteral("setShortcut"), id, QVariant::fromValue(insert), setPresent);
    const QDBusReply<QDBusObjectPath> path =
        accel.call(QStringLiteral("getComponent"), QString::fromLatin1(component));
    if (!active.isValid() || active.value().isEmpty() || active.value().front() == 0 ||
        !path.isValid()) {
        return nullptr;
    }
    std::unique_ptr<KdeShortcut> shortcut(new KdeShortcut(std::move(pressed)));
    if (!bus.connect(QString::fromLatin1(service), path.value().path(),
                     QStringLiteral("org.kde.kglobalaccel.Component"),
                     QStringLiteral("globalShortcutPressed"), shortcut.get(),
                     SLOT(globalShortcutPressed(QString, QString, qlonglong)))) {
        return nullptr;
    }
    return shortcut;
}

void KdeShortcut::globalShortcutPressed(const QString& pressedComponent,
                                        const QString& pressedAction, qlonglong) {
    if (pressedComponent == QLatin1String(component) && pressedAction == QLatin1String(action)) {
        pressed();
    }
}

} // namespace shell::appearance
