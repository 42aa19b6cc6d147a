/*
 * Checks the journal in two layers: records framed in memory, and the file that holds the bytes on
 * disk. Reading takes whole records from the front and stops at the first one that is cut, damaged
 * or too long, keeping those before it. The file is reached by name through an open folder
 * descriptor; replace starts its content afresh and append adds to it until the next replace or
 * remove.
 */
#include "posix/journal_file.h"
#include "posix/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using posix_test::bytesOf;
using posix_test::writeBytes;

std::string framed(std::initializer_list<std::string_view> payloads) {
    std::string out;
    for (const std::string_view p : payloads) {
        posix::appendRecord(out, p);
    }
    return out;
}

// Copies the views into strings, because vectors of different element types cannot be compared.
std::vector<std::string> asStrings(const std::vector<std::string_view>& records) {
    return {records.begin(), records.end()};
}

TEST(JournalRecords, Crc32IsTheStandardOne) {
    // This is the published check value of CRC-32 for these nine digits.
    EXPECT_EQ(posix::crc32("123456789"), 0xCBF43926U);
    EXPECT_EQ(posix::crc32(""), 0U);
}

TEST(JournalRecords, ATornLastRecordIsLeftOutAtEveryCut) {
    // The length is given because the payload starts with a NUL, where a plain literal would end
    // and count as empty.
    const std::string whole = framed({"first", std::string_view("\0two\r\n", 6), "", "last one"});
    const std::vector<std::string> all = {"first", std::string("\0two\r\n", 6), "", "last one"};
    EXPECT_EQ(asStrings(posix::readRecords(whole, 1000)), all);
    // A record is 8 bytes of header and its payload, here "last one" with 8 more. The whole is 13
    // + 14 + 8 + 16 = 51 bytes, so the cuts run from 35, where the last record is missing
    // entirely, to 50, one byte short of complete.
    const std::size_t lastStart = whole.size() - (8 + 8);
    for (std::size_t cut = lastStart; cut < whole.size(); ++cut) {
        EXPECT_EQ(asStrings(posix::readRecords(std::string_view(whole).substr(0, cut), 1000)),
                  std::vector<std::string>(all.begin(), all.end() - 1))
            << "cut at " << cut;
    }
}

TEST(JournalRecords, ReadingStopsAtADamagedOrOverlongRecord) {
    const std::string whole = framed({"aaaa", "bbbb", "cccc"});
    std::string damaged = whole;
    // Index 21: the first record fills 0 to 11, the second header 12 to 19, and its payload starts
    // at 20. "cccc" is intact but must not be returned, as nothing after a damaged record is read.
    damaged[8 + 4 + 8 + 1] ^= 0x01; // a bit of "bbbb"
    EXPECT_EQ(asStrings(posix::readRecords(damaged, 1000)), std::vector<std::string>{"aaaa"});
    // A length no record has (random bytes after a power loss) reads nothing.
    std::string garbage = whole;
    garbage[0] = '\xff';
    garbage[3] = '\x7f';
    EXPECT_TRUE(posix::readRecords(garbage, 1000).empty());
    // The limit applies to the payload, so 4 bytes are refused at 3 even though the record is
    // whole.
    EXPECT_EQ(asStrings(posix::readRecords(whole, 3)), std::vector<std::string>{});
}

// Keeps a descriptor of the temporary folder open around each test. A JournalFile local to the
// test body is destroyed before TearDown closes it.
class JournalFileTest : public posix_test::TempFolder {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        folderFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folderFd, 0);
    }
    void TearDown() override {
        ::close(folderFd);
        TempFolder::TearDown();
    }
    int folderFd = -1;
};

TEST_F(JournalFileTest, ReplaceThenAppendsThenRemove) {
    posix::JournalFile file(folderFd, "j");
    EXPECT_FALSE(file.append("x")) << "nothing to append to before the first snapshot";
    ASSERT_TRUE(file.replace("snapshot;"));
    ASSERT_TRUE(file.append("one;"));
    ASSERT_TRUE(file.append("two;"));
    EXPECT_TRUE(file.sync());
    // "snapshot;" has 9 bytes and the two appended pieces 4 each.
    EXPECT_EQ(file.size(), 17U);
    EXPECT_EQ(bytesOf(dir / "j"), "snapshot;one;two;");
    struct stat st {};
    EXPECT_EQ(::stat((dir / "j").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600U);

    // A second replace drops the snapshot and everything appended to it.
    ASSERT_TRUE(file.replace("again;"));
    ASSERT_TRUE(file.append("three;"));
    EXPECT_EQ(bytesOf(dir / "j"), "again;three;");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
        << "no temporary file stays";

    file.remove();
    EXPECT_FALSE(std::filesystem::exists(dir / "j"));
    EXPECT_FALSE(file.isOpen());
}

TEST_F(JournalFileTest, ReadsOnlyARegularFileOfItsOwnName) {
    writeBytes(dir / "j", "content");
    EXPECT_EQ(posix::readFileAt(folderFd, "j", 100), "content");
    // Seven bytes against a limit of six give nothing at all, not the first six.
    EXPECT_EQ(posix::readFileAt(folderFd, "j", 6), std::nullopt) << "larger than the limit";
    EXPECT_EQ(posix::readFileAt(folderFd, "missing", 100), std::nullopt);
    std::filesystem::create_symlink(dir / "j", dir / "link");
    EXPECT_EQ(posix::readFileAt(folderFd, "link", 100), std::nullopt) << "a link is not followed";
    // A plain open of a pipe for reading would block until a writer came, and this one has none.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(posix::readFileAt(folderFd, "fifo", 100), std::nullopt) << "no wait on a pipe";
}

TEST_F(JournalFileTest, ALinkInPlaceOfTheJournalIsReplacedNotFollowed) {
    writeBytes(dir / "target", "keep");
    // The target exists, so a write that followed the link would succeed and show up there.
    std::filesystem::create_symlink(dir / "target", dir / "j");
    posix::JournalFile file(folderFd, "j");
    ASSERT_TRUE(file.replace("mine"));
    EXPECT_EQ(bytesOf(dir / "target"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "j"));
    EXPECT_EQ(bytesOf(dir / "j"), "mine");
}

} // namespace
