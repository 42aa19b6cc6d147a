/*
 * Deletes leftover temporaries by taking a process number from the file name and asking the system
 * whether that process still exists. The path version opens the folder, lends the descriptor to
 * the other version and closes it afterwards. A folder that cannot be opened or listed gives 0,
 * the same as one with nothing to remove.
 */
#include "posix/stale_temporaries.h"

#include "posix/file_write.h"

#include <cerrno>
#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace posix {

namespace {

bool processRuns(long pid) {
    // Signal 0 delivers nothing and only tests for the process; EPERM means that it exists but
    // belongs to someone else.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

int removeStaleTemporaries(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    const int removed = removeStaleTemporariesAt(fd);
    ::close(fd);
    return removed;
}

int removeStaleTemporariesAt(int folderFd) {
    // A handle of its own, which the listing closes.
    const int dirFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        return 0;
    }
    DIR* dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const long pid = temporaryOwner(entry->d_name);
        if (pid == 0 || pid == ::getpid() || processRuns(pid)) {
            continue;
        }
        struct stat st {};
        // Links are not followed, so a symbolic link with a matching name fails S_ISREG and stays.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            continue;
        }
        if (::unlinkat(dirFd, entry->d_name, 0) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}

} // namespace posix
