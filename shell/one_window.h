// One window per data folder: a start on a folder whose window runs asks
// that window to come to the front and ends, instead of opening a second
// window that would overwrite the first one's tape at its close.
#pragma once

#include "posix/folder_lock.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace shell {

struct FolderClaim {
    std::unique_ptr<posix::FolderLock> lock; // null when another window has the folder
    bool run = true;                         // false: this start ends with exitCode
    int exitCode = 0;
};

// Takes the folder's lock. When another window holds it, asks that one to
// show itself: the start then ends with 0, or 1 when it did not answer. A
// lock that cannot be made at all (a read-only folder) lets the window run.
FolderClaim claimDataFolder(const std::filesystem::path& dir);

// Runs answer whenever a later start asks for the window (to show it, or
// to toggle it).
class LaterStarts : public QObject {
  public:
    LaterStarts(posix::FolderLock& lock, std::function<void(const posix::Request&)> answer,
                QObject* parent = nullptr);

  private:
    posix::FolderLock& lock;
    std::function<void(const posix::Request&)> answer;
    QSocketNotifier* notifier = nullptr;
};

} // namespace shell
