// One window per data folder: a start on a folder whose window runs asks
// that window to come to the front and ends, instead of opening a second
// window that would overwrite the first one's tape at its close.
#pragma once

#include "posix/folder_lock.h"
#include "posix/session_folder.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QSocketNotifier;
class QTimer;

namespace shell {

struct FolderClaim {
    std::unique_ptr<posix::FolderLock> lock; // null when another window has the folder
    bool run = true;                         // false: this start ends with exitCode
    int exitCode = 0;
    std::string lockTrouble; // why the lock could not be taken at all; "" otherwise
};

// Takes the folder's lock. When another window holds it, asks that one to
// show itself: the start then ends with 0, or 1 (said on standard error)
// when it did not answer. A lock that cannot be taken at all leaves the
// window to run without the folder (lockTrouble says why). A folder that is
// not open (missing or refused) takes no lock.
FolderClaim claimDataFolder(const posix::SessionFolder& folder);

// Runs the window's answer to each request of a later start (to show the
// window, or to toggle it), in the event loop: every connection is watched
// and served without waiting.
class LaterStarts : public QObject {
  public:
    using Answer = std::function<void(const posix::Request& request)>;
    LaterStarts(posix::FolderLock& lock, Answer answer, QObject* parent = nullptr);

  private:
    void serve();

    posix::FolderLock& lock;
    Answer answer;
    QSocketNotifier* notifier = nullptr;
    std::map<int, QSocketNotifier*> pending;
    QTimer* deadline = nullptr;
};

} // namespace shell
