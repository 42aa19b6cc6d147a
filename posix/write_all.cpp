/*
 * Loops over write until the kernel has taken every byte: if 4 of 10 are taken, the next turn
 * offers the other 6.
 */
#include "posix/write_all.h"

#include <cerrno>
#include <unistd.h>

namespace posix {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO; // nothing taken: a failure that callers can report
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace posix
