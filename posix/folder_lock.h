// One window per data folder: the first program on a folder holds its lock
// and listens for a later start, which asks it to show its window and ends.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace posix {

// What a later start asks of the program that holds the folder: to show
// its window, or to hide it when shown and show it when not (the desktop's
// hide key). The token is the desktop's activation token of the start,
// which lets the window come to the front; empty when there is none.
struct Request {
    enum class Kind { Show, Toggle };
    Kind kind = Kind::Show;
    std::string token;
};

// An activation token that travels with a request: 1 to 255 printable
// characters without blanks. Anything else is dropped.
bool isToken(std::string_view text);

// The token this process was started with (XDG_ACTIVATION_TOKEN, else
// DESKTOP_STARTUP_ID); empty when neither fits a request.
std::string startToken();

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
    // Answers one waiting request; nothing when it asked nothing known.
    std::optional<Request> takeRequest();

    enum class Answer {
        Answered,
        NoHolder, // no program holds the folder
        Silent,   // the holder did not answer in time
    };
    // From a later start: asks the program that holds folder's lock, which
    // may be starting and not listen yet, for up to wait.
    static Answer ask(const std::filesystem::path& folder, const Request& request,
                      std::chrono::milliseconds wait);
    // The same for a show; true once it answered.
    static bool askToShow(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
        return ask(folder, {}, wait) == Answer::Answered;
    }

  private:
    FolderLock(int lock, int folder, int listen, std::filesystem::path socketPath);

    int lockFd;
    int folderFd; // the folder's own lock; -1 where folders take none
    int listenFd;
    std::filesystem::path socket;
};

} // namespace posix
