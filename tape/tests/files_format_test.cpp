/*
 * Checks how tape files become lines and come back: the codec turns bytes into text, the splitter
 * cuts it into lines, and the reader and writer carry both through real files. The codec and line
 * tests work purely in memory, while the file tests run in a temporary folder made anew for each
 * test. Most cases go round trip, since bytes a codeset cannot map must still be stored as they
 * came. The file tests also look at what else lies in the folder, so a leftover temporary file
 * fails them.
 */
#include "tape/tape_file.h"
#include "tape/tests/file_bytes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace tape;
namespace fs = std::filesystem;

using tape_test::bytesOf;
using tape_test::writeBytes;

class TempDir : public testing::Test {
  protected:
    void SetUp() override {
        dir = tape_test::makeTempDir("tapefiles");
        // A fatal failure here keeps the test body from running, so no test writes to paths built
        // on an empty folder name.
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Bare file names, sorted because directory iteration has no fixed order. Comparing the whole
    // list catches a stray temporary file as well as a missing one.
    std::vector<fs::path> listing() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            out.push_back(e.path().filename());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir;
};

// ---- codecs

TEST(TextCodec, Utf8EveryByteComesBackUnchanged) {
    const TextCodec codec = TextCodec::utf8();
    std::string all;
    // Bytes 0x80 to 0xFF in rising order never form a valid UTF-8 sequence, so each must decode to
    // one character of its own. That is why the valid sequences added below begin at character
    // 256.
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    all += "\xC3\xA9\xE2\x82\xAC"; // valid sequences too
    const Text text = codec.decode(all);
    EXPECT_EQ(text.substr(256), U"\u00E9\u20AC");
    EXPECT_EQ(codec.encode(text), all);
}

TEST(TextCodec, EightBitCodesetsMapCharactersAndKeepUnmappedBytes) {
    const auto koi8 = TextCodec::forCodeset("KOI8-R");
    ASSERT_TRUE(koi8.has_value());
    EXPECT_FALSE(koi8->isUtf8());
    EXPECT_EQ(koi8->decode("\xC1=1"), U"\u0430=1"); // Cyrillic a
    EXPECT_EQ(koi8->encode(U"\u0430=1"), "\xC1=1");
    // Encoding has no way to keep a character the codeset lacks, so it becomes a question mark.
    // Only undecodable bytes survive the round trip.
    EXPECT_EQ(koi8->encode(U"\u20AC"), "?"); // not in the codeset

    // 0x98 has no character in CP1251: it must still come back as it was.
    const auto cp1251 = TextCodec::forCodeset("CP1251");
    ASSERT_TRUE(cp1251.has_value());
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(cp1251->encode(cp1251->decode(all)), all);
    // An unmapped byte is carried as a lone low surrogate, 0xDC00 plus the byte: 0x98 becomes
    // 0xDC98. No real character has such a value, so encoding can tell it apart and give the byte
    // back.
    EXPECT_EQ(cp1251->decode("\x98")[0], char32_t{0xDC98});
}

TEST(TextCodec, CodesetChoice) {
    EXPECT_TRUE(TextCodec::forCodeset("UTF-8")->isUtf8());
    EXPECT_TRUE(TextCodec::forCodeset("ANSI_X3.4-1968")->isUtf8()); // the C locale
    EXPECT_FALSE(TextCodec::forCodeset("EUC-JP").has_value());      // not single-byte
    EXPECT_FALSE(TextCodec::forCodeset("NO-SUCH-CODESET").has_value());
    EXPECT_TRUE(TextCodec::system().isUtf8()); // tests run in the C locale
}

// ---- lines

struct SplitCase {
    const char* name;
    // A std::string rather than a C string, so that a row may contain a NUL.
    std::string bytes;
    std::vector<Text> lines;
};

// A row prints as its name, not as the bytes of the struct.
void PrintTo(const SplitCase& row, std::ostream* out) {
    *out << row.name;
}

class SplitLines : public testing::TestWithParam<SplitCase> {};

// Three routes must agree on each row: the whole-buffer split, the line count and the incremental
// splitter. A change to the line-end rule in just one of them fails here.
TEST_P(SplitLines, WholeAndBytePerByteAgree) {
    const TextCodec codec = TextCodec::utf8();
    EXPECT_EQ(splitTapeLines(GetParam().bytes, codec), GetParam().lines);
    // Open counts the lines it leaves out by the same rule.
    EXPECT_EQ(countTapeLines(GetParam().bytes), GetParam().lines.size());
    // Fed a byte at a time, so that a CR LF can fall between two reads.
    LineSplitter splitter(codec, kMaxOpenLines);
    for (char b : GetParam().bytes) {
        splitter.feed(std::string_view(&b, 1));
    }
    EXPECT_EQ(splitter.finish(), GetParam().lines);
}

using namespace std::string_literals;
// CR LF, a lone LF and a lone CR each end one line. In "a\r\r\nb" the first CR ends "a", the
// following CR LF ends an empty line, and "b" counts although nothing ends it. A final line end
// opens no further empty line. In "\0002" the octal escape takes three digits, so it is a NUL
// followed by the digit 2, and the s suffix keeps the literal from being cut there.
INSTANTIATE_TEST_SUITE_P(
    Bytes, SplitLines,
    testing::Values(SplitCase{"empty_file", "", {}},
                    SplitCase{"crlf", "12\r\n3+4=7\r\n", {U"12", U"3+4=7"}},
                    SplitCase{"lone_lf", "a\nb\n", {U"a", U"b"}},
                    SplitCase{"lone_cr", "a\rb\r", {U"a", U"b"}},
                    SplitCase{"last_line_without_end", "a\r\nb", {U"a", U"b"}},
                    SplitCase{"empty_lines", "\r\n\r\n \r\n", {U"", U"", U" "}},
                    SplitCase{"cr_before_crlf", "a\r\r\nb", {U"a", U"", U"b"}},
                    SplitCase{"lf_then_cr", "a\n\rb", {U"a", U"", U"b"}},
                    SplitCase{"nul_is_content", "1\0002\r\n"s, {U"1\0002"s}},
                    SplitCase{"invalid_bytes_are_content", "\xFF=\xC3\r\n", {U"\xDCFF=\xDCC3"}}),
    [](const testing::TestParamInfo<SplitCase>& row) { return std::string(row.param.name); });

TEST(SplitLines, StopsAfterTheLineLimit) {
    std::string bytes;
    for (int i = 1; i <= 1005; ++i) {
        bytes += std::to_string(i) + "\r\n";
    }
    bytes += "unterminated";
    const auto lines = splitTapeLines(bytes, TextCodec::utf8());
    // The input has 1005 ended lines and one without an end. The first 999 are kept and the rest
    // dropped without an error, so the limit cuts the end of the tape, not its beginning.
    ASSERT_EQ(lines.size(), kMaxOpenLines);
    EXPECT_EQ(lines.front(), U"1");
    EXPECT_EQ(lines.back(), U"999");
    // An unterminated line just past the limit is not taken either.
    EXPECT_EQ(splitTapeLines("a\r\nb", TextCodec::utf8(), 1), std::vector<Text>{U"a"});
}

TEST(FormatTape, EveryEntryEndsWithCrLfAsStored) {
    const std::vector<Text> entries{U"", U" 2+2=4 ", U"\u00B5"};
    // The line end follows every entry, the last included, and spaces stay. An empty entry is thus
    // a bare CR LF, which differs from having no entries, where nothing is written at all.
    EXPECT_EQ(formatTape(entries, TextCodec::utf8()), "\r\n 2+2=4 \r\n\xC2\xB5\r\n");
    EXPECT_EQ(formatTape({}, TextCodec::utf8()), "");
}

// ---- files

TEST_F(TempDir, WrittenEntriesReadBackUnchanged) {
    using namespace std::string_literals;
    // Entries that a careless writer would alter: empty, padded with spaces, holding a NUL, made
    // of two undecodable bytes, and one of 200000 characters.
    const std::vector<Text> entries{
        U"_____", U"", U"  spaced  ", U"1\0002"s, U"\xDCFF\xDC80", Text(200000, U'7')};
    const fs::path file = dir / "t.tbn";
    ASSERT_TRUE(writeTapeFile(file, entries, TextCodec::utf8()));
    EXPECT_EQ(readTapeFile(file, TextCodec::utf8()), entries);
    // Five underscores, their CR LF and the CR LF of the empty second entry make the nine bytes.
    EXPECT_EQ(bytesOf(file).substr(0, 9), "_____\r\n\r\n");
    EXPECT_EQ(listing(), std::vector<fs::path>{"t.tbn"});
}

TEST_F(TempDir, SavesUnderTheLongestFileName) {
    // 251 letters and the four of ".tbn" reach the usual limit for one name. A temporary file
    // named by adding a suffix to the target's name would go over it and the save would fail.
    const fs::path file = dir / (std::string(251, 'n') + ".tbn"); // 255 bytes
    ASSERT_TRUE(writeTapeFile(file, std::vector<Text>{U"1"}, TextCodec::utf8()));
    EXPECT_EQ(bytesOf(file), "1\r\n");
}

TEST_F(TempDir, ReadingSomethingOtherThanAFileGivesNothing) {
    EXPECT_FALSE(readTapeFile(dir / "missing.tbn", TextCodec::utf8()).has_value());
    EXPECT_FALSE(readTapeFile(dir, TextCodec::utf8()).has_value());
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a reader
    // that opened it plainly would hang the test.
    const fs::path fifo = dir / "pipe.tbn";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readTapeFile(fifo, TextCodec::utf8()).has_value()); // and does not block
    writeBytes(dir / "empty.tbn", "");
    // An empty file is a valid tape without entries, unlike the cases above, which give no value.
    EXPECT_EQ(readTapeFile(dir / "empty.tbn", TextCodec::utf8()), std::vector<Text>{});
}

