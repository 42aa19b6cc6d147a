// The folder of option.ini, the autosave file and the skin pictures: the
// per-user data folder, or the one given with --data-dir (read by app/).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace posix {

class DataFolder;

// $XDG_DATA_HOME/tabulon when XDG_DATA_HOME is an absolute path, else
// tabulon under .local/share of the home folder ($HOME, or the password
// database's entry). Empty when no home folder is known.
std::filesystem::path userDataDir();

// The folders where earlier versions kept their files: the program's own
// folder, then the per-user application folder named after the product.
std::vector<std::filesystem::path> earlierDataDirs(const std::filesystem::path& programDir);

// The folder of the running executable.
std::filesystem::path programDir();

// When the folder holds no option.ini and a folder of from holds one,
// copies option.ini and autosave.tbn (when present) from the first such
// folder into it, once, with their permission bits: option.ini comes last,
// so an interrupted copy is taken up again at the next start. An
// autosave.tbn already there is kept. Gives what was left out and why, a
// line each ("/old/option.ini: larger than 16 MiB, not copied").
std::vector<std::string> adoptEarlierFiles(const std::vector<std::filesystem::path>& from,
                                           const DataFolder& folder);
// The same into dir, when it can be opened as the user's folder.
std::vector<std::string> adoptEarlierFiles(const std::vector<std::filesystem::path>& from,
                                           const std::filesystem::path& dir);

// Makes the folder (mode 0700, parents too) when it is missing: "" when it
// is there afterwards, else the system's reason for the part that failed.
std::string makeFolder(const std::filesystem::path& dir);

// Makes the folder (mode 0700, parents too) when it is missing; gives its
// absolute path. A folder that cannot be made is given all the same: the
// files there then fail silently, as the settings do on a read-only disk.
std::filesystem::path prepareDataDir(const std::filesystem::path& dir);

// The window's folder: the given one, or else the per-user folder with an
// earlier version's files adopted (what was left out goes to skipped).
// Nothing when no per-user folder is known.
std::optional<std::filesystem::path> chooseDataDir(const std::string& given,
                                                   const std::filesystem::path& programDir,
                                                   std::vector<std::string>* skipped = nullptr);

} // namespace posix
