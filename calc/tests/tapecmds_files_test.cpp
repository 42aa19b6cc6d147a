/*
 * Checks the commands that move a tape between the form and the outside: New, Save, Open, Print,
 * Paste, and the autosave with its reopening. A test sets the answer in a fake dialog or
 * clipboard, calls the command, and compares tape entries, labels, file bytes and told messages;
 * the files are real ones in a temporary folder. A new tape holds five intro lines at entries 0 to
 * 4, and finished lines follow from entry 5. Open fills from entry 2 instead, while reopening the
 * autosave fills from entry 0, which explains most of the counts below.
 */
#include "calc/Form1.h"
#include "calc/line_text.h"
#include "calc/tests/tapecmds_fakes.h"
#include "tape/intro.h"
#include "tape/tape_file.h"
#include "tape/tests/file_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace tapecmds_test;
using calc::Form1;
namespace fs = std::filesystem;

using tape_test::bytesOf;
using tape_test::writeBytes;

// Numbers start at 1, so after Open line i stands at entry i + 1: L999 lands at entry 1000, the
// last of a full tape. A count of 0 gives an empty file.
std::string numberedLines(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        bytes.append("L").append(std::to_string(i)).append("\r\n");
    }
    return bytes;
}

class TapeCommands : public testing::Test {
  protected:
    void SetUp() override {
        dir = tape_test::makeTempDir("tapecmds");
        ASSERT_FALSE(dir.empty());
        // The services are given by position, so a member added in the middle of calc::Services
        // would shift the ones behind it.
        form = std::make_unique<Form1>(calc::Services{nullptr, &clipboard, &printer, &dialogs,
                                                      nullptr, &topmost, dir, &messages});
    }
    void TearDown() override { fs::remove_all(dir); }

    // Fills entries from index 5 on, as finished lines do.
    void appendLines(std::initializer_list<const char32_t*> lines) {
        // The texts go in as given and nothing is calculated, so blank or spaced lines can be put
        // on the tape too.
        for (const char32_t* line : lines) {
            form->tape.append(line);
        }
    }

    // The range may reach past historyCount, which lets a test see what the free entries still
    // hold, but it must stay inside the history array.
    std::vector<Text> historyFrom(int first, int count) const {
        return {form->tape.history.begin() + first, form->tape.history.begin() + first + count};
    }

    void open(const fs::path& file) {
        // The choice stays set after the call, so a save that follows without a new choice would
        // go to the file just opened.
        dialogs.choice = file;
        form->mnuOpen_clicked();
    }

    fs::path dir;
    FakeDialogs dialogs;
    FakeTopmost topmost;
    FakePrinter printer;
    FakeClipboard clipboard;
    FakeMessages messages;
    // Declared after the fakes, so it is destroyed before the objects its services point to.
    std::unique_ptr<Form1> form;
};

// The intro as a saved file holds it: UTF-8, with a carriage return and line feed after every
// line, the last included.
std::string introBytes() {
    std::string bytes;
    for (auto line : tape::kIntro) {
        bytes += controls::toUtf8(line) + "\r\n";
    }
    return bytes;
}