TEST_F(TempDir, AFileOverSixteenMebibytesIsNoTape) {
    const fs::path file = dir / "big.tbn";
    // Exactly at the limit the file is still read. It holds one empty line per byte, of which the
    // first kMaxOpenLines are returned.
    writeBytes(file, std::string(kMaxTapeBytes, '\n'));
    TapeReadFailure failure = TapeReadFailure::None;
    EXPECT_EQ(readTapeFile(file, TextCodec::utf8(), kMaxOpenLines, &failure),
              std::vector<Text>(kMaxOpenLines));
    // One byte more and the whole file is refused, not cut to size.
    fs::resize_file(file, kMaxTapeBytes + 1);
    EXPECT_FALSE(readTapeFile(file, TextCodec::utf8(), kMaxOpenLines, &failure).has_value());
    EXPECT_EQ(failure, TapeReadFailure::TooLarge);
    // The same variable still holds TooLarge from the call before, so this also shows that each
    // failure sets its own reason.
    EXPECT_FALSE(readTapeFile(dir / "none.tbn", TextCodec::utf8(), kMaxOpenLines, &failure));
    EXPECT_EQ(failure, TapeReadFailure::NoFile);
}

TEST_F(TempDir, ReplacingKeepsPermissionsAndWritesThroughLinks) {
    const fs::path file = dir / "t.tbn";
    writeBytes(file, "old\r\n");
    // Set explicitly, so that the umask has no say in the mode compared below.
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    fs::create_symlink("t.tbn", dir / "link.tbn");

    // Renaming a new file over the link's own path would replace the link and leave t.tbn with the
    // old text, so the writer has to find the link's target first.
    ASSERT_TRUE(writeTapeFile(dir / "link.tbn", std::vector<Text>{U"new"}, TextCodec::utf8()));
    EXPECT_TRUE(fs::is_symlink(dir / "link.tbn"));
    EXPECT_EQ(bytesOf(file), "new\r\n");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(listing(), (std::vector<fs::path>{"link.tbn", "t.tbn"}));
}

