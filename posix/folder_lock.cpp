#include "posix/folder_lock.h"

#include "posix/file_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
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
// A request is one line: its verb, then a blank and the token when there is
// one. The answer is "ok".
constexpr std::string_view kShow = "show";
constexpr std::string_view kToggle = "toggle";
constexpr std::string_view kAnswer = "ok\n";
constexpr std::size_t kTokenMax = 255;
constexpr std::size_t kRequestMax = kToggle.size() + 1 + kTokenMax + 1;

// A socket's path has room for about 100 bytes; a longer folder is reached
// through the process's own handle on it.
struct SocketAddress {
    sockaddr_un address{};
    int folderFd = -1;
    bool ok = false;

    explicit SocketAddress(const fs::path& socketPath) {
        address.sun_family = AF_UNIX;
        std::string path = socketPath.string();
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
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

int listenAt(const fs::path& socketPath) {
    const SocketAddress where(socketPath);
    if (!where.ok) {
        return -1;
    }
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

bool readExactly(int fd, std::string_view expected, int ms) {
    std::string got;
    while (got.size() < expected.size()) {
        if (!waitFor(fd, POLLIN, ms)) {
            return false;
        }
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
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

// The bytes up to and without the line's end; nothing when the line is
// longer than max or does not come within ms of each byte.
std::optional<std::string> readLine(int fd, std::size_t max, int ms) {
    std::string got;
    while (got.size() < max) {
        if (!waitFor(fd, POLLIN, ms)) {
            return std::nullopt;
        }
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            return std::nullopt;
        }
        if (c == '\n') {
            return got;
        }
        got += c;
    }
    return std::nullopt;
}

std::optional<Request> parseRequest(std::string_view line) {
    const auto blank = line.find(' ');
    const std::string_view verb = line.substr(0, blank);
    Request request;
    if (verb == kShow) {
        request.kind = Request::Kind::Show;
    } else if (verb == kToggle) {
        request.kind = Request::Kind::Toggle;
    } else {
        return std::nullopt;
    }
    if (blank != std::string_view::npos) {
        const std::string_view token = line.substr(blank + 1);
        if (!isToken(token)) {
            return std::nullopt;
        }
        request.token = token;
    }
    return request;
}

std::string requestLine(const Request& request) {
    std::string line(request.kind == Request::Kind::Toggle ? kToggle : kShow);
    if (isToken(request.token)) {
        line += ' ';
        line += request.token;
    }
    line += '\n';
    return line;
}

// Whether a running program holds the lock of the file or the folder: a
// shared lock cannot be had beside its exclusive one.
bool heldExclusively(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | flags);
    if (fd < 0) {
        return false;
    }
    int r = 0;
    do {
        r = ::flock(fd, LOCK_SH | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    const bool held = r != 0 && errno == EWOULDBLOCK;
    ::close(fd); // drops the shared lock, if it was had
    return held;
}

bool lockHeld(const fs::path& folder) {
    return heldExclusively(folder / kLockName, O_NOFOLLOW) || heldExclusively(folder, O_DIRECTORY);
}

bool askOnce(const fs::path& socketPath, const std::string& line) {
    const SocketAddress where(socketPath);
    if (!where.ok) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool answered =
        ::connect(fd, where.get(), sizeof where.address) == 0 &&
        ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size()) &&
        readExactly(fd, kAnswer, 2000);
    ::close(fd);
    return answered;
}

} // namespace

bool isToken(std::string_view text) {
    if (text.empty() || text.size() > kTokenMax) {
        return false;
    }
    for (const char c : text) {
        if (c <= ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

std::string startToken() {
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && isToken(value)) {
            return value;
        }
    }
    return {};
}

FolderLock::FolderLock(int lock, int folder, int listen, fs::path socketPath)
    : lockFd(lock), folderFd(folder), listenFd(listen), socket(std::move(socketPath)) {}

FolderLock::~FolderLock() {
    if (listenFd >= 0) {
        ::close(listenFd);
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
    return std::unique_ptr<FolderLock>(
        new FolderLock(fd, folderFd, listenAt(socketPath), socketPath));
}

std::optional<Request> FolderLock::takeRequest() {
    if (listenFd < 0) {
        return std::nullopt;
    }
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    const auto line = readLine(fd, kRequestMax, 500);
    auto request = line ? parseRequest(*line) : std::nullopt;
    if (request) {
        (void)::send(fd, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
    return request;
}

FolderLock::Answer FolderLock::ask(const fs::path& folder, const Request& request,
                                   std::chrono::milliseconds wait) {
    const std::string line = requestLine(request);
    // The holder may have taken the lock a moment ago and not listen yet.
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (askOnce(folder / kSocketName, line)) {
            return Answer::Answered;
        }
        if (!lockHeld(folder)) {
            return Answer::NoHolder;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return Answer::Silent;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace posix