TEST_F(TapeCommands, NewResetsTheTapeToTheIntroBlock) {
    appendLines({U"1+1=2", U"2+2=4"});
    // Everything below is set away from its value after New, so a reset that leaves one out is
    // noticed.
    form->curExpr = U"5+";
    form->exactness = 3;
    form->pickedNumber = U"7";
    form->inBracket = true;
    form->tape.VSl1.setValue(7);
    form->tape.sdey2.setValue(12);
    form->cmdPlus.enabled = true;
    form->Zifra[0].enabled = true;

    form->mnuNew_clicked();

    EXPECT_EQ(form->tape.historyCount, 5);
    for (std::size_t i = 0; i < tape::kIntro.size(); ++i) {
        EXPECT_EQ(form->tape.history[i], tape::kIntro[i]) << i;
    }
    // New empties the entries of the old lines. Open does not do so for those beyond the file's
    // last line.
    EXPECT_EQ(form->tape.history[5], U"");
    EXPECT_EQ(form->tape.history[6], U"");
    // The labels count backwards: dey6 shows the oldest of the five lines and dey2 the newest.
    EXPECT_EQ(form->tape.dey6.caption, tape::kIntro[0]);
    EXPECT_EQ(form->tape.dey5.caption, tape::kIntro[1]);
    EXPECT_EQ(form->tape.dey4.caption, tape::kIntro[2]);
    EXPECT_EQ(form->tape.dey3.caption, tape::kIntro[3]);
    EXPECT_EQ(form->tape.dey2.caption, tape::kIntro[4]);
    EXPECT_EQ(form->dey.caption, U"");
    EXPECT_EQ(form->curExpr, U"");
    EXPECT_EQ(form->Text1.text, U"0 ");
    EXPECT_EQ(form->exactness, 10);
    for (auto* key : {&form->cmdMinus, &form->cmdDelen, &form->cmdPlus, &form->cmdProizv,
                      &form->cmdRSkobka, &form->CE, &form->Zifra[0]}) {
        EXPECT_FALSE(key->enabled); // "0" too: no number begins with it, as after "C"
    }
    EXPECT_TRUE(form->tochka.enabled);
    EXPECT_TRUE(form->Command4.enabled);
    // No bracket is open any more, as after "C".
    EXPECT_FALSE(form->inBracket);
    EXPECT_EQ(form->openBrackets, 0);
    // Kept as they were.
    EXPECT_EQ(form->pickedNumber, U"7");
    EXPECT_EQ(form->tape.VSl1.value(), 7);
    EXPECT_EQ(form->tape.sdey2.value(), 12);
}

TEST_F(TapeCommands, SaveAfterNewAndOneLineWritesSixLines) {
    form->mnuNew_clicked();
    appendLines({U"2+2=4"});
    const fs::path file = dir / "six.tbn";
    dialogs.choice = file;
    form->mnuSave_clicked();

    EXPECT_EQ(bytesOf(file), introBytes() + "2+2=4\r\n");
    const tape::DialogRequest& r = dialogs.requests.at(0);
    EXPECT_EQ(r.kind, tape::DialogRequest::Kind::Save);
    EXPECT_EQ(r.initialDir, controls::fromUtf8(dir.string()));
    EXPECT_EQ(r.filters, (std::vector<tape::DialogFilter>{{U"Tabulon tape (*.tbn)", U"*.tbn"}}));
    EXPECT_FALSE(r.title.has_value());
    EXPECT_EQ(r.defaultExt, Text(U"tbn"));            // a name without a suffix gets .tbn
    EXPECT_EQ(r.flags, 0x2);                          // and the dialog asks before replacing a file
    EXPECT_EQ(r.fileBuffer, Text(254, U' ') + U'\0'); // no starting name
}

// Five intro lines and four appended ones are saved as nine. Opened from entry 2 on, they give 2 +
// 9 = 11 entries, so the first two intro lines stand on the tape twice.
TEST_F(TapeCommands, SavedTapeOpensTwoEntriesLonger) {
    appendLines({U"2+2=4", U" spaced ", U"", U"3*3=9"});
    const std::vector<Text> saved = historyFrom(0, form->tape.historyCount);
    const fs::path file = dir / "t.tbn";
    dialogs.choice = file;
    form->mnuSave_clicked();

    // The unfinished line, the picked number and the slider are set between saving and opening, to
    // show that Open leaves them alone.
    form->curExpr = U"1+";
    form->curNumber = U"1";
    form->pickedNumber = U"8";
    form->tape.VSl1.setValue(7);
    open(file);

    EXPECT_EQ(form->tape.historyCount, static_cast<int>(saved.size()) + 2);
    EXPECT_EQ(historyFrom(2, static_cast<int>(saved.size())), saved);
    EXPECT_EQ(form->tape.history[0], tape::kIntro[0]);
    EXPECT_EQ(form->tape.history[1], tape::kIntro[1]);
    EXPECT_EQ(form->tape.dey2.caption, U"3*3=9"); // the last five lines show
    EXPECT_EQ(form->tape.dey3.caption, U"");
    EXPECT_EQ(form->tape.dey4.caption, U" spaced ");
    EXPECT_EQ(form->curExpr, U"1+");
    EXPECT_EQ(form->curNumber, U"1");
    EXPECT_EQ(form->pickedNumber, U"8");
    EXPECT_EQ(form->tape.VSl1.value(), 7);
    EXPECT_EQ(dialogs.requests.at(1).kind, tape::DialogRequest::Kind::Open);
}

