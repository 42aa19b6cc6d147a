// Whole files as bytes, for tests that check what is on disk, and a fresh
// folder for them.
#pragma once

#include "posix/tests/file_bytes.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace tape_test {

using posix_test::bytesOf;
using posix_test::writeBytes;

// A fresh folder under the system's temporary one; empty when none could
// be made.
inline std::filesystem::path makeTempDir(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                              : std::filesystem::path();
}

} // namespace tape_test
