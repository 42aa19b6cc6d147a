// Saving a file in one safe way: what the name leads to decides how it is
// written, and nothing that is not a regular file is ever replaced.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace posix {

// The outcome of a write; false with the system's words for the failure.
struct [[nodiscard]] WriteResult {
    std::string reason; // "No space left on device", "Permission denied"; "" when written
    explicit operator bool() const { return reason.empty(); }
};

// The system's text for an errno value ("Permission denied").
std::string reasonOf(int error);

// Writes bytes as the whole content of the file that path names. Symbolic
// links are followed to the file they name, except a link in a
// world-writable sticky folder that neither the user nor the folder's owner
// owns (the kernel's protected-symlinks rule). Then, by what is there:
// - nothing: a new file, written as below;
// - a character device (a link to /dev/null switches a file off): the bytes
//   are written into it;
// - a named pipe, a socket, a block device, a folder: not written;
// - a regular file without write permission: not written;
// - a regular file with other hard links, of another owner, or in a folder
//   where no temporary file can be made: written in place, so the links and
//   the owner stay (room is reserved first, so a full disk leaves it whole);
// - else a temporary file beside it gets the bytes, is flushed to the disk
//   and renamed over it, keeping its permission bits: a failure at any step
//   leaves the earlier file as it was and no temporary file behind.
WriteResult writeFileSafely(const std::filesystem::path& path, std::string_view bytes);

// The same for the file name (no "/" in it) of the folder open as dirFd,
// every step taken through that handle (openat, renameat); a symbolic link
// there is not followed, and not written.
WriteResult writeFileAt(int dirFd, const std::string& name, std::string_view bytes);

// The name of a temporary file beside base: ".BASE.tmp-PID-N-NSEC".
std::string temporaryName(const std::string& base);

// The process id in a name temporaryName made; 0 for any other name.
long temporaryOwner(std::string_view name);

} // namespace posix