TEST_F(TapeCommands, OpenedBytesComeBackUnchangedOnSave) {
    using namespace std::string_literals;
    // The s suffix keeps the whole literal; made from a plain pointer, the string would end at the
    // zero byte. That byte is written with three octal digits so that the 2 behind it stays a
    // character of its own. The bytes FF FE are not valid UTF-8 and still have to survive the way
    // through Text and back.
    const std::string bytes = "2+2=4\r\n\xC2\xB5m\r\n\xFF\xFE bad\r\n1\0002\r\n\r\n  \r\n"s;
    writeBytes(dir / "in.tbn", bytes);
    open(dir / "in.tbn");
    dialogs.choice = dir / "out.tbn";
    form->mnuSave_clicked();
    const std::string twoIntroLines =
        controls::toUtf8(tape::kIntro[0]) + "\r\n" + controls::toUtf8(tape::kIntro[1]) + "\r\n";
    // Open kept the first two intro lines in front of the file's lines, so the saved file begins
    // with them.
    EXPECT_EQ(bytesOf(dir / "out.tbn"), twoIntroLines + bytes);
}

TEST_F(TapeCommands, FullTapeSavesAllItsEntries) {
    writeBytes(dir / "full.tbn", numberedLines(999));
    open(dir / "full.tbn");
    // 999 lines behind the two kept entries fill the tape to its end.
    ASSERT_EQ(form->tape.historyCount, 1001);
    dialogs.choice = dir / "saved.tbn";
    form->mnuSave_clicked();
    const std::string saved = bytesOf(dir / "saved.tbn");
    std::size_t lines = 0;
    for (std::size_t at = saved.find("\r\n"); at != std::string::npos;
         at = saved.find("\r\n", at + 2)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1001u);
    EXPECT_TRUE(saved.ends_with("L998\r\nL999\r\n"));
}

struct OpenCase {
    const char* name;
    int lines;
    // The smaller of lines and 999, plus the two entries Open keeps: 1 line gives 3, while 999 and
    // 1005 lines both give 1001. When a file is too long its first 999 lines are taken, hence L999
    // as the last entry in both cases.
    int historyCount;
    const char32_t* lastEntry; // history(historyCount - 1)
};

// A row prints as its name, not as the bytes of the struct.
void PrintTo(const OpenCase& row, std::ostream* out) {
    *out << row.name;
}

// Uses WithParamInterface because TapeCommands already brings testing::Test; TestWithParam would
// bring it a second time.
class OpenSizes : public TapeCommands, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenSizes, FillsEntriesFromTwoUpToTheEnd) {
    const fs::path file = dir / "n.tbn";
    writeBytes(file, numberedLines(GetParam().lines));
    open(file);
    EXPECT_EQ(form->tape.historyCount, GetParam().historyCount);
    EXPECT_EQ(form->tape.history[static_cast<std::size_t>(GetParam().historyCount - 1)],
              GetParam().lastEntry);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenSizes,
                         testing::Values(OpenCase{"empty", 0, 2, tape::kIntro[1].data()},
                                         OpenCase{"one_line", 1, 3, U"L1"},
                                         OpenCase{"lines_999", 999, 1001, U"L999"},
                                         OpenCase{"lines_1005", 1005, 1001, U"L999"}),
                         [](const testing::TestParamInfo<OpenCase>& row) {
                             // GoogleTest takes only letters, digits and underscores in the name
                             // of a parameterised test, so the row names keep to these.
                             return std::string(row.param.name);
                         });

