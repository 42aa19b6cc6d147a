#include "posix/file_write.h"

#include "posix/write_all.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace posix {

namespace fs = std::filesystem;

namespace {

WriteResult failure(int error) {
    return {reasonOf(error)};
}

// A bare name such as "save.tbn" has an empty parent path, which open and stat would refuse; "."
// names the same folder.
fs::path folderOf(const fs::path& path) {
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// A link in a world-writable sticky folder (such as /tmp) is followed only
// when the user or the folder's owner owns it: anyone else could have put
// it there to make the save write somewhere else.
bool mayFollow(const fs::path& link, const struct stat& linkStat) {
    struct stat folder {};
    if (::stat(folderOf(link).c_str(), &folder) != 0) {
        // A folder that cannot be examined counts as one whose links must not be followed.
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folder.st_uid;
}

struct Resolved {
    fs::path path;
    int error = 0;
};

// Follows symbolic links so that saving writes the file a link names, not
// the link.
Resolved resolveLinks(fs::path path) {
    // The bound ends a loop: two links that name each other use up the 40 hops and give ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A failing lstat ends the walk without an error, so a dangling link yields its missing
        // target and the save can create it. Other failures come up again at the lstat in
        // writeFileSafely.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return {path};
        }
        if (!mayFollow(path, st)) {
            return {path, EACCES};
        }
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            return {path, ec.value()};
        }
        // A relative link counts from its own folder, not from the working directory: "sub/real"
        // read from "d/save.tbn" becomes "d/sub/real".
        path = target.is_absolute() ? target : folderOf(path) / target;
    }
    return {path, ELOOP};
}

// A file of the folder dirFd, named name there: every step goes through
// the folder's handle, so the folder the save began in is the one written.
struct InFolder {
    int dirFd;
    std::string name;
};

// Device and inode number together identify a file, whatever name it was opened by.
bool sameFile(int fd, const struct stat& expected) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_dev == expected.st_dev && st.st_ino == expected.st_ino;
}

WriteResult writeIntoDevice(const InFolder& target, const struct stat& st, std::string_view bytes) {
    // Non-blocking: a device that would wait (a line without carrier) fails
    // the save instead of holding the program.
    const int fd = ::openat(target.dirFd, target.name.c_str(),
                            O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return failure(errno);
    }
    if (!sameFile(fd, st)) {
        ::close(fd);
        return failure(EAGAIN);
    }
    const bool written = writeAll(fd, bytes);
    const int error = errno;
    ::close(fd);
    return written ? WriteResult{} : failure(error);
}

