/*
 * Checks what writeFileSafely leaves on disk, how the owner is read from a temporary's name, and
 * which leftovers get removed. The kinds of target are rows of a table: a row sets up save.tbn,
 * one shared test saves over it, and the row's check looks at the outcome. A full disk, a folder
 * without room and a save as another user have tests of their own. Where it matters whether a file
 * was replaced or written in place, the inode number tells, since a replacement brings a new one.
 */
#include "posix/file_write.h"
#include "posix/stale_temporaries.h"
#include "posix/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using posix::writeFileSafely;
using posix_test::bytesOf;
using posix_test::TempFolder;
using posix_test::writeBytes;

constexpr uid_t kNobody = 65534;

bool isRoot() {
    return ::geteuid() == 0;
}

// Root in a container may lack the rights to make device nodes or to give
// files away: tried on a probe in dir.
bool mayMakeNodesAndChown(const fs::path& dir) {
    const fs::path probe = dir / "probe";
    const bool node = ::mknod(probe.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    // The probe is given away only if it could be made, and both steps must succeed for the
    // root-only rows to run.
    const bool given = node && ::lchown(probe.c_str(), kNobody, kNobody) == 0;
    ::unlink(probe.c_str());
    return given;
}

// lstat describes a link itself, not its target, so the rows can tell a link that was kept from a
// file put in its place.
struct stat statOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        out.push_back(e.path().filename().string());
    }
    // The folder is listed in no fixed order, so the names are sorted for comparison with a
    // literal list.
    std::sort(out.begin(), out.end());
    return out;
}

void makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less leaves room for the terminating zero that strcpy adds: with a sun_path of 108
    // bytes, 107 characters fit.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    // bind is what creates the socket's file, and the file stays after the descriptor is closed.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// What "save.tbn" in the folder is made to be before the save, and what
// must hold afterwards.
struct Target {
    // Becomes part of the test's name, so it may hold only letters and digits and must differ from
    // row to row.
    const char* name;
    // Set for rows that make device nodes or give files to another user; they are skipped where
    // that is not possible.
    bool needsRoot;
    std::function<void(const fs::path& dir)> make;
    const char* reason; // "" when the save succeeds
    // Runs after a refused save too, to see that the target is still what it was.
    std::function<void(const fs::path& dir)> check;
};

// The test library finds this by its name and prints the row's name in messages in place of the
// raw bytes of the struct.
void PrintTo(const Target& t, std::ostream* out) {
    *out << t.name;
}

