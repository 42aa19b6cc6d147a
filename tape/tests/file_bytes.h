// Whole files as bytes, for tests that check what is on disk.
#pragma once

#include "posix/tests/file_bytes.h"

namespace tape_test {

using posix_test::bytesOf;
using posix_test::writeBytes;

} // namespace tape_test