// Files that fill the tape to 1000 or 1001 entries, positions IzStek
// ignores: the labels still show the file's last lines, and each shows the
// entry it picks from.
TEST_F(TapeCommands, AFileFillingTheTapeShowsItsLastLines) {
    // With the two kept entries, 998 and 999 lines make 1000 and 1001 entries; 1001 and 1005 lines
    // are 2 and 6 too many.
    for (const int lines : {998, 999, 1001, 1005}) {
        messages.told.clear();
        form->mnuNew_clicked();
        // Gives the labels other lines before the file is opened, so captions that were not
        // renewed would be seen.
        appendLines({U"1+1=2", U"2+2=4"});
        const fs::path file = dir / "long.tbn";
        writeBytes(file, numberedLines(lines));
        open(file);
        const int last = std::min(lines, 999);
        EXPECT_EQ(form->tape.dey2.caption, U"L" + controls::fromUtf8(std::to_string(last)))
            << lines;
        for (int N = 2; N <= 6; ++N) {
            // shownEntry() names the entry behind a label. Comparing its text with the caption
            // makes sure that picking from a label takes the line the user sees there.
            const int entry = form->tape.shownEntry(N);
            ASSERT_GE(entry, 0);
            EXPECT_EQ(form->tape.label(N).caption,
                      form->tape.history[static_cast<std::size_t>(entry)])
                << lines << " lines, dey" << N;
        }
        // The lines left out are told: the next autosave writes the shorter tape.
        const std::vector<Text> told =
            lines <= 999 ? std::vector<Text>{}
                         : std::vector<Text>{
                               controls::fromUtf8("The file has " + std::to_string(lines) +
                                                  " lines; the tape takes 999: the last " +
                                                  std::to_string(lines - 999) + " were left out.")};
        EXPECT_EQ(messages.told, told) << lines;
    }
}

// What is no tape file is named as what it is; a file that cannot be read
// is told with the system's reason. The tape stays as it was.
TEST_F(TapeCommands, OpenTellsWhyAFileCouldNotBeRead) {
    appendLines({U"2+2=4"});
    const std::vector<Text> before = historyFrom(0, 10);
    // Opening a named pipe for reading normally waits for a writer, so a command that did not look
    // at the kind of file first could hang here.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir / "sock").string();
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // bind() is what creates the socket's file in the folder. Nothing needs to listen on it, as
    // only the kind of file matters.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    struct Row {
        fs::path file;
        std::string says;
    } rows[] = {
        {dir / "pipe", " is a named pipe, not a tape file."},
        {dir / "sock", " is a socket, not a tape file."},
        {dir, " is a folder, not a tape file."},
        {"/dev/null", " is a device, not a tape file."},
    };
    for (const Row& row : rows) {
        messages.told.clear();
        open(row.file);
        EXPECT_EQ(messages.told,
                  std::vector<Text>{controls::fromUtf8(row.file.string() + row.says)});
        EXPECT_EQ(historyFrom(0, 10), before) << row.file;
    }
    ::close(sock);
    if (::geteuid() != 0) { // root reads whatever the mode says
        writeBytes(dir / "locked.tbn", "1=1\r\n");
        // Without the read permission the kind of file is right but opening it fails, which leads
        // to the message with the system's reason.
        fs::permissions(dir / "locked.tbn", fs::perms::none);
        messages.told.clear();
        open(dir / "locked.tbn");
        EXPECT_EQ(messages.told,
                  std::vector<Text>{controls::fromUtf8((dir / "locked.tbn").string() +
                                                       " could not be read: Permission denied.")});
    }
}