const Target kTargets[] = {
    {"NewFile", false, [](const fs::path&) {}, "",
     [](const fs::path& d) { EXPECT_EQ(names(d), std::vector<std::string>{"save.tbn"}); }},
    {"RegularFileReplacedKeepingItsMode", false,
     [](const fs::path& d) {
         // The mode is set separately to 0640, which a new file would not usually get, so keeping
         // it cannot be a coincidence.
         writeBytes(d / "save.tbn", "earlier");
         ::chmod((d / "save.tbn").c_str(), 0640);
     },
     "",
     [](const fs::path& d) {
         EXPECT_EQ(statOf(d / "save.tbn").st_mode & 07777, 0640u);
         EXPECT_EQ(names(d), std::vector<std::string>{"save.tbn"});
     }},
    {"LinkWrittenAtItsTarget", false,
     [](const fs::path& d) {
         fs::create_directory(d / "sub");
         // The link leads into another folder, so the save has to work in sub, and the link must
         // still be a link afterwards.
         writeBytes(d / "sub" / "real", "earlier");
         fs::create_symlink("sub/real", d / "save.tbn");
     },
     "",
     [](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "save.tbn"));
         EXPECT_EQ(bytesOf(d / "sub" / "real"), "new\r\n");
     }},
    {"DanglingLinkMakesItsTarget", false,
     [](const fs::path& d) { fs::create_symlink("made", d / "save.tbn"); }, "",
     [](const fs::path& d) { EXPECT_EQ(bytesOf(d / "made"), "new\r\n"); }},
    {"HardLinkedFileWrittenInPlace", false,
     [](const fs::path& d) {
         // The earlier content is longer than the 5 new bytes, so writing over it without cutting
         // the file would leave a tail that the check sees.
         writeBytes(d / "save.tbn", "a much longer earlier content");
         fs::create_hard_link(d / "save.tbn", d / "other");
     },
     "",
     [](const fs::path& d) {
         EXPECT_EQ(bytesOf(d / "other"), "new\r\n");
         // A replacement would give save.tbn an inode of its own and leave "other" with the old
         // content.
         EXPECT_EQ(statOf(d / "save.tbn").st_ino, statOf(d / "other").st_ino);
     }},
    {"FileOfAnotherOwnerWrittenInPlace", true,
     [](const fs::path& d) {
         writeBytes(d / "save.tbn", "earlier");
         // A file put in its place would belong to the user who saves, so the unchanged owner
         // shows a write in place.
         ASSERT_EQ(::chown((d / "save.tbn").c_str(), kNobody, kNobody), 0);
     },
     "", [](const fs::path& d) { EXPECT_EQ(statOf(d / "save.tbn").st_uid, kNobody); }},
    {"CharacterDeviceWrittenInto", true,
     [](const fs::path& d) {
         ASSERT_EQ(::mknod((d / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         // The device is reached through a link; it must still be a device afterwards and not a
         // regular file of the same name.
         fs::create_symlink("null", d / "save.tbn");
     },
     "", [](const fs::path& d) { EXPECT_TRUE(S_ISCHR(statOf(d / "null").st_mode)); }},
    {"BlockDeviceRefused", true,
     [](const fs::path& d) {
         ASSERT_EQ(::mknod((d / "save.tbn").c_str(), S_IFBLK | 0600, makedev(7, 200)), 0);
     },
     "Is a block device",
     [](const fs::path& d) { EXPECT_TRUE(S_ISBLK(statOf(d / "save.tbn").st_mode)); }},
    {"NamedPipeRefusedWithoutBlocking", false,
     [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "save.tbn").c_str(), 0600), 0); },
     "Is a named pipe",
     [](const fs::path& d) { EXPECT_TRUE(S_ISFIFO(statOf(d / "save.tbn").st_mode)); }},
    {"SocketRefused", false, [](const fs::path& d) { makeSocket(d / "save.tbn"); }, "Is a socket",
     [](const fs::path& d) { EXPECT_TRUE(S_ISSOCK(statOf(d / "save.tbn").st_mode)); }},
    {"FolderRefused", false, [](const fs::path& d) { fs::create_directory(d / "save.tbn"); },
     "Is a directory", [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "save.tbn")); }},
    {"ReadOnlyFileRefusedAlsoToRoot", false,
     [](const fs::path& d) {
         // Root can open a file whatever its permission bits say, so for root the refusal has to
         // come from looking at the mode, not from a failed open.
         writeBytes(d / "save.tbn", "earlier");
         ::chmod((d / "save.tbn").c_str(), 0444);
     },
     "Read-only file", [](const fs::path& d) { EXPECT_EQ(bytesOf(d / "save.tbn"), "earlier"); }},
    {"LinkLoopRefused", false,
     [](const fs::path& d) {
         // The two links point at each other, so following them reaches no file.
         fs::create_symlink("loop", d / "save.tbn");
         fs::create_symlink("save.tbn", d / "loop");
     },
     "Too many levels of symbolic links", [](const fs::path&) {}},
    {"StrangersLinkInASharedStickyFolderRefused", true,
     [](const fs::path& d) {
         ASSERT_EQ(::chmod(d.c_str(), 01777), 0);
         writeBytes(d / "victim", "earlier");
         fs::create_symlink("victim", d / "save.tbn");
         // Only the link changes hands. The victim remains the saver's own writable file, so
         // nothing but the link's owner can cause the refusal.
         ASSERT_EQ(::lchown((d / "save.tbn").c_str(), kNobody, kNobody), 0);
     },
     "Permission denied", [](const fs::path& d) { EXPECT_EQ(bytesOf(d / "victim"), "earlier"); }},
    {"OwnLinkInASharedStickyFolderFollowed", false,
     [](const fs::path& d) {
         ASSERT_EQ(::chmod(d.c_str(), 01777), 0);
         writeBytes(d / "real", "earlier");
         // The same folder mode as in the row before, with a link that the saver made: the owner
         // of the link makes the difference.
         fs::create_symlink("real", d / "save.tbn");
     },
     "", [](const fs::path& d) { EXPECT_EQ(bytesOf(d / "real"), "new\r\n"); }},
};

