/*
 * Routes the signals into a pipe and hands each one to the callback from the event loop.
 */
#include "shell/signal_end.h"

#include "posix/signal_wake.h"

#include <QSocketNotifier>

#include <csignal>
#include <utility>

namespace shell {

SignalEnd::SignalEnd(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), end(std::move(onSignal)) {
    if (!posix::routeSignalsToPipe({SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM})) {
        return;
    }
    notifier = new QSocketNotifier(posix::signalPipeFd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        // One wake-up may stand for several signals, so this reads until 0, which is no signal's
        // number.
        while (const int signal = posix::takeSignal()) {
            end(signal);
        }
    });
}

} // namespace shell
