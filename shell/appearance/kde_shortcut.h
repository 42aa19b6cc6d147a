// Insert from any program on KDE Plasma's Wayland session: the desktop's
// shortcut service (kglobalaccel, over D-Bus) holds the key for the window
// and says when it is pressed. Insert is the default; the user may choose
// another key in the desktop's shortcut settings, which the service keeps.
// Every call is asynchronous: nothing waits for the service.
#pragma once

#include "shell/appearance/desktop_shortcut.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <functional>

namespace shell::appearance {

class KdeShortcut : public DesktopShortcut {
    Q_OBJECT
  public:
    // Starts registering the action "toggle" of the component "tabulon" and
    // returns at once. settled is called once, from the event loop, with
    // whether the service holds the key for the window: no service on the
    // bus, an error, no answer within timeoutMs of a call, or the key held
    // by another action all count as not. pressed is called at each press.
    KdeShortcut(std::function<void()> pressed, std::function<void(bool)> settled,
                QDBusConnection bus = QDBusConnection::sessionBus(), int timeoutMs = 2000,
                QObject* parent = nullptr);

  private slots:
    void globalShortcutPressed(const QString& component, const QString& action,
                               qlonglong timestamp);

  private:
    // Sends call; next gets its reply, an error settles as not served.
    void send(const QDBusMessage& call, std::function<void(const QDBusMessage&)> next);
    QDBusMessage accelCall(const char* method) const;
    void registerAction();
    void setShortcuts();
    void listen();

    int timeoutMs;
};

} // namespace shell::appearance
