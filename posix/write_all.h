// Writing to a file descriptor without the standard streams.
#pragma once

#include <string_view>

namespace posix {

// Writes all of bytes to fd, resuming after a signal or a short write;
// false on the first failure, with errno telling it.
bool writeAll(int fd, std::string_view bytes);

} // namespace posix
