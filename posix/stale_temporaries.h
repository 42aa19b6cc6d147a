// Temporary files that a save interrupted by a kill or a crash left behind.
#pragma once

#include <filesystem>

namespace posix {

// Removes from folder the temporary files of saves (named as temporaryName
// names them, regular files of this user) whose process no longer runs.
// Gives how many it removed.
int removeStaleTemporaries(const std::filesystem::path& folder);
// The same in the folder open as folderFd (which stays the caller's).
int removeStaleTemporariesAt(int folderFd);

} // namespace posix
