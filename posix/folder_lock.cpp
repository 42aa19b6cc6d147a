/*
 * Lets one process at a time hold a data folder and gives later ones a way to reach it. take locks
 * the lock file and, where it can, the folder itself, and only then makes the listening socket,
 * because listenAt removes whatever socket file it finds. A process told Held can call askToShow,
 * which sends a short request; the holder watches requestFd and answers through takeRequest. The
 * FolderLock owns its descriptors and gives up the socket before the locks.
 */
#include "posix/folder_lock.h"

#include "posix/file_write.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace posix {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockName = ".tabulon.lock";
constexpr const char* kSocketName = ".tabulon.socket";
constexpr std::string_view kRequest = "show\n";
constexpr std::string_view kAnswer = "ok\n";

// A socket's path has room for about 100 bytes; a longer folder is reached
// through the process's own handle on it.
struct SocketAddress {
    sockaddr_un address{};
    // Stays open as long as this object lives: a path through /proc/self/fd resolves only while
    // the descriptor is open, so bind, connect and unlink have to happen within that time.
    int folderFd = -1;
    bool ok = false;

    explicit SocketAddress(const fs::path& socketPath) {
        address.sun_family = AF_UNIX;
        std::string path = socketPath.string();
        // The array must also hold the closing null, hence >=: on Linux it has 108 bytes, so a
        // path of 107 fits and one of 108 goes through the folder's descriptor.
        if (path.size() >= sizeof address.sun_path) {
            folderFd = ::open(socketPath.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folderFd < 0) {
                return;
            }
            path =
                "/proc/self/fd/" + std::to_string(folderFd) + "/" + socketPath.filename().string();
        }
        if (path.size() >= sizeof address.sun_path) {
            return;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ok = true;
    }
    ~SocketAddress() {
        if (folderFd >= 0) {
            ::close(folderFd);
        }
    }
    // A copy would close the same descriptor a second time.
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

int listenAt(const fs::path& socketPath) {
    const SocketAddress where(socketPath);
    if (!where.ok) {
        return -1;
    }
    // Non-blocking, so that accept4 in takeRequest returns at once when no connection is waiting.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    ::unlink(where.address.sun_path); // a crashed program's; the lock says it is gone
    if (::bind(fd, where.get(), sizeof where.address) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    ::chmod(where.address.sun_path, 0600);
    return fd;
}

// An exclusive flock without waiting: 0, or -1 with errno.
int lockNow(int fd) {
    int r = 0;
    do {
        // Only an interrupted call is repeated; a lock held elsewhere gives EWOULDBLOCK, which
        // take reports as Held.
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r;
}

// Waits up to ms for fd to become ready for events.
bool waitFor(int fd, short events, int ms) {
    pollfd p{fd, events, 0};
    int r = 0;
    do {
        r = ::poll(&p, 1, ms);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

// Reads single bytes so that nothing beyond the expected text is consumed. The time limit ms
// applies to each byte, not to the whole text.
bool readExactly(int fd, std::string_view expected, int ms) {
    std::string got;
    while (got.size() < expected.size()) {
        if (!waitFor(fd, POLLIN, ms)) {
            return false;
        }
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        // Zero means the other side closed before the text was complete.
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            return false;
        }
        got += c;
    }
    return got == expected;
}

bool askOnce(const fs::path& socketPath) {
    const SocketAddress where(socketPath);
    if (!where.ok) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // Each step runs only if the one before it succeeded. MSG_NOSIGNAL turns a peer that has gone
    // into an error instead of a SIGPIPE, which by default ends the process.
    const bool answered = ::connect(fd, where.get(), sizeof where.address) == 0 &&
                          ::send(fd, kRequest.data(), kRequest.size(), MSG_NOSIGNAL) ==
                              static_cast<ssize_t>(kRequest.size()) &&
                          readExactly(fd, kAnswer, 2000);
    ::close(fd);
    return answered;
}

} // namespace

FolderLock::FolderLock(int lock, int folder, int listen, fs::path socketPath)
    : lockFd(lock), folderFd(folder), listenFd(listen), socket(std::move(socketPath)) {}

FolderLock::~FolderLock() {
    if (listenFd >= 0) {
        ::close(listenFd);
        // The socket file goes while the lock is still held. After the lock is dropped, a new
        // holder could have bound its own socket there, and this unlink would remove that one.
        const SocketAddress where(socket);
        if (where.ok) {
            ::unlink(where.address.sun_path);
        }
    }
    ::close(lockFd); // drops the lock
    if (folderFd >= 0) {
        ::close(folderFd);
    }
}

std::unique_ptr<FolderLock> FolderLock::take(const fs::path& folder, Status& status,
                                             std::string& reason) {
    const fs::path lockPath = folder / kLockName;
    // O_NOFOLLOW refuses a symbolic link at this name, and the fstat below refuses anything else
    // that is not a regular file.
    const int fd = ::open(lockPath.c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        status = Status::Failed;
        reason = fd < 0 ? reasonOf(errno) : "Not a regular file";
        if (fd >= 0) {
            ::close(fd);
        }
        return nullptr;
    }
    if (lockNow(fd) != 0) {
        status = errno == EWOULDBLOCK ? Status::Held : Status::Failed;
        reason = status == Status::Held ? "" : reasonOf(errno);
        ::close(fd);
        return nullptr;
    }
    // The folder is locked as well: Save As can name ".tabulon.lock" and
    // replace that file, and a later start would find the new file free.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0 && lockNow(folderFd) != 0) {
        // Reached with the file's lock already won, so a held folder means that the lock file was
        // replaced under a running holder. The lock just taken is given back.
        const bool held = errno == EWOULDBLOCK;
        ::close(folderFd);
        folderFd = -1; // where folders take no lock (NFS), the file's alone
        if (held) {
            ::close(fd);
            status = Status::Held;
            return nullptr;
        }
    }
    const fs::path socketPath = folder / kSocketName;
    status = Status::Taken;
    // A socket that cannot be made does not undo the lock: listenAt then gives -1, status stays
    // Taken, and requestFd tells the caller.
    return std::unique_ptr<FolderLock>(
        new FolderLock(fd, folderFd, listenAt(socketPath), socketPath));
}

bool FolderLock::takeRequest() {
    if (listenFd < 0) {
        return false;
    }
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A client that connects and sends nothing holds up the caller for 500 ms.
    const bool show = readExactly(fd, kRequest, 500);
    if (show) {
        (void)::send(fd, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
    return show;
}

bool FolderLock::askToShow(const fs::path& folder, std::chrono::milliseconds wait) {
    // The holder may have taken the lock a moment ago and not listen yet.
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (askOnce(folder / kSocketName)) {
            return true;
        }
        // Checked after the attempt, so a wait of zero still asks once. An attempt under way is
        // not cut short and can run past the deadline.
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace posix