// The file keeps its inode, so its other names, owner and group stay.
WriteResult writeInPlace(const InFolder& target, const struct stat& st, std::string_view bytes) {
    const int fd =
        ::openat(target.dirFd, target.name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return failure(errno);
    }
    const auto size = static_cast<off_t>(bytes.size());
    int error = sameFile(fd, st) ? 0 : EAGAIN;
    // Room first: a disk without it fails the save before a byte changes.
    if (error == 0 && size > st.st_size) {
        const int r = ::posix_fallocate(fd, 0, size);
        if (r != 0 && r != EOPNOTSUPP && r != EINVAL) {
            error = r;
        }
    }
    if (error == 0 && !writeAll(fd, bytes)) {
        error = errno;
    }
    if (error == 0 && ::ftruncate(fd, size) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error == 0 ? WriteResult{} : failure(error);
}

struct Temporary {
    std::string name;
    int fd = -1;
    int error = 0;
};

Temporary makeTemporary(int dirFd, const std::string& base) {
    Temporary t;
    for (int attempt = 0; attempt < 100; ++attempt) {
        t.name = temporaryName(base);
        t.fd = ::openat(dirFd, t.name.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
        if (t.fd >= 0 || errno != EEXIST) {
            break;
        }
    }
    t.error = t.fd >= 0 ? 0 : errno;
    return t;
}

// nullopt when no temporary file could be made in the folder, or none that
// takes the old file's group and mode.
std::optional<WriteResult> writeReplacing(const InFolder& target, const struct stat* old,
                                          std::string_view bytes) {
    Temporary t = makeTemporary(target.dirFd, target.name);
    if (t.fd < 0) {
        if (old != nullptr) {
            return std::nullopt;
        }
        return failure(t.error);
    }
    // The replacement takes the file's group, then its mode (a change of
    // group clears the set-id bits). Where the group cannot be given (the
    // user is not in it), the mode's group bits would apply to another
    // group: the caller writes in place instead.
    if (old != nullptr && (::fchown(t.fd, static_cast<uid_t>(-1), old->st_gid) != 0 ||
                           ::fchmod(t.fd, old->st_mode & 07777) != 0)) {
        ::close(t.fd);
        ::unlinkat(target.dirFd, t.name.c_str(), 0);
        return std::nullopt;
    }
    int error = writeAll(t.fd, bytes) ? 0 : errno;
    if (error == 0 && ::fsync(t.fd) != 0) {
        error = errno;
    }
    if (::close(t.fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 &&
        ::renameat(target.dirFd, t.name.c_str(), target.dirFd, target.name.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlinkat(target.dirFd, t.name.c_str(), 0);
        return failure(error);
    }
    ::fsync(target.dirFd);
    return WriteResult{};
}

WriteResult writeRegular(const InFolder& target, const struct stat& st, std::string_view bytes) {
    if ((st.st_mode & 0222) == 0) {
        return {"Read-only file"}; // chmod 444 says so, also to root
    }
    if (::faccessat(target.dirFd, target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        return failure(errno);
    }
    if (st.st_nlink > 1 || st.st_uid != ::geteuid()) {
        return writeInPlace(target, st, bytes);
    }
    if (auto replaced = writeReplacing(target, &st, bytes)) {
        return *replaced;
    }
    return writeInPlace(target, st, bytes);
}

} // namespace

WriteResult writeFileAt(int dirFd, const std::string& name, std::string_view bytes) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return failure(EISDIR);
    }
    const InFolder target{dirFd, name};
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            return failure(errno);
        }
        return *writeReplacing(target, nullptr, bytes);
    }
    switch (st.st_mode & S_IFMT) {
    case S_IFREG:
        return writeRegular(target, st, bytes);
    case S_IFCHR:
        return writeIntoDevice(target, st, bytes);
    case S_IFIFO:
        return {"Is a named pipe"};
    case S_IFSOCK:
        return {"Is a socket"};
    case S_IFBLK:
        return {"Is a block device"};
    case S_IFDIR:
        return failure(EISDIR);
    case S_IFLNK:
        return failure(ELOOP);
    default:
        return failure(EINVAL);
    }
}

std::string reasonOf(int error) {
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer); // the GNU form gives the text
}

WriteResult writeFileSafely(const fs::path& path, std::string_view bytes) {
    const Resolved resolved = resolveLinks(path);
    if (resolved.error != 0) {
        return failure(resolved.error);
    }
    const fs::path& target = resolved.path;
    const std::string base = target.filename().string();
    if (base.empty() || base == "." || base == "..") {
        return failure(EISDIR);
    }
    const int dirFd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        return failure(errno);
    }
    WriteResult written = writeFileAt(dirFd, base, bytes);
    ::close(dirFd);
    return written;
}

std::string temporaryName(const std::string& base) {
    static std::atomic<std::uint32_t> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Short enough to stay a valid name beside a target of the longest name.
    std::string name(".");
    name.append(base, 0, 120)
        .append(".tmp-")
        .append(std::to_string(::getpid()))
        .append("-")
        .append(std::to_string(counter.fetch_add(1)))
        .append("-")
        .append(std::to_string(now.tv_nsec));
    return name;
}

long temporaryOwner(std::string_view name) {
    // The last tag counts, as the base may contain one itself: ".a.tmp-b.tmp-7-1-2" leaves "7-1-2"
    // and gives 7.
    const std::size_t tag = name.rfind(".tmp-");
    if (name.size() < 2 || name[0] != '.' || tag == std::string_view::npos || tag < 1) {
        return 0;
    }
    std::string_view rest = name.substr(tag + 5);
    long numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), numbers[i]);
        // from_chars accepts a minus sign, so "-1" parses and has to be refused by its value.
        if (ec != std::errc() || end == rest.data() || numbers[i] < 0) {
            return 0;
        }
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        if (i < 2) {
            if (rest.empty() || rest[0] != '-') {
                return 0;
            }
            rest.remove_prefix(1);
        }
    }
    return rest.empty() && numbers[0] > 0 ? numbers[0] : 0;
}

} // namespace posix
