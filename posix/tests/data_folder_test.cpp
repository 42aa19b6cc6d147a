/*
 * Checks which folders DataFolder::open takes, and that reads and writes stay with the folder that
 * was opened. Some tests make folders and links below the fixture's dir, give them modes or
 * owners, and look at the FolderProblem that problemOf brings back. Others keep a handle open
 * while the paths around it change. The parts that give something to another user run only as
 * root.
 */
#include "posix/data_folder.h"
#include "posix/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using posix::DataFolder;
using posix::FolderProblem;
using posix_test::bytesOf;
using posix_test::TempFolder;
using posix_test::writeBytes;
using Kind = FolderProblem::Kind;

// Any user id other than the one running the test would do; the root-only parts hand links and
// folders to it.
constexpr uid_t kNobody = 65534;

// Opens dir just long enough to learn the problem. On the way it checks that the two results
// agree: a null handle comes with a problem set, an open one with none.
FolderProblem problemOf(const fs::path& dir, bool parents = false) {
    FolderProblem problem;
    const auto folder = DataFolder::open(dir, parents, problem);
    EXPECT_EQ(folder == nullptr, static_cast<bool>(problem)) << posix::describe(problem);
    return problem;
}

TEST_F(TempFolder, OnlyAFolderOfTheUserThatNobodyElseCanWriteIsTaken) {
    struct Row {
        const char* name;
        mode_t mode;
        Kind expected;
    } rows[] = {
        {"private", 0700, Kind::None},
        {"readable by all", 0755, Kind::None},
        {"read-only", 0500, Kind::None},
        {"group-writable", 0770, Kind::GroupWritable},
        {"world-writable", 0777, Kind::OthersWritable},
        {"sticky world-writable", 01777, Kind::OthersWritable},
    };
    for (const Row& row : rows) {
        const fs::path d = dir / row.name;
        fs::create_directory(d);
        // The mode is set by chmod because creation is subject to the umask: with 022, a request
        // for 0777 would end as 0755.
        ASSERT_EQ(::chmod(d.c_str(), row.mode), 0);
        const FolderProblem p = problemOf(d);
        EXPECT_EQ(p.kind, row.expected) << row.name << ": " << posix::describe(p);
        // The path is filled in exactly when there is a problem, and it then names the folder
        // itself, not one above it.
        EXPECT_EQ(p.kind != Kind::None, p.where == d) << row.name;
    }
    EXPECT_EQ(problemOf(dir / "missing").kind, Kind::Unopened);
    writeBytes(dir / "file", "x");
    // A regular file fails at the opening, so it is told apart from a folder that opens but has
    // the wrong mode.
    EXPECT_EQ(problemOf(dir / "file").kind, Kind::Unopened);
    EXPECT_NE(posix::describe(problemOf(dir / "world-writable")).find("0777"), std::string::npos);
}

// The user's own link to a folder of the user's leads there; a link that
// someone else made decides nothing.
TEST_F(TempFolder, AFolderReachedByALinkIsTakenOnlyWhenTheUserMadeTheLink) {
    fs::create_directory(dir / "real");
    // The target is relative, so it is looked up from the folder that holds the link.
    fs::create_directory_symlink("real", dir / "mine");
    EXPECT_EQ(problemOf(dir / "mine").kind, Kind::None);
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a link of another user needs root to be made";
    }
    fs::create_directory_symlink("real", dir / "theirs");
    // lchown changes the link and not what it points to: "real" still belongs to the user, so the
    // link's owner is the only thing that can cause the refusal.
    ASSERT_EQ(::lchown((dir / "theirs").c_str(), kNobody, kNobody), 0);
    const FolderProblem p = problemOf(dir / "theirs");
    EXPECT_EQ(p.kind, Kind::Unopened);
    EXPECT_EQ(p.error, ELOOP);
}

TEST_F(TempFolder, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    fs::create_directory(dir / "theirs");
    ASSERT_EQ(::chown((dir / "theirs").c_str(), kNobody, kNobody), 0);
    const FolderProblem p = problemOf(dir / "theirs");
    EXPECT_EQ(p.kind, Kind::OtherOwner);
    EXPECT_EQ(p.owner, kNobody);
}