// The tape had eight entries and has four after opening. Entries 4 to 7 keep their old texts, and
// only historyCount tells that they no longer belong to the tape.
TEST_F(TapeCommands, ShorterFileLeavesTheLongerTapesLaterEntries) {
    appendLines({U"1=1", U"2=2", U"3=3"}); // entries 5 to 7
    const fs::path file = dir / "short.tbn";
    writeBytes(file, "a\r\nb\r\n");
    open(file);
    EXPECT_EQ(form->tape.historyCount, 4);
    EXPECT_EQ(historyFrom(2, 6),
              (std::vector<Text>{U"a", U"b", tape::kIntro[4].data(), U"1=1", U"2=2", U"3=3"}));
    form->mnuPrint_clicked();
    ASSERT_EQ(printer.jobs.size(), 1u);
    // Entries 1 to historyCount: the first free entry comes last.
    EXPECT_EQ(printer.jobs[0],
              (std::vector<Text>{tape::kIntro[1].data(), U"a", U"b", tape::kIntro[4].data()}));
}

TEST_F(TapeCommands, OpenWithoutAFileChangesNothing) {
    appendLines({U"2+2=4"});
    const std::vector<Text> before = historyFrom(0, 10);
    // The empty path makes the fake dialog answer as cancelled. A chosen file that does not exist
    // is passed over just as quietly, without a message.
    for (const fs::path& choice : {fs::path(), dir / "missing.tbn"}) {
        open(choice);
        EXPECT_EQ(form->tape.historyCount, 6) << choice;
        EXPECT_EQ(historyFrom(0, 10), before) << choice;
    }
    EXPECT_TRUE(messages.told.empty());
}

TEST_F(TapeCommands, OnTopIsLiftedAroundEveryDialog) {
    topmost.tick = true;
    form->mnuSave_clicked(); // cancelled
    dialogs.choice = dir / "missing" / "t.tbn";
    form->mnuSave_clicked(); // the write fails
    form->mnuOpen_clicked(); // no such file
    dialogs.choice = dir / "ok.tbn";
    form->mnuSave_clicked();
    form->mnuOpen_clicked();
    // Five dialogs, each with false before it and true afterwards. The setting comes back after a
    // cancelled dialog, a failed write and a missing file as well as after success.
    EXPECT_EQ(topmost.calls,
              (std::vector<bool>{false, true, false, true, false, true, false, true, false, true}));

    // Without the tick the window's state is not touched at all, not even set to the same value
    // again.
    topmost.tick = false;
    topmost.calls.clear();
    form->mnuSave_clicked();
    form->mnuOpen_clicked();
    EXPECT_TRUE(topmost.calls.empty());
}

TEST_F(TapeCommands, FailedSaveKeepsTheEarlierFileAndTellsWhy) {
    const fs::path file = dir / "t.tbn";
    writeBytes(file, "earlier\r\n");
    fs::create_directory(dir / "folder.tbn");
    dialogs.choice = dir / "folder.tbn";
    form->mnuSave_clicked();
    EXPECT_TRUE(fs::is_directory(dir / "folder.tbn"));
    EXPECT_TRUE(fs::is_empty(dir / "folder.tbn"));
    EXPECT_EQ(bytesOf(file), "earlier\r\n");
    // Only t.tbn and folder.tbn remain, so the failed save left no further file behind in the
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    const Text name = controls::fromUtf8((dir / "folder.tbn").string());
    EXPECT_EQ(messages.told,
              std::vector<Text>{U"The tape could not be saved to " + name + U": Is a directory."});

    messages.told.clear();
    dialogs.choice = file;
    form->mnuSave_clicked();
    EXPECT_TRUE(messages.told.empty()) << "a save that worked tells nothing";
}

TEST_F(TapeCommands, OpenRefusesAFileTooLargeForATape) {
    appendLines({U"2+2=4"});
    const std::vector<Text> before = historyFrom(0, 10);
    const fs::path file = dir / "big.tbn";
    writeBytes(file, "L1\r\n");
    // Grows the file with zero bytes to one byte more than the limit. It begins with a proper
    // line, so its size is the reason for the refusal.
    fs::resize_file(file, tape::kMaxTapeBytes + 1);
    open(file);
    EXPECT_EQ(form->tape.historyCount, 6);
    EXPECT_EQ(historyFrom(0, 10), before);
    EXPECT_EQ(messages.told,
              std::vector<Text>{controls::fromUtf8(file.string()) + U" is too large for a tape."});
}

