// SIGTERM, SIGINT and SIGHUP (a session end without a session manager,
// systemctl stop, a closed terminal), and the other signals whose default
// ends the program without a word (SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM), as
// an event of the window's loop: the handler only wakes the loop, and the
// end runs there, saving as at a close.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace shell {

class SignalEnd : public QObject {
  public:
    // end runs once per signal that arrives; false from installed() when
    // the signals could not be routed.
    explicit SignalEnd(std::function<void(int signal)> end, QObject* parent = nullptr);
    bool installed() const { return notifier != nullptr; }

  private:
    std::function<void(int)> end;
    QSocketNotifier* notifier = nullptr;
};

} // namespace shell
