#include "shell/one_window.h"

#include "posix/write_all.h"

#include <QSocketNotifier>

#include <chrono>
#include <string>
#include <unistd.h>
#include <utility>

namespace shell {

FolderClaim claimDataFolder(const std::filesystem::path& dir) {
    FolderClaim claim;
    posix::FolderLock::Status status{};
    std::string reason;
    claim.lock = posix::FolderLock::take(dir, status, reason);
    if (status != posix::FolderLock::Status::Held) {
        return claim;
    }
    claim.run = false;
    const posix::Request show{posix::Request::Kind::Show, posix::startToken()};
    if (posix::FolderLock::ask(dir, show, std::chrono::seconds(3)) ==
        posix::FolderLock::Answer::Answered) {
        claim.exitCode = 0;
    } else {
        posix::writeAll(STDERR_FILENO, "tabulon: the window already running on " + dir.string() +
                                           " does not answer\n");
        claim.exitCode = 1;
    }
    return claim;
}

LaterStarts::LaterStarts(posix::FolderLock& folderLock,
                         std::function<void(const posix::Request&)> onRequest, QObject* parent)
    : QObject(parent), lock(folderLock), answer(std::move(onRequest)) {
    if (lock.requestFd() < 0) {
        return;
    }
    notifier = new QSocketNotifier(lock.requestFd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        if (const auto request = lock.takeRequest()) {
            answer(*request);
        }
    });
}

} // namespace shell