TEST_F(TapeCommands, AutosaveReplacesTheFileInTheDataFolder) {
    writeBytes(dir / "autosave.tbn", "old\r\nold\r\nold\r\nold\r\nold\r\nold\r\nold\r\n");
    appendLines({U"2+2=4"});
    EXPECT_TRUE(form->writeAutosave());
    // The whole content is compared, so a rest of the seven old lines behind the new six would be
    // noticed.
    EXPECT_EQ(bytesOf(dir / "autosave.tbn"), introBytes() + "2+2=4\r\n");
}

TEST_F(TapeCommands, AutosaveThatCannotBeWrittenReportsIt) {
    // A folder under the autosave's name cannot be replaced by a file, which makes the write fail
    // even where the data folder itself can be written.
    fs::create_directory(dir / "autosave.tbn");
    EXPECT_FALSE(form->writeAutosave());
    EXPECT_TRUE(fs::is_directory(dir / "autosave.tbn"));

    Form1 noFolder(withDataDir(dir / "missing"));
    EXPECT_FALSE(noFolder.writeAutosave());
    // No data folder was given at all, and this too has to end in false.
    Form1 unset;
    EXPECT_FALSE(unset.writeAutosave());
}

TEST_F(TapeCommands, ReopenedAutosaveIsTheTapeAsItWasWritten) {
    appendLines({U"1+1=2", U"2+2=4", U"3+3=6", U"4+4=8", U"5+5=10", U"6+6=12"});
    ASSERT_TRUE(form->writeAutosave());
    Form1 again(withDataDir(dir));
    // A leftover far behind the eleven entries of the file. The whole history is compared below,
    // so reopening must clear the entries after the last line it reads.
    again.tape.history[900] = U"left from before";
    // An empty string means success; otherwise the result says why the autosave was not taken.
    EXPECT_EQ(again.reopenAutosave(), "");
    EXPECT_EQ(again.tape.historyCount, form->tape.historyCount);
    EXPECT_TRUE(again.tape.history == form->tape.history);
    for (int N = 2; N <= 6; ++N) {
        EXPECT_EQ(again.tape.label(N).caption, form->tape.label(N).caption) << "dey" << N;
        EXPECT_EQ(again.tape.shownEntry(N), form->tape.shownEntry(N)) << "dey" << N;
    }
    EXPECT_FALSE(again.undoSteps.canUndo());

    // A full tape of 1001 entries comes back whole, its last line newest.
    writeBytes(dir / "autosave.tbn", numberedLines(1001));
    // Reopening puts the file's lines from entry 0 on, so all 1001 fit. Open would take only 999
    // of them.
    Form1 full(withDataDir(dir));
    EXPECT_EQ(full.reopenAutosave(), "");
    EXPECT_EQ(full.tape.historyCount, 1001);
    EXPECT_EQ(full.tape.dey2.caption, U"L1001");
}

