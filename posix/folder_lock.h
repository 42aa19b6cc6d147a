// One window per data folder: the first program on a folder holds its lock
// and listens for a later start, which asks it to show its window and ends.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace posix {

class FolderLock {
  public:
    enum class Status {
        Taken, // this program owns the folder
        Held,  // a running program owns it
        Failed,
    };

    // Takes the lock of folder. The kernel drops the lock of a process that
    // ended, however it ended, so a crashed program blocks no new start.
    static std::unique_ptr<FolderLock> take(const std::filesystem::path& folder, Status& status,
                                            std::string& reason);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Readable when a later start asks for the window; -1 when no request
    // can come (the socket could not be made).
    int requestFd() const { return listenFd; }
    // Answers one waiting request; true when it asked to show the window.
    bool takeRequest();

    // From a later start: asks the program that holds folder's lock to show
    // its window; true once it answered.
    static bool askToShow(const std::filesystem::path& folder, std::chrono::milliseconds wait);

  private:
    FolderLock(int lock, int folder, int listen, std::filesystem::path socketPath);

    int lockFd;
    int folderFd; // the folder's own lock; -1 where folders take none
    int listenFd;
    std::filesystem::path socket;
};

} // namespace posix
