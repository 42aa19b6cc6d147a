#include "posix/folder_lock.h"

#include "posix/file_write.h"

#include <cerrno>
#include <cstdlib>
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
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kLockName = ".tabulon.lock";
constexpr const char* kSocketName = ".tabulon.socket";
constexpr std::string_view kShow = "show";
constexpr std::string_view kToggle = "toggle";
constexpr std::string_view kAnswer = "ok\n";
constexpr std::size_t kTokenMax = 255;
constexpr std::size_t kMaxRequest = kToggle.size() + 1 + kTokenMax + 1;
// More waiting clients than this: the oldest is dropped.
constexpr std::size_t kMaxConnections = 16;

// bind and connect have no form relative to a folder's handle: the socket
// is reached through /proc/self/fd/N, which resolves the folder through the
// handle that was checked, whatever its path has become since (and needs no
// change of the working folder, which other threads share).
struct SocketAddress {
    sockaddr_un address{};
    bool ok = false;

    explicit SocketAddress(const DataFolder& folder) {
        address.sun_family = AF_UNIX;
        const std::string path = folder.pathThroughHandle(kSocketName);
        if (path.empty()) {
            return;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ok = true;
    }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

bool isSocketAt(int dirFd, const char* name) {
    struct stat st {};
    return ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK(st.st_mode);
}

int listenAt(const DataFolder& folder) {
    const SocketAddress where(folder);
    if (!where.ok) {
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    if (isSocketAt(folder.fd(), kSocketName)) {
        ::unlinkat(folder.fd(), kSocketName, 0); // a crashed program's; the lock says it is gone
    }
    if (::bind(fd, where.get(), sizeof where.address) != 0) {
        ::close(fd);
        return -1;
    }
    // The user's alone before it listens; a socket others might reach is
    // no socket at all.
    if (::fchmodat(folder.fd(), kSocketName, 0600, 0) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        ::unlinkat(folder.fd(), kSocketName, 0);
        return -1;
    }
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

int msUntil(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The whole answer by until.
bool readAnswer(int fd, Clock::time_point until) {
    std::string got;
    while (got.size() < kAnswer.size()) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, msUntil(until));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        char buffer[8];
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, kAnswer.size() - got.size()));
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            return false;
        }
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got == kAnswer;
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
bool heldExclusively(int fd) {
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

bool lockHeld(const DataFolder& folder) {
    return heldExclusively(folder.openFile(kLockName, O_RDONLY | O_NONBLOCK)) ||
           heldExclusively(::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool askOnce(const DataFolder& folder, const std::string& line, Clock::time_point until) {
    const SocketAddress where(folder);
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
        readAnswer(fd, until);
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

FolderLock::FolderLock(int lock, int folder, int listen)
    : lockFd(lock), folderFd(folder), listenFd(listen) {}

FolderLock::~FolderLock() {
    while (!connections.empty()) {
        closeConnection(0);
    }
    if (listenFd >= 0) {
        ::close(listenFd);
        if (isSocketAt(folderFd, kSocketName)) {
            ::unlinkat(folderFd, kSocketName, 0);
        }
    }
    if (lockFd >= 0) {
        ::close(lockFd); // drops the lock
    }
    ::close(folderFd);
}

std::unique_ptr<FolderLock> FolderLock::take(const DataFolder& folder, Status& status,
                                             std::string& reason) {
    reason.clear();
    status = Status::Failed;
    // A handle of its own: a lock belongs to the open folder, not to the
    // caller's handle, which may be closed or locked apart.
    const int folderFd = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        reason = reasonOf(errno);
        return nullptr;
    }
    int fd = folder.openFile(kLockName, O_RDWR | O_CREAT | O_NONBLOCK, 0600);
    struct stat st {};
    if (fd < 0) {
        const int error = errno;
        reason = kLockName + std::string(": ") +
                 (error == ELOOP ? std::string("a symbolic link") : reasonOf(error));
    } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = kLockName + std::string(": not a regular file");
        ::close(fd);
        fd = -1;
    } else if (lockNow(fd) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            ::close(folderFd);
            status = Status::Held;
            return nullptr;
        }
        reason = kLockName + std::string(": ") + reasonOf(error);
        fd = -1;
    }
    // The folder is locked as well: Save As can name ".tabulon.lock" and
    // replace that file, and a later start would find the new file free;
    // and where the file cannot serve (a read-only folder, a named pipe in
    // its place), the folder's lock alone keeps a second window out.
    if (lockNow(folderFd) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            if (fd >= 0) {
                ::close(fd);
            }
            ::close(folderFd);
            status = Status::Held;
            return nullptr;
        }
        if (fd < 0) { // where folders take no lock (NFS), the file's alone
            ::close(folderFd);
            return nullptr;
        }
    }
    status = Status::Taken;
    return std::unique_ptr<FolderLock>(new FolderLock(fd, folderFd, listenAt(folder)));
}

void FolderLock::closeConnection(std::size_t index) {
    ::close(connections[index].fd);
    connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<int> FolderLock::pendingFds() const {
    std::vector<int> fds;
    for (const Connection& c : connections) {
        fds.push_back(c.fd);
    }
    return fds;
}

std::optional<Clock::time_point> FolderLock::nextDeadline() const {
    std::optional<Clock::time_point> first;
    for (const Connection& c : connections) {
        if (!first || c.deadline < *first) {
            first = c.deadline;
        }
    }
    return first;
}

void FolderLock::serve(const std::function<void(const Request&)>& answer) {
    if (listenFd < 0) {
        return;
    }
    for (int accepted = 0; accepted < 64; ++accepted) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            break;
        }
        connections.push_back({fd, Clock::now() + kRequestDeadline, {}});
        if (connections.size() > kMaxConnections) {
            closeConnection(0);
        }
    }
    const Clock::time_point now = Clock::now();
    for (std::size_t i = 0; i < connections.size();) {
        Connection& c = connections[i];
        bool done = false;
        char buffer[kMaxRequest];
        const ssize_t n = ::recv(c.fd, buffer, kMaxRequest - c.received.size(), MSG_DONTWAIT);
        if (n > 0) {
            c.received.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            done = true; // the client went away
        }
        if (const auto end = c.received.find('\n'); end != std::string::npos) {
            if (const auto request = parseRequest(std::string_view(c.received).substr(0, end))) {
                (void)::send(c.fd, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                answer(*request);
            }
            done = true;
        }
        if (done || c.received.size() >= kMaxRequest || now >= c.deadline) {
            closeConnection(i);
        } else {
            ++i;
        }
    }
}

FolderLock::Answer FolderLock::ask(const DataFolder& folder, const Request& request,
                                   std::chrono::milliseconds wait) {
    const auto until = Clock::now() + wait;
    const std::string line = requestLine(request);
    for (;;) {
        if (askOnce(folder, line, until)) {
            return Answer::Answered;
        }
        if (!lockHeld(folder)) {
            return Answer::NoHolder;
        }
        if (Clock::now() >= until) {
            return Answer::Silent;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace posix
