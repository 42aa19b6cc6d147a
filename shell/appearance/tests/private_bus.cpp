#include "shell/appearance/tests/private_bus.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace shell::appearance::test {
namespace {

// Runs in the forked child before exec: only async-signal-safe calls.
void detachFromTest(pid_t test) {
    // Killed when the thread that started it ends (the test's main thread),
    // or at once if the test is already gone.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != test) {
        _exit(127);
    }
    // Inherited descriptors (a lock a caller holds, a pipe a runner waits
    // on) close at exec; QProcess's own are close-on-exec already.
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        const long last = sysconf(_SC_OPEN_MAX);
        for (int fd = 3; fd < (last > 0 ? last : 1024); ++fd) {
            const int flags = fcntl(fd, F_GETFD);
            if (flags >= 0) {
                fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
            }
        }
    }
}

} // namespace

bool PrivateBus::start(QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    stop();
    if (!dir_.isValid()) {
        return fail(QStringLiteral("no temporary directory"));
    }
    QFile config(dir_.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly)) {
        return fail(config.errorString());
    }
    config.write(
        "<busconfig><type>session</type><listen>unix:dir=" + QFile::encodeName(dir_.path()) +
        "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
        "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
        "<allow own=\"*\"/></policy></busconfig>");
    config.close();
    const pid_t test = getpid();
    daemon_.setChildProcessModifier([test] { detachFromTest(test); });
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address")});
    if (!daemon_.waitForReadyRead(10000)) {
        return fail(QStringLiteral("no dbus-daemon: ") + daemon_.errorString());
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    return !address_.isEmpty() || fail(QStringLiteral("dbus-daemon gave no address"));
}

void PrivateBus::stop() {
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    address_.clear();
}

} // namespace shell::appearance::test
