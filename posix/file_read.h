// Reading a file of the data folder without ever blocking: only a regular
// file is opened, never a named pipe or a device, and only up to a size.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace posix {

struct ReadResult {
    enum class Status {
        Read,       // bytes holds the whole file
        Missing,    // no such file
        NotRegular, // a folder, named pipe, socket or device: not opened
        TooLarge,   // larger than the limit: not read
        Failed,     // an error while opening or reading
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string reason;    // the system's words for Failed
    unsigned fileType = 0; // for NotRegular: the file's S_IFMT bits (S_IFIFO, S_IFDIR, ...)
    explicit operator bool() const { return status == Status::Read; }
};

// The whole content of the regular file that path names (through symbolic
// links), at most maxBytes of it.
ReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// The same for name relative to the folder open as dirFd (or AT_FDCWD).
ReadResult readRegularFileAt(int dirFd, const char* name, std::size_t maxBytes);

} // namespace posix