// Above the folder, a folder that others can write to could have the data
// folder renamed away and another put in its place; a sticky one (such as
// /tmp) cannot.
TEST_F(TempFolder, TheParentsAreCheckedWhenAsked) {
    const fs::path shared = dir / "shared";
    fs::create_directories(shared / "calc");
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    EXPECT_EQ(problemOf(shared / "calc").kind, Kind::None) << "the parents are not asked about";
    const FolderProblem p = problemOf(shared / "calc", true);
    EXPECT_EQ(p.kind, Kind::UnsafeParent);
    // Both paths are made canonical, so the reported one may be spelled differently and still
    // match.
    EXPECT_EQ(fs::canonical(p.where), fs::canonical(shared));
    // In a sticky folder an entry can be renamed only by its owner, the folder's owner or root, so
    // write permission for others no longer endangers calc.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    EXPECT_EQ(problemOf(shared / "calc", true).kind, Kind::None);
    if (::geteuid() == 0) {
        // The mode goes back to a harmless one first, which leaves the owner as the only possible
        // reason.
        ASSERT_EQ(::chmod(shared.c_str(), 0755), 0);
        ASSERT_EQ(::chown(shared.c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(problemOf(shared / "calc", true).kind, Kind::UnsafeParent)
            << "a folder above of another user";
    }
}

// Once open, the folder is reached through its handle: the folder renamed
// and a new one put in its place, the files still go to the folder that was
// checked.
TEST_F(TempFolder, FilesGoToTheFolderThatWasCheckedWhateverItsPathBecomes) {
    fs::create_directory(dir / "calc");
    FolderProblem problem;
    const auto folder = DataFolder::open(dir / "calc", false, problem);
    ASSERT_NE(folder, nullptr);
    // A rename changes the name and not the inode, so the open descriptor goes on meaning the
    // folder now called "moved".
    fs::rename(dir / "calc", dir / "moved");
    fs::create_directory(dir / "calc");
    ASSERT_TRUE(folder->write("autosave.tbn", "tape\r\n"));
    EXPECT_EQ(bytesOf(dir / "moved" / "autosave.tbn"), "tape\r\n");
    EXPECT_FALSE(fs::exists(dir / "calc" / "autosave.tbn"));
    EXPECT_EQ(folder->read("autosave.tbn", 100).bytes, "tape\r\n");

    const int fd = folder->openFile("journal", O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_TRUE(fs::exists(dir / "moved" / "journal"));
    fs::create_symlink("journal", dir / "moved" / "link");
    // The link is the user's own and leads to an existing file, yet openFile refuses it; write, by
    // contrast, follows such links.
    EXPECT_LT(folder->openFile("link", O_RDONLY), 0) << "openFile follows no link";
    EXPECT_EQ(errno, ELOOP);

    EXPECT_FALSE(folder->removed());
    fs::remove_all(dir / "moved");
    // The descriptor is still open, but its folder no longer has a name anywhere, so the write
    // after this has to fail.
    EXPECT_TRUE(folder->removed());
    EXPECT_FALSE(folder->write("autosave.tbn", "tape\r\n"));
}

// The user's own links in the folder lead where the user made them lead
// (a link to a file elsewhere, a chain of names in the folder).
TEST_F(TempFolder, TheUsersLinksInTheFolderAreFollowed) {
    fs::create_directories(dir / "calc");
    fs::create_directories(dir / "elsewhere");
    // The file at the far end does not exist yet, so the write has to create it in the other
    // folder.
    fs::create_symlink("../elsewhere/option.ini", dir / "calc" / "option.ini");
    fs::create_symlink("second", dir / "calc" / "first");
    fs::create_symlink("third", dir / "calc" / "second");
    FolderProblem problem;
    const auto folder = DataFolder::open(dir / "calc", false, problem);
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(folder->write("option.ini", "[Interface]\n"));
    EXPECT_EQ(bytesOf(dir / "elsewhere" / "option.ini"), "[Interface]\n");
    // Renaming a temporary over option.ini would have put a regular file in the link's place.
    EXPECT_TRUE(fs::is_symlink(dir / "calc" / "option.ini"));
    // The chain runs from first to second to third, and the bytes end in third, which this write
    // makes.
    ASSERT_TRUE(folder->write("first", "x"));
    EXPECT_EQ(bytesOf(dir / "calc" / "third"), "x");
}

TEST_F(TempFolder, TheSocketPathGoesThroughTheHandle) {
    FolderProblem problem;
    const auto folder = DataFolder::open(dir, false, problem);
    ASSERT_NE(folder, nullptr);
    const std::string path = folder->pathThroughHandle(".tabulon.socket");
    // With descriptor 7 this is /proc/self/fd/7/.tabulon.socket: it holds only in this process and
    // only while the folder stays open.
    EXPECT_EQ(path, "/proc/self/fd/" + std::to_string(folder->fd()) + "/.tabulon.socket");
}

} // namespace
