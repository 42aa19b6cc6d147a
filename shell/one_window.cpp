/*
 * Settles at start whether this process may run on its data folder, then lets the running window
 * answer later starts. claimDataFolder hands the lock out inside its claim; LaterStarts only
 * refers to such a lock, so the lock must outlive it. Socket notifiers and a single-shot timer all
 * lead into serve(), which then brings both back in line with the lock's state.
 */
#include "shell/one_window.h"

#include "posix/write_all.h"

#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>

namespace shell {

FolderClaim claimDataFolder(const posix::SessionFolder& folder) {
    FolderClaim claim;
    if (folder.folder() == nullptr) {
        return claim;
    }
    posix::FolderLock::Status status{};
    std::string reason;
    claim.lock = posix::FolderLock::take(*folder.folder(), status, reason);
    if (status == posix::FolderLock::Status::Failed) {
        claim.lockTrouble = reason;
        return claim;
    }
    if (status != posix::FolderLock::Status::Held) {
        return claim;
    }
    claim.run = false;
    const posix::Request show{posix::Request::Kind::Show, posix::startToken()};
    if (posix::FolderLock::ask(*folder.folder(), show, std::chrono::seconds(3)) ==
        posix::FolderLock::Answer::Answered) {
        claim.exitCode = 0;
    } else {
        posix::writeAll(STDERR_FILENO, "tabulon: a window already runs on " +
                                           folder.path().string() +
                                           ", but it does not answer; no second one opens\n");
        claim.exitCode = 1;
    }
    return claim;
}

LaterStarts::LaterStarts(posix::FolderLock& folderLock, Answer onRequest, QObject* parent)
    : QObject(parent), lock(folderLock), answer(std::move(onRequest)) {
    // With no request descriptor nothing is connected, so serve() never runs; that is why it may
    // use deadline without a null check.
    if (lock.requestFd() < 0) {
        return;
    }
    notifier = new QSocketNotifier(lock.requestFd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &LaterStarts::serve);
    deadline = new QTimer(this);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, &LaterStarts::serve);
}

void LaterStarts::serve() {
    lock.serve(answer);
    // Watch exactly the connections still coming in.
    std::set<int> now;
    for (const int fd : lock.pendingFds()) {
        now.insert(fd);
        if (!pending.contains(fd)) {
            auto* watch = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            connect(watch, &QSocketNotifier::activated, this, &LaterStarts::serve);
            pending.emplace(fd, watch);
        }
    }
    // With 7 and 9 watched and 9 and 11 now pending, the loop above added 11 and this one drops 7.
    for (auto it = pending.begin(); it != pending.end();) {
        if (now.contains(it->first)) {
            ++it;
        } else {
            // Its descriptor was closed: the number may come back for another.
            it->second->setEnabled(false);
            // Deleted later, because serve() may be running inside this very notifier's signal.
            it->second->deleteLater();
            it = pending.erase(it);
        }
    }
    if (const auto next = lock.nextDeadline()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            *next - std::chrono::steady_clock::now());
        // The cast cuts fractions, so 1 ms is added to keep the timer from firing early: 2.7 ms
        // left gives 3. A deadline already past gives 1.
        deadline->start(static_cast<int>(std::max<long long>(0, left.count()) + 1));
    } else {
        deadline->stop();
    }
}

} // namespace shell
