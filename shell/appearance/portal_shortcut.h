// Insert from any program where the desktop's portal offers global
// shortcuts: a session of the portal's GlobalShortcuts interface binds one
// shortcut, "toggle", with Insert as the preferred key; the portal answers
// with what it bound, and the user may change the key in the desktop's
// settings. Every call is asynchronous: nothing waits for the portal.
#pragma once

#include "shell/appearance/desktop_shortcut.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QTimer>

#include <functional>

namespace shell::appearance {

class PortalShortcut : public DesktopShortcut {
    Q_OBJECT
  public:
    // Starts asking and returns at once. settled is called once, from the
    // event loop, with whether the shortcut was bound: a portal missing or
    // older than version 1, a refusal, an error, an empty answer, or a
    // Response (of CreateSession or BindShortcuts) not come within
    // deadlineMs of its call all count as not bound. pressed is called at
    // each activation of the bound shortcut.
    PortalShortcut(std::function<void()> pressed, std::function<void(bool)> settled,
                   QDBusConnection bus = QDBusConnection::sessionBus(), int deadlineMs = 30000,
                   QObject* parent = nullptr);
    ~PortalShortcut() override; // closes the session

  private slots:
    void response(const QDBusMessage& signal);
    void activated(const QDBusMessage& signal);

  private:
    enum class Step { Version, CreateSession, BindShortcuts };

    void askVersion();
    void createSession();
    void bindShortcuts();
    // A call whose Response comes on the request path of token; listens
    // there before the call, and moves if the portal answers another path.
    void request(Step step, QDBusMessage call, const QString& token);
    void listen(const QString& requestPath);
    void unlisten();
    void released(bool bound) override;
    QDBusMessage portalCall(const char* interface, const char* method) const;

    QTimer deadline;
    Step step = Step::Version;
    QString portal;      // the portal's unique name: signals only from it
    QString listenedOn;  // the request path whose Response is awaited
    QString sessionPath; // once the session is created
};

} // namespace shell::appearance