TEST_F(TapeCommands, ReopenWithoutAFittingAutosaveLeavesTheIntroAndSaysWhy) {
    // The reasons are looked for as parts of the returned text. A folder under the file's name
    // counts as missing, and 1002 lines are one more than a tape holds.
    const struct {
        const char* name;
        std::function<void()> make;
        const char* why;
    } rows[] = {
        {"missing", [] {}, "is missing"},
        {"a folder", [this] { fs::create_directory(dir / "autosave.tbn"); }, "is missing"},
        {"more lines than a tape",
         [this] { writeBytes(dir / "autosave.tbn", numberedLines(1002)); },
         "more lines than a tape holds"},
        {"too large",
         [this] { writeBytes(dir / "autosave.tbn", std::string(tape::kMaxTapeBytes + 1, 'x')); },
         "too large"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears away what the row before made, be it a file or a folder; otherwise the folder
        // would stand in the way of the file written next.
        fs::remove_all(dir / "autosave.tbn");
        row.make();
        Form1 fresh(withDataDir(dir));
        const std::string why = fresh.reopenAutosave();
        EXPECT_NE(why.find(row.why), std::string::npos) << why;
        EXPECT_EQ(fresh.tape.historyCount, 5);
        EXPECT_EQ(fresh.tape.history[4], tape::kIntro[4]);
        EXPECT_EQ(fresh.tape.dey6.caption, tape::kCaptionDey6);
    }
}

TEST_F(TapeCommands, PrintHandsEntriesOneToHistoryCount) {
    appendLines({U"2+2=4"});
    form->mnuPrint_clicked();
    ASSERT_EQ(printer.jobs.size(), 1u);
    // Entry 0 is not printed. With historyCount at 6 the job holds entries 1 to 6: four intro
    // lines, the finished line and the empty entry after it.
    std::vector<Text> expected(tape::kIntro.begin() + 1, tape::kIntro.end());
    expected.push_back(U"2+2=4");
    expected.push_back(U""); // entry historyCount
    EXPECT_EQ(printer.jobs[0], expected);

    // A full tape has no entry at historyCount: printing ends at entry 1000.
    const fs::path file = dir / "full.tbn";
    writeBytes(file, numberedLines(999));
    open(file);
    ASSERT_EQ(form->tape.historyCount, 1001);
    form->mnuPrint_clicked();
    ASSERT_EQ(printer.jobs.size(), 2u);
    // Entries 1 to 1000 make 1000 lines. Entry 1001, where historyCount points, lies past the end
    // of the history and must not be read.
    EXPECT_EQ(printer.jobs[1].size(), 1000u);
    EXPECT_EQ(printer.jobs[1].back(), U"L999");

    Form1 noPrinter;
    noPrinter.mnuPrint_clicked(); // nothing to hand the lines to: nothing happens
}

struct PasteCase {
    const char* name;
    const char32_t* clip;
    const char32_t* exprBefore;
    const char32_t* exprAfter;
    const char32_t* number; // curNumber and Text1 after; nullptr: unchanged
};

// A row prints as its name, not as the bytes of the struct.
void PrintTo(const PasteCase& row, std::ostream* out) {
    *out << row.name;
}

class Paste : public TapeCommands, public testing::WithParamInterface<PasteCase> {};

TEST_P(Paste, TakesTheClipboardWhenItBeginsWithANumber) {
    const PasteCase& c = GetParam();
    form->curExpr = c.exprBefore;
    // A value that no row pastes, so a refused paste shows by the 9 still standing in both places.
    form->curNumber = U"9";
    form->Text1.text = U"9 ";
    clipboard.content = c.clip;
    form->mnuPaste_clicked();
    EXPECT_EQ(form->curExpr, c.exprAfter);
    EXPECT_EQ(form->curNumber, c.number ? c.number : U"9");
    EXPECT_EQ(form->Text1.text, c.number ? c.number : U"9 ");
    // The expression was set directly without being shown, so the caption stays empty unless the
    // paste itself shows the line.
    EXPECT_EQ(form->dey.caption, c.number ? c.exprAfter : U"");
}

// The old expression and the pasted line are both trimmed: " 5+ " and "  7 " give "5+7". A text
// whose value is zero counts as no number, so even a plain "0" is refused. In "12abc" the number
// only has to come first; the whole line is pasted.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, Paste,
    testing::Values(PasteCase{"number_with_text", U"12abc", U"5+", U"5+12abc", U"12abc"},
                    PasteCase{"spaces_trimmed", U"  7 ", U" 5+ ", U"5+7", U"7"},
                    PasteCase{"empty_expression", U"-2.5", U"", U"-2.5", U"-2.5"},
                    PasteCase{"no_number", U"abc", U"5+", U"5+", nullptr},
                    PasteCase{"zero", U"0", U"5+", U"5+", nullptr},
                    PasteCase{"empty", U"", U"5+", U"5+", nullptr},
                    PasteCase{"first_line_only", U"12\r\n34\n", U"5+", U"5+12", U"12"},
                    PasteCase{"number_on_second_line", U"\n34", U"5+", U"5+", nullptr}),
    [](const testing::TestParamInfo<PasteCase>& row) { return std::string(row.param.name); });

