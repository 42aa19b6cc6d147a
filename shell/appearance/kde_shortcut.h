// Insert from any program on KDE Plasma's Wayland session: the desktop's
// shortcut service (kglobalaccel, over D-Bus) holds the key for the window
// and says when it is pressed. Insert is the default; the user may choose
// another key in the desktop's shortcut settings, which the service keeps.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace shell::appearance {

class KdeShortcut : public QObject {
    Q_OBJECT
  public:
    // Registers the action "toggle" of the component "tabulon"; null where
    // the bus has no shortcut service or it refuses the key.
    static std::unique_ptr<KdeShortcut>
    registerToggle(std::function<void()> pressed,
                   QDBusConnection bus = QDBusConnection::sessionBus());

  private slots:
    void globalShortcutPressed(const QString& component, const QString& action,
                               qlonglong timestamp);

  private:
    explicit KdeShortcut(std::function<void()> onPress) : pressed(std::move(onPress)) {}
    std::function<void()> pressed;
};

} // namespace shell::appearance
