/*
 * Opens a folder once, judges its owner and mode on the open descriptor, and then reaches names
 * relative to that descriptor. DataFolder::open runs openFolder, ownFolderProblem and, when asked,
 * parentProblem; the first problem found closes the descriptor and goes back to the caller as a
 * value that describe can put into words. A folder that passes gives its descriptor to the new
 * object, whose destructor closes it. Reading goes straight to readRegularFileAt, while write
 * first follows links itself and hands a link that leads out of the folder to writeFileSafely.
 */
#include "posix/data_folder.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace posix {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kWrittenByOthers = S_IWGRP | S_IWOTH;

FolderProblem problem(FolderProblem::Kind kind, const fs::path& where, uid_t owner = 0,
                      int error = 0) {
    FolderProblem p;
    p.kind = kind;
    p.where = where;
    p.owner = owner;
    p.error = error;
    return p;
}

// The folder itself, through its last part, which must be no link unless
// the user made that link.
int openFolder(const fs::path& dir, int& error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A link as the last part fails this way because of O_NOFOLLOW, but so does a plain file
    // because of O_DIRECTORY; lstat tells the two apart.
    if (fd < 0 && (errno == ENOTDIR || errno == ELOOP)) {
        struct stat link {};
        if (::lstat(dir.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            if (link.st_uid != ::geteuid()) {
                error = ELOOP; // a link of someone else's decides nothing
                return -1;
            }
            // Opened again without O_NOFOLLOW, so the descriptor is the link's target, and the
            // owner and mode checks that follow apply to that target.
            fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } else {
            errno = ENOTDIR;
        }
    }
    error = fd < 0 ? errno : 0;
    return fd;
}

// Every folder above dir: owned by root or the user, and writable by nobody
// else unless it is sticky (others then cannot rename what is the user's).
FolderProblem parentProblem(const fs::path& dir) {
    std::error_code ec;
    // Links are resolved first, so the loop climbs the real folders: for /home/u/data it looks at
    // /home/u, /home and then /.
    fs::path above = fs::canonical(fs::absolute(dir, ec).parent_path(), ec);
    if (ec) {
        return problem(FolderProblem::Kind::Unopened, dir.parent_path(), 0, ec.value());
    }
    for (;;) {
        struct stat st {};
        if (::stat(above.c_str(), &st) != 0) {
            return problem(FolderProblem::Kind::Unopened, above, 0, errno);
        }
        const bool owned = st.st_uid == 0 || st.st_uid == ::geteuid();
        // Mode 0775 counts as shared, while 1777 does not, since its sticky bit outweighs the
        // write bits.
        const bool shared = (st.st_mode & kWrittenByOthers) != 0 && (st.st_mode & S_ISVTX) == 0;
        if (!owned || shared) {
            return problem(FolderProblem::Kind::UnsafeParent, above, st.st_uid);
        }
        // Tested after the checks so that the root is judged too; its parent_path is itself, so
        // the loop would not end without this.
        if (above == above.root_path()) {
            return {};
        }
        above = above.parent_path();
    }
}

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

} // namespace

FolderProblem ownFolderProblem(int fd, const fs::path& dir) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return problem(FolderProblem::Kind::Unopened, dir, 0, errno);
    }
    if (st.st_uid != ::geteuid()) {
        return problem(FolderProblem::Kind::OtherOwner, dir, st.st_uid);
    }
    // Tested before the group bit, so 0777 is reported as OthersWritable and 0770 as
    // GroupWritable.
    if ((st.st_mode & S_IWOTH) != 0) {
        auto p = problem(FolderProblem::Kind::OthersWritable, dir);
        p.mode = st.st_mode;
        return p;
    }
    if ((st.st_mode & S_IWGRP) != 0) {
        auto p = problem(FolderProblem::Kind::GroupWritable, dir);
        p.mode = st.st_mode;
        return p;
    }
    return {};
}