// The first line is pasted up to 4096 characters; a longer one is refused
// with a word, whatever follows it, and the line stays as it was.
TEST_F(TapeCommands, PasteTakesAFirstLineUpToTheLimit) {
    Text longest;
    // Two characters a turn reach the even limit of 4096 exactly, so this is the longest line that
    // is still taken.
    while (longest.size() < calc::line::kMaxTaken) {
        longest += U"1+"; // its value is 1: a number starts it
    }
    clipboard.content = longest + U"\n" + Text(100000, U'7');
    form->mnuPaste_clicked();
    EXPECT_EQ(form->curExpr, longest);
    EXPECT_TRUE(messages.told.empty());

    form->C_clicked();
    // One character over the limit. The short second line does not help, because only the first
    // line is measured.
    clipboard.content = longest + U"0\nshort";
    form->mnuPaste_clicked();
    EXPECT_EQ(form->curExpr, U"");
    EXPECT_EQ(messages.told, std::vector<Text>{U"The clipboard's text is longer than 4096 "
                                               U"characters: it was not pasted."});
}

// Brackets a paste brings count as typed ones; without any, the count stays.
TEST_F(TapeCommands, PastedBracketsAreCounted) {
    form->cmdLSkobka_clicked();
    clipboard.content = U"3)";
    form->mnuPaste_clicked();
    // The typed bracket made the count 1 and the pasted one closes it, so the key for closing is
    // off again.
    EXPECT_EQ(form->curExpr, U"(3)");
    EXPECT_EQ(form->openBrackets, 0);
    EXPECT_FALSE(form->inBracket);
    EXPECT_FALSE(form->cmdRSkobka.enabled);

    form->C_clicked();
    form->cmdLSkobka_clicked();
    clipboard.content = U"7";
    form->mnuPaste_clicked();
    // The paste without brackets neither closes nor resets the one typed before it.
    EXPECT_EQ(form->openBrackets, 1);
    EXPECT_TRUE(form->inBracket);
}

// A pasted line can hold thousands of open brackets; "=" and "= C" close
// them with the line shown once, not once per bracket (which took minutes).
// Each showing of a longer line moves its bar.
TEST_F(TapeCommands, ThousandsOfPastedBracketsCloseWithTheLineShownOnce) {
    const Text line = U"7+" + Text(3000, U'(') + U"7";
    std::uint32_t barMoves = 0;
    // This takes the place of the bar's handler, so it calls chan() itself besides counting the
    // moves.
    form->deyscroll.onChange = [this, &barMoves] {
        ++barMoves;
        form->chan();
    };
    for (const bool clear : {false, true}) {
        form->C_clicked();
        clipboard.content = line;
        form->mnuPaste_clicked();
        ASSERT_EQ(form->openBrackets, 3000);
        // Read after the paste, since showing the pasted line may move the bar too and is not part
        // of what is measured.
        const std::uint32_t before = barMoves;
        if (clear) {
            form->CO_clicked();
        } else {
            form->Command2_clicked();
        }
        EXPECT_LE(barMoves - before, 2u) << (clear ? "= C" : "=");
        // The tape gets the line with its 3000 closing brackets added, and 7 + 7 = 14. The plain
        // "=" leaves the count of open brackets at 3000; only "= C" sets it to 0.
        EXPECT_EQ(form->tape.history[static_cast<std::size_t>(form->tape.historyCount - 1)],
                  line + Text(3000, U')') + U"=14");
        EXPECT_EQ(form->openBrackets, clear ? 0 : 3000);
    }
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F under one suite name. The
// form has no clipboard and no dialogs here, so each command has to return with the expression and
// the tape unchanged.
TEST(TapeCommandsWithoutServices, DoNothing) {
    Form1 form;
    form.curExpr = U"5+";
    form.mnuPaste_clicked();
    form.mnuOpen_clicked();
    form.mnuSave_clicked();
    EXPECT_EQ(form.curExpr, U"5+");
    EXPECT_EQ(form.tape.historyCount, 5);
}

} // namespace
