/*
 * Reads a whole regular file into memory under a size limit. A look by name turns away wrong types
 * and sizes, the opened descriptor is checked again, and the loop counts the bytes that really
 * arrive. The outcome is a ReadResult, with bytes filled only when the status is Read.
 */
#include "posix/file_read.h"

#include "posix/file_write.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace posix {

namespace {

ReadResult failed(int error) {
    ReadResult r;
    // ENOTDIR means that a part of the path above the name is no folder, so the file cannot exist
    // either.
    r.status = error == ENOENT || error == ENOTDIR ? ReadResult::Status::Missing
                                                   : ReadResult::Status::Failed;
    r.reason = reasonOf(error);
    return r;
}

ReadResult withStatus(ReadResult::Status status, mode_t mode = 0) {
    ReadResult r;
    r.status = status;
    r.fileType = mode & S_IFMT;
    return r;
}

} // namespace

ReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    return readRegularFileAt(AT_FDCWD, path.c_str(), maxBytes);
}

ReadResult readRegularFileAt(int dirFd, const char* name, std::size_t maxBytes) {
    // Looked at before it is opened: opening a device can act on it (a tape
    // drive rewinds), and a named pipe has no end to read to.
    struct stat st {};
    if (::fstatat(dirFd, name, &st, 0) != 0) {
        return failed(errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return withStatus(ReadResult::Status::NotRegular, st.st_mode);
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return withStatus(ReadResult::Status::TooLarge);
    }
    // Non-blocking all the same, should the name change meanwhile.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return failed(errno);
    }
    // The name may have been given to another file since the first look, so the type is checked on
    // what was really opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return withStatus(ReadResult::Status::NotRegular, st.st_mode);
    }
    ReadResult r;
    r.status = ReadResult::Status::Read;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved first, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return failed(error);
        }
        if (n == 0) {
            break;
        }
        // Checked before appending, so bytes never exceeds maxBytes: a file of exactly that size
        // is read, one byte more gives TooLarge and drops what was gathered.
        if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return withStatus(ReadResult::Status::TooLarge); // it grew meanwhile
        }
        r.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return r;
}

} // namespace posix