std::string describe(const FolderProblem& p) {
    const std::string where = p.where.string();
    switch (p.kind) {
    case FolderProblem::Kind::None:
        return {};
    case FolderProblem::Kind::Unopened:
        return where + ": " + reasonOf(p.error);
    case FolderProblem::Kind::OtherOwner:
        return where + ": it belongs to user " + std::to_string(p.owner) + ", not to you";
    case FolderProblem::Kind::GroupWritable:
        return where + ": its group can write to it (mode " + octal(p.mode) + ")";
    case FolderProblem::Kind::OthersWritable:
        return where + ": everybody can write to it (mode " + octal(p.mode) + ")";
    case FolderProblem::Kind::UnsafeParent:
        return where + ", a folder above it, can be changed by another user";
    }
    return where;
}

std::unique_ptr<DataFolder> DataFolder::open(const fs::path& dir, bool checkParents,
                                             FolderProblem& found) {
    found = {};
    int error = 0;
    const int fd = openFolder(dir, error);
    if (fd < 0) {
        found = problem(FolderProblem::Kind::Unopened, dir, 0, error);
        return nullptr;
    }
    found = ownFolderProblem(fd, dir);
    if (!found && checkParents) {
        found = parentProblem(dir);
    }
    // No object owns the descriptor yet, so it has to be closed here.
    if (found) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<DataFolder>(new DataFolder(fd, dir));
}

DataFolder::DataFolder(int fd, fs::path path) : dirFd(fd), dir(std::move(path)) {}

DataFolder::~DataFolder() {
    ::close(dirFd);
}

int DataFolder::openFile(const std::string& name, int flags, mode_t mode) const {
    return ::openat(dirFd, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
}

std::string DataFolder::handlePath() const {
    const std::string handle = "/proc/self/fd/" + std::to_string(dirFd);
    return ::access(handle.c_str(), X_OK) == 0 ? handle : dir.string();
}

std::string DataFolder::pathThroughHandle(const std::string& name) const {
    const std::string handle = "/proc/self/fd/" + std::to_string(dirFd);
    std::string path = handle + "/" + name;
    if (::access(handle.c_str(), X_OK) != 0) {
        path = (dir / name).string(); // no /proc: the path itself, checked as the folder was
    }
    // The strict comparison leaves room for the terminating null: with the 108 bytes of sun_path
    // on Linux, 107 characters still fit.
    return path.size() < sizeof(sockaddr_un::sun_path) ? path : std::string();
}

WriteResult DataFolder::write(const std::string& name, std::string_view bytes) const {
    std::string current = name;
    // The limit ends a cycle such as a -> b -> a, which comes out as ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A name that does not exist also goes to writeFileAt, which creates it; a dangling link
        // to b in this folder therefore creates b.
        if (::fstatat(dirFd, current.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(st.st_mode)) {
            return writeFileAt(dirFd, current, bytes);
        }
        char target[4096];
        const ssize_t n = ::readlinkat(dirFd, current.c_str(), target, sizeof target - 1);
        if (n <= 0) {
            return {reasonOf(n < 0 ? errno : ENOENT)};
        }
        // readlinkat adds no terminating null, so the length it returned sets the end of the text.
        const std::string next(target, static_cast<std::size_t>(n));
        // A target "mine.ini" is looked up again through the handle, while "sub/mine.ini" or
        // "/etc/x" leaves the loop for a write by path.
        if (next.find('/') == std::string::npos && next != "." && next != "..") {
            current = next; // a name of this folder
            continue;
        }
        const fs::path outside(next);
        return writeFileSafely(outside.is_absolute() ? outside : dir / outside, bytes);
    }
    return {reasonOf(ELOOP)};
}

ReadResult DataFolder::read(const std::string& name, std::size_t maxBytes) const {
    return readRegularFileAt(dirFd, name.c_str(), maxBytes);
}

bool DataFolder::removed() const {
    struct stat st {};
    // A removed folder that is still held open has a link count of 0; a failing fstat is counted
    // as removed as well.
    return ::fstat(dirFd, &st) != 0 || st.st_nlink == 0;
}

} // namespace posix