class SaveTarget : public TempFolder, public testing::WithParamInterface<Target> {};

TEST_P(SaveTarget, WritesOnlyWhereItShould) {
    const Target& t = GetParam();
    // Asked before make runs, since a row's preparation would fail on the missing rights.
    if (t.needsRoot && !mayMakeNodesAndChown(dir)) {
        GTEST_SKIP() << "needs root with the rights to mknod and chown";
    }
    t.make(dir);
    const posix::WriteResult result = writeFileSafely(dir / "save.tbn", "new\r\n");
    // Compared in full, so a save that fails for another reason than the row's does not pass.
    EXPECT_EQ(result.reason, t.reason);
    // Links are left to the row's own check: one of them leads to a device, where reading back
    // need not give the bytes written.
    if (*t.reason == '\0' && !fs::is_symlink(dir / "save.tbn")) {
        EXPECT_EQ(bytesOf(dir / "save.tbn"), "new\r\n");
    }
    t.check(dir);
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTarget, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& row) {
                             return std::string(row.param.name);
                         });

// A small tmpfs on the folder for the test's life.
class SmallDisk {
  public:
    // Mounting covers what dir held before. A failure is kept in mounted, and errno is still there
    // for the skip message.
    SmallDisk(const fs::path& dir, const char* options)
        : folder(dir), mounted(::mount("tabulon-test", dir.c_str(), "tmpfs", 0, options) == 0) {}
    // A disk local to a test is unmounted when the test's body ends, before the fixture is torn
    // down.
    ~SmallDisk() {
        if (mounted) {
            ::umount(folder.c_str());
        }
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    fs::path folder;
    bool mounted;
};

TEST_F(TempFolder, FolderWithoutRoomForATemporaryIsWrittenInPlace) {
    // Root may write into a folder without write permission: root's test
    // takes the folder's inodes away instead.
    std::optional<SmallDisk> disk;
    if (isRoot()) {
        // The tmpfs may hold two inodes: its top folder takes one and save.tbn the other, so no
        // temporary can be created.
        disk.emplace(dir, "size=64k,nr_inodes=2");
        if (!disk->mounted) {
            GTEST_SKIP() << "mounting a tmpfs failed: " << posix::reasonOf(errno);
        }
    }
    writeBytes(dir / "save.tbn", "earlier");
    // This stops an ordinary user from creating files in the folder. It comes after save.tbn is
    // made, which needs that permission.
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    const ino_t inode = statOf(dir / "save.tbn").st_ino;
    EXPECT_EQ(writeFileSafely(dir / "save.tbn", "new").reason, "");
    EXPECT_EQ(bytesOf(dir / "save.tbn"), "new");
    // The same inode means that the bytes went into the existing file.
    EXPECT_EQ(statOf(dir / "save.tbn").st_ino, inode);
}

// A full disk fails the save with its reason and keeps the earlier file,
// whether the bytes go to a temporary file or in place.
TEST_F(TempFolder, FullDiskKeepsTheEarlierFile) {
    if (!isRoot()) {
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    }
    const SmallDisk disk(dir, "size=64k");
    if (!disk.mounted) {
        GTEST_SKIP() << "mounting a tmpfs failed: " << posix::reasonOf(errno);
    }
    writeBytes(dir / "save.tbn", "earlier");
    writeBytes(dir / "linked", "earlier");
    // The second name makes "linked" a file that is written in place, while save.tbn goes by way
    // of a temporary; the loop covers both.
    fs::create_hard_link(dir / "linked", dir / "second name");
    // 200 * 1024 = 204800 bytes, against the 65536 that the disk holds.
    const std::string large(200 * 1024, '7');
    for (const char* name : {"save.tbn", "linked"}) {
        EXPECT_EQ(writeFileSafely(dir / name, large).reason, "No space left on device") << name;
        EXPECT_EQ(bytesOf(dir / name), "earlier") << name;
    }
    // The temporary of the failed save must be gone as well, or it would be listed here.
    EXPECT_EQ(names(dir), (std::vector<std::string>{"linked", "save.tbn", "second name"}));
}

// A user's own file in a group the user is not in: a replacement could not
// take that group, and the mode's group bits would apply to the user's own
// group. The file is written in place and keeps its group.
TEST_F(TempFolder, FileInAGroupTheUserIsNotInKeepsItsGroup) {
    if (!mayMakeNodesAndChown(dir)) {
        GTEST_SKIP() << "needs root with the rights to chown, to save as another user";
    }
    constexpr gid_t kRootGroup = 0;
    writeBytes(dir / "save.tbn", "earlier");
    // The folder belongs to the saving user, who could therefore create a temporary there: only
    // the file's group is left as a reason to write in place.
    ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown((dir / "save.tbn").c_str(), kNobody, kRootGroup), 0);
    ASSERT_EQ(::chmod((dir / "save.tbn").c_str(), 0640), 0);
    const ino_t inode = statOf(dir / "save.tbn").st_ino;
    // The save runs in a child because root's rights cannot be taken back once given up. The exit
    // status carries the result: 0 for a save, 1 for a failed one, 2 when the change of user
    // failed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The groups are dropped before the user, as the process may not change them afterwards. _exit
    // leaves without running the exit handlers and buffers copied from the parent.
    if (child == 0) {
        // The user nobody, in no group but its own.
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(!dropped ? 2 : writeFileSafely(dir / "save.tbn", "new").reason.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Asked first, so that a child that could not change its user is not reported as a failed
    // save.
    ASSERT_NE(WEXITSTATUS(status), 2) << "could not become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save failed";
    const struct stat st = statOf(dir / "save.tbn");
    EXPECT_EQ(bytesOf(dir / "save.tbn"), "new");
    EXPECT_EQ(st.st_gid, kRootGroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_ino, inode);
    EXPECT_EQ(names(dir), std::vector<std::string>{"save.tbn"});
}

TEST(TemporaryName, OwnerIsReadBackOnlyFromTheProgramsOwnPattern) {
    // The two functions must agree: a name made in this process gives back this process's number.
    EXPECT_EQ(posix::temporaryOwner(posix::temporaryName("autosave.tbn")), ::getpid());
    const struct {
        const char* name;
        // 0 stands for no owner, so a name that carries process 0 gives the same answer as one
        // outside the pattern.
        long owner;
    } rows[] = {
        {".autosave.tbn.tmp-4242-0-123456789", 4242},
        {".a.tmp-b.tmp-7-1-2", 7},          // the last tag counts
        {"autosave.tbn.tmp-4242-0-1", 0},   // not hidden
        {".autosave.tbn.tmp-4242-0", 0},    // a number missing
        {".autosave.tbn.tmp-4242-0-1x", 0}, // something after it
        {".autosave.tbn.tmp--1-0-1", 0},
        {".tmp-1-2-3", 0}, // no name before the tag
        {".x.tmp-0-1-2", 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(posix::temporaryOwner(row.name), row.owner) << row.name;
    }
}

// Gives the number of a process that has ended. It must be waited for: until then it remains as a
// zombie, which still answers signal 0 and would count as running.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(TempFolder, StaleTemporariesOfEndedProcessesAreRemoved) {
    const std::string dead = std::to_string(endedProcess());
    // The parent is running and is not this process, so its file is kept by the test for a running
    // process and not by the comparison with getpid.
    const std::string alive = std::to_string(::getppid());
    writeBytes(dir / (".autosave.tbn.tmp-" + dead + "-0-1"), "interrupted");
    writeBytes(dir / (".option.ini.tmp-" + dead + "-3-99"), "interrupted");
    writeBytes(dir / (".tape.tbn.tmp-" + alive + "-0-1"), "another program is saving");
    writeBytes(dir / ("autosave.tbn.tmp-" + dead + "-0-1"), "not the pattern");
    // Name and process both qualify here; the entry survives only because it is a link and not a
    // regular file.
    fs::create_symlink("/etc/passwd", dir / (".passwd.tmp-" + dead + "-0-1"));

    // Only the first two files pass every test; the other three are listed below in sorted order.
    EXPECT_EQ(posix::removeStaleTemporaries(dir), 2);
    EXPECT_EQ(names(dir), (std::vector<std::string>{".passwd.tmp-" + dead + "-0-1",
                                                    ".tape.tbn.tmp-" + alive + "-0-1",
                                                    "autosave.tbn.tmp-" + dead + "-0-1"}));
}

} // namespace
