// The data folder, held open and checked to be the user's own: every file
// in it is reached through the folder's handle (openat, renameat), so a
// folder renamed or replaced after the check is never the one written, and
// a folder that another user can write to is not used at all.
#pragma once

#include "posix/file_read.h"
#include "posix/file_write.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace posix {

// Why a folder is not the user's own.
struct FolderProblem {
    enum class Kind {
        None,
        Unopened,       // it cannot be opened: error says why (ENOENT, ENOTDIR, ELOOP: a link)
        OtherOwner,     // it belongs to owner, not to the user
        GroupWritable,  // its group can write to it
        OthersWritable, // everybody can write to it
        UnsafeParent,   // where (above it) belongs to owner, or others can write there
    };
    Kind kind = Kind::None;
    std::filesystem::path where; // the folder, or the parent folder at fault
    int error = 0;               // for Unopened
    uid_t owner = 0;             // for OtherOwner and UnsafeParent
    mode_t mode = 0;             // for GroupWritable and OthersWritable
    explicit operator bool() const { return kind != Kind::None; }
};

// The problem in English, for standard error: "/x/calc: everybody can write
// to it (mode 0777)".
std::string describe(const FolderProblem& problem);

class DataFolder {
  public:
    // Opens dir, whose last part must be no symbolic link, and checks that
    // it belongs to the effective user and that neither its group nor
    // others can write to it (as a folder of keys is checked). With
    // checkParents, each folder above it up to "/" must belong to root or
    // the user and be writable by nobody else, unless it is sticky (as /tmp
    // is): nobody else could then rename the folder or put another in its
    // place. Null with the problem otherwise.
    static std::unique_ptr<DataFolder> open(const std::filesystem::path& dir, bool checkParents,
                                            FolderProblem& problem);

    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // The folder's handle (O_DIRECTORY, O_CLOEXEC), for openat and the
    // like; it stays this object's.
    int fd() const { return dirFd; }
    // The path it was opened by, for messages and dialogs.
    const std::filesystem::path& path() const { return dir; }

    // openat(fd(), name, flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode):
    // a link there is not followed. -1 with errno.
    int openFile(const std::string& name, int flags, mode_t mode = 0600) const;

    // A path that reaches name through the folder's handle, for the calls
    // that have no *at form (bind and connect of a socket):
    // "/proc/self/fd/N/name". Empty when it would not fit a socket address.
    std::string pathThroughHandle(const std::string& name) const;

    // The folder reached through its handle ("/proc/self/fd/N"), for code
    // that opens files by path (a picture loader): valid while this object
    // lives. The path itself where /proc is not there.
    std::string handlePath() const;

    // The safe write of file_write.h for name in this folder. A symbolic
    // link there that the user made is followed as writeFileSafely follows
    // it: only the user can have put it there.
    WriteResult write(const std::string& name, std::string_view bytes) const;
    // The bounded read of file_read.h for name in this folder.
    ReadResult read(const std::string& name, std::size_t maxBytes) const;

    // True when the folder was removed while it was held open (nothing can
    // be made in it any more).
    bool removed() const;

  private:
    DataFolder(int fd, std::filesystem::path path);

    int dirFd;
    std::filesystem::path dir;
};

// The check of DataFolder::open on a folder already open as fd.
FolderProblem ownFolderProblem(int fd, const std::filesystem::path& dir);

} // namespace posix
