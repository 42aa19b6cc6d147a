#include "posix/signal_wake.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace posix {

namespace {

int readEnd = -1;
int writeEnd = -1;
// Lock-free, so the handler may touch them.
std::atomic<unsigned> arrived{0};
std::atomic<int> alsoWake{-1};
static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// Async-signal-safe. A full pipe refuses the byte (EAGAIN): it already
// holds bytes not yet taken, each of which wakes its reader, and arrived
// counts every signal.
void wake(int fd, unsigned char byte) {
    while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

extern "C" void onSignal(int number) {
    const int saved = errno;
    arrived.fetch_add(1);
    const auto byte = static_cast<unsigned char>(number);
    wake(writeEnd, byte);
    if (const int fd = alsoWake.load(); fd >= 0) {
        wake(fd, byte);
    }
    errno = saved;
}

} // namespace

bool routeSignalsToPipe(std::initializer_list<int> numbers) {
    if (readEnd < 0) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
            return false;
        }
        readEnd = fds[0];
        writeEnd = fds[1];
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (const int number : numbers) {
        // sigaction stands first so that an earlier failure does not skip the remaining signals.
        ok = ::sigaction(number, &action, nullptr) == 0 && ok;
    }
    return ok;
}

int signalPipeFd() {
    return readEnd;
}

int takeSignal() {
    unsigned char byte = 0;
    ssize_t n = 0;
    do {
        n = ::read(readEnd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    return n == 1 ? byte : 0;
}

unsigned signalsArrived() {
    return arrived.load();
}

void alsoWakeOnSignal(int fd) {
    alsoWake.store(fd);
}

} // namespace posix
