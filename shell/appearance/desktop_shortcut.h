// A global key held for the window by a desktop service over D-Bus: asked
// without waiting, settled once as bound or not, pressed while bound.
#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <utility>

namespace shell::appearance {

class DesktopShortcut : public QObject {
  public:
    enum class State { Asking, Bound, NotServed };

    State state() const { return state_; }

  protected:
    DesktopShortcut(std::function<void()> onPress, std::function<void(bool)> onSettled,
                    QDBusConnection connection, QObject* parent)
        : QObject(parent), pressed(std::move(onPress)), bus(std::move(connection)),
          settled(std::move(onSettled)) {}

    // The first answer counts: later ones change nothing. released runs
    // before settled is told, to let go of what asking held.
    void settle(bool bound) {
        if (state_ != State::Asking) {
            return;
        }
        state_ = bound ? State::Bound : State::NotServed;
        released(bound);
        if (settled) {
            settled(bound);
        }
    }
    virtual void released(bool /*bound*/) {}

    std::function<void()> pressed;
    QDBusConnection bus;

  private:
    std::function<void(bool)> settled;
    State state_ = State::Asking;
};

} // namespace shell::appearance
