// One window per data folder: the first program on a folder holds its lock
// and listens for a later start, which asks it to show its window and ends.
// A request is one line: its verb ("show", "toggle"), then a blank and the
// desktop's activation token when there is one; the holder answers "ok\n"
// to the ones it knows. Every connection is served without waiting: a client that
// sends nothing, or a byte at a time, holds up neither the window nor the
// other clients.
#pragma once

#include "posix/data_folder.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The request of a line (without its "\n"); nothing for a verb not known
// or a token that does not fit.
std::optional<Request> parseRequest(std::string_view line);

class FolderLock {
  public:
    enum class Status {
        Taken, // this program owns the folder
        Held,  // a running program owns it
        Failed,
    };

    // A connection whose whole request has not come by then is closed.
    static constexpr std::chrono::milliseconds kRequestDeadline{200};

    // Takes the lock of folder: a lock on the file .tabulon.lock (opened
    // without following a link) and one on the folder itself, either of
    // which tells a later start that the folder is held. The kernel drops
    // the lock of a process that ended, however it ended, so a crashed
    // program blocks no new start. Failed, with the reason, only when
    // neither can be taken; reason may also tell, with Taken, why the file
    // could not serve.
    static std::unique_ptr<FolderLock> take(const DataFolder& folder, Status& status,
                                            std::string& reason);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Readable when a later start connects; -1 when no request can come
    // (the socket could not be made: a read-only folder).
    int requestFd() const { return listenFd; }
    // The connections whose request is still coming in, to be watched for
    // reading as requestFd() is.
    std::vector<int> pendingFds() const;
    // When the first of those runs out of time; nullopt when none waits.
    std::optional<std::chrono::steady_clock::time_point> nextDeadline() const;

    // Accepts the waiting connections and reads what arrived on each, never
    // waiting; answers "ok" to each whole request it knows and runs answer
    // for it. Closes the connections that are done, that sent too much or
    // that ran out of time.
    void serve(const std::function<void(const Request&)>& answer);

    enum class Answer {
        Answered,
        NoHolder, // no program holds the folder
        Silent,   // the holder did not answer in time
    };
    // From a later start: sends request to the program that holds folder's
    // lock, which may be starting and not listen yet, for up to wait.
    static Answer ask(const DataFolder& folder, const Request& request,
                      std::chrono::milliseconds wait);
    // The same for a show; true once it answered.
    static bool askToShow(const DataFolder& folder, std::chrono::milliseconds wait) {
        return ask(folder, {}, wait) == Answer::Answered;
    }

  private:
    struct Connection {
        int fd;
        std::chrono::steady_clock::time_point deadline;
        std::string received;
    };

    FolderLock(int lock, int folder, int listen);
    void closeConnection(std::size_t index);

    int lockFd;   // -1 when the file could not serve
    int folderFd; // the folder's own handle: its lock, and the socket's removal
    int listenFd;
    std::vector<Connection> connections;
};

} // namespace posix