TEST_F(TempDir, FailedSavesLeaveTheEarlierFileAndNoTemporary) {
    // 200 entries of 100 characters and a CR LF each make 20400 bytes, far beyond the 1000 allowed
    // below.
    const std::vector<Text> entries(200, Text(100, U'9'));
    const TextCodec codec = TextCodec::utf8();

    // A target that is a directory cannot be renamed over, root or not.
    fs::create_directory(dir / "folder.tbn");
    writeBytes(dir / "folder.tbn" / "inside", "kept");
    EXPECT_FALSE(writeTapeFile(dir / "folder.tbn", entries, codec));
    EXPECT_EQ(bytesOf(dir / "folder.tbn" / "inside"), "kept");

    EXPECT_FALSE(writeTapeFile(dir / "no-such-folder" / "t.tbn", entries, codec));

    // A write that fails part way: the file size limit stops it after 1000
    // bytes (and permission bits would not, as root).
    const fs::path file = dir / "t.tbn";
    writeBytes(file, "earlier\r\n");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process. While it is ignored, the write past the limit
    // returns an error that the writer can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, since an ordinary process could not raise the hard one
    // again.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is held back until limit and signal are restored, because a failed expectation
    // prints, and that output may itself go to a file under the limit.
    const bool written = static_cast<bool>(writeTapeFile(file, entries, codec));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(bytesOf(file), "earlier\r\n");

    EXPECT_EQ(listing(), (std::vector<fs::path>{"folder.tbn", "t.tbn"}));
}

} // namespace
