#include "posix/data_dir.h"

#include "posix/data_folder.h"
#include "posix/file_read.h"
#include "posix/file_write.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <system_error>

namespace posix {
namespace fs = std::filesystem;

namespace {

fs::path homeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    return {};
}

// $XDG_DATA_HOME when it is absolute (relative values are to be ignored),
// else ~/.local/share.
fs::path dataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return xdg;
    }
    const fs::path home = homeDir();
    return home.empty() ? fs::path() : home / ".local" / "share";
}

// The largest file taken across: the size of the largest tape file that
// Open reads.
constexpr std::size_t maxAdopted = 16u << 20;

// Copies from's file into the folder as name, with from's permission bits;
// what was left out, and why, goes to skipped. False when the write failed
// (the next start tries again); a file that cannot be read is left out.
bool copyRegularFile(const fs::path& from, const DataFolder& folder, const std::string& name,
                     std::vector<std::string>& skipped) {
    struct stat st {};
    const ReadResult read = readRegularFile(from, maxAdopted);
    using Status = ReadResult::Status;
    if (read.status == Status::TooLarge) {
        skipped.push_back(from.string() + ": larger than 16 MiB, not copied");
    } else if (read.status == Status::Failed) {
        skipped.push_back(from.string() + ": could not be read (" + read.reason + "), not copied");
    } else if (read.status == Status::NotRegular) {
        skipped.push_back(from.string() + ": not a regular file, not copied");
    }
    if (!read || ::stat(from.c_str(), &st) != 0) {
        return true;
    }
    if (const WriteResult written = folder.write(name, read.bytes); !written) {
        skipped.push_back((folder.path() / name).string() + ": could not be written (" +
                          written.reason + ")");
        return false;
    }
    // An earlier 0600 stays 0600: settings are nobody else's to read. A
    // copy that cannot keep them goes again (the next start tries anew).
    if (::fchmodat(folder.fd(), name.c_str(), st.st_mode & 0777, 0) != 0) {
        const std::string why = reasonOf(errno);
        skipped.push_back((folder.path() / name).string() + ": its permissions could not be set (" +
                          why + ")");
        ::unlinkat(folder.fd(), name.c_str(), 0);
        return false;
    }
    return true;
}

bool presentIn(const DataFolder& folder, const char* name) {
    struct stat st {};
    return ::fstatat(folder.fd(), name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

} // namespace

fs::path userDataDir() {
    const fs::path base = dataHome();
    return base.empty() ? fs::path() : base / "tabulon";
}

std::vector<fs::path> earlierDataDirs(const fs::path& programDir) {
    std::vector<fs::path> dirs;
    if (!programDir.empty()) {
        dirs.push_back(programDir);
    }
    if (const fs::path base = dataHome(); !base.empty()) {
        dirs.push_back(base / "Tabulon");
    }
    return dirs;
}

fs::path programDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

std::vector<std::string> adoptEarlierFiles(const std::vector<fs::path>& from,
                                           const DataFolder& folder) {
    std::vector<std::string> skipped;
    if (presentIn(folder, "option.ini")) {
        return skipped;
    }
    for (const fs::path& earlier : from) {
        if (sameFolder(earlier, folder.path()) || !isRegularFile(earlier / "option.ini")) {
            continue;
        }
        if (present(earlier / "autosave.tbn") && !presentIn(folder, "autosave.tbn") &&
            !copyRegularFile(earlier / "autosave.tbn", folder, "autosave.tbn", skipped)) {
            return skipped; // without option.ini here, the next start tries again
        }
        copyRegularFile(earlier / "option.ini", folder, "option.ini", skipped);
        return skipped;
    }
    return skipped;
}

std::vector<std::string> adoptEarlierFiles(const std::vector<fs::path>& from, const fs::path& dir) {
    FolderProblem problem;
    const auto folder = DataFolder::open(dir, false, problem);
    if (folder == nullptr) {
        return {};
    }
    return adoptEarlierFiles(from, *folder);
}

std::string makeFolder(const fs::path& dir) {
    fs::path made;
    for (const fs::path& part : dir) {
        made /= part;
        if (!part.empty() && !present(made) && ::mkdir(made.c_str(), 0700) != 0 &&
            errno != EEXIST) {
            return reasonOf(errno);
        }
    }
    return {};
}

fs::path prepareDataDir(const fs::path& dir) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(dir, ec);
    const fs::path folder = ec ? dir : absolute.lexically_normal();
    static_cast<void>(makeFolder(folder));
    // lexically_normal keeps a trailing separator as an empty last part
    return folder.has_filename() ? folder : folder.parent_path();
}

std::optional<fs::path> chooseDataDir(const std::string& given, const fs::path& programDir,
                                      std::vector<std::string>* skipped) {
    if (!given.empty()) {
        return prepareDataDir(given);
    }
    const fs::path dir = userDataDir();
    if (dir.empty()) {
        return std::nullopt;
    }
    const fs::path made = prepareDataDir(dir);
    // Only into a folder that is the user's own (else the window says why).
    FolderProblem problem;
    if (const auto folder = DataFolder::open(made, true, problem)) {
        std::vector<std::string> left = adoptEarlierFiles(earlierDataDirs(programDir), *folder);
        if (skipped != nullptr) {
            *skipped = std::move(left);
        }
    }
    return made;
}

} // namespace posix
