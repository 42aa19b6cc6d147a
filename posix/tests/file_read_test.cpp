/*
 * Checks readRegularFile row by row against files, links, a folder, a pipe and a device made or
 * found on a real file system.
 */
#include "posix/file_read.h"
#include "posix/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using posix::readRegularFile;
using posix_test::TempFolder;
using posix_test::writeBytes;
using Status = posix::ReadResult::Status;

TEST_F(TempFolder, OnlyARegularFileWithinTheLimitIsRead) {
    writeBytes(dir / "ten", "0123456789");
    writeBytes(dir / "empty", "");
    // The link's text is relative, so it leads to the file beside it.
    fs::create_symlink("ten", dir / "link");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // The limits 10 and 9 lie on either side of the ten-byte file's size, and an empty file passes
    // a limit of 0. A path that goes below a regular file counts as Missing, not as Failed.
    const struct {
        fs::path path;
        std::size_t limit;
        Status status;
        const char* bytes;
    } rows[] = {
        {dir / "ten", 10, Status::Read, "0123456789"},
        {dir / "ten", 9, Status::TooLarge, ""},
        {dir / "empty", 0, Status::Read, ""},
        {dir / "link", 10, Status::Read, "0123456789"},
        {dir / "missing", 10, Status::Missing, ""},
        {dir / "ten" / "below", 10, Status::Missing, ""},
        {dir / "folder", 10, Status::NotRegular, ""},
        {dir / "pipe", 10, Status::NotRegular, ""}, // and nothing blocks
        {"/dev/zero", 10, Status::NotRegular, ""},
    };
    for (const auto& row : rows) {
        const posix::ReadResult r = readRegularFile(row.path, row.limit);
        EXPECT_EQ(r.status, row.status) << row.path;
        EXPECT_EQ(r.bytes, row.bytes) << row.path;
    }
}

} // namespace
