/*
 * Runs the journal writer against a real folder and replays the file it leaves, comparing that
 * with a state the test keeps up by hand. Changes go in through add, and flush makes the file
 * current before it is looked at. The later tests follow the end of a run: who saves the tape, the
 * window or the writer, after a signal, and whether the journal goes or stays. Their callbacks
 * report through promises, so the tests wait for an event and not for a fixed time.
 */
#include "tape/journal_writer.h"

#include "posix/signal_wake.h"
#include "tape/tests/file_bytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tape::JournalState;
using tape::JournalWriter;
using tape::Text;

// Five entries, so the first line a test adds has index 5.
JournalState startState() {
    JournalState s;
    s.entries = {U"_", U" ", U"about", U"about", U"_"};
    s.set("autosave", "true");
    s.set("color", "Stand");
    return s;
}

class JournalWriterTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = tape_test::makeTempDir("journal");
        ASSERT_FALSE(dir.empty());
        folderFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folderFd, 0);
    }
    void TearDown() override {
        ::close(folderFd);
        fs::remove_all(dir);
    }
    // Ending the process counts as a failure unless a test expects it and puts its own callback in
    // place.
    JournalWriter::Setup setup() const {
        JournalWriter::Setup s;
        s.folderFd = folderFd;
        s.name = "journal";
        s.endProcess = [] { ADD_FAILURE() << "the process was ended"; };
        return s;
    }
    // Gives no value both when the file is missing and when its content does not replay as a
    // journal.
    std::optional<JournalState> onDisk() const {
        if (!fs::exists(dir / "journal")) {
            return std::nullopt;
        }
        return tape::replayJournal(tape_test::bytesOf(dir / "journal"));
    }

    fs::path dir;
    int folderFd = -1;
};

TEST_F(JournalWriterTest, EveryChangeIsOnTheDiskAfterAFlush) {
    JournalWriter writer(setup(), startState());
    writer.flush();
    EXPECT_EQ(onDisk(), startState()) << "the start is the first snapshot";

    JournalState want = startState();
    for (int i = 0; i < 20; ++i) {
        const Text line = U"1+" + controls::fromUtf8(std::to_string(i));
        // The record is built before want grows, because its start index must be the count of
        // entries already there.
        writer.add({tape::entriesRecord(want.entries.size(), {&line, 1})});
        want.entries.push_back(line);
    }
    writer.add({tape::settingRecord("color", "Gray")});
    want.set("color", "Gray");
    writer.flush();
    EXPECT_EQ(onDisk(), want);
}

TEST_F(JournalWriterTest, AWriterStandingByMakesNoFileUntilTheFirstChange) {
    JournalWriter writer(setup(), startState(), false);
    writer.flush();
    EXPECT_EQ(onDisk(), std::nullopt);
    writer.add({tape::settingRecord("font", "direct")});
    writer.flush();
    JournalState want = startState();
    want.set("font", "direct");
    // The file starts with the whole state given at construction, not just the one change, or it
    // could not be replayed alone.
    EXPECT_EQ(onDisk(), want);
}

TEST_F(JournalWriterTest, TheEndOfTheWindowsSaveRemovesOrKeepsTheJournal) {
    {
        // The inner scope destroys this writer before the next one opens the same journal name.
        JournalWriter writer(setup(), startState());
        EXPECT_TRUE(writer.beginSave());
        writer.endSave(true);
        EXPECT_EQ(onDisk(), std::nullopt);
        writer.add({tape::dropRecord(0)});
        writer.flush();
        EXPECT_EQ(onDisk(), std::nullopt) << "nothing is written after the end";
    }
    JournalWriter writer(setup(), startState());
    const Text line = U"2*2=4";
    writer.add({tape::entriesRecord(5, {&line, 1})});
    // No flush comes between this and the check, so endSave itself must bring the pending record
    // to the disk.
    writer.endSave(false); // the autosave failed: the next start takes the journal
    JournalState want = startState();
    want.entries.push_back(line);
    EXPECT_EQ(onDisk(), want);
}

TEST_F(JournalWriterTest, CompactionKeepsTheFileWithinItsBound) {
    JournalWriter::Setup s = setup();
    s.compactFloor = 2048;
    JournalState want = startState();
    for (int i = 0; i < 10; ++i) {
        // These lines have 23 characters, as do the ones added in the loop. With one dropped for
        // each one added, a snapshot's size stays the same and one bound serves for the whole run.
        want.entries.push_back(U"0000000000+0000000000=0");
    }
    JournalWriter writer(s, want);
    writer.flush();
    const std::size_t snapshot = fs::file_size(dir / "journal");
    // The file may grow to twice the snapshot, or to the floor if that is larger, before it is
    // written anew.
    const std::size_t bound = std::max<std::size_t>(2048, 2 * snapshot);
    std::size_t largest = 0;
    std::size_t batch = 0;
    for (int i = 0; i < 300; ++i) {
        // A full tape's "=": the oldest finished line goes, the new one comes.
        const Text line = controls::fromUtf8(std::to_string(1000000000 + i) +
                                             "+1=" + std::to_string(1000000001 + i));
        // The drop applies first and shortens the tape by one, hence the start index of size minus
        // one: with 15 entries, 14 remain and the new line gets index 14.
        std::vector<std::string> records{tape::dropRecord(5),
                                         tape::entriesRecord(want.entries.size() - 1, {&line, 1})};
        // Counts 8 bytes of framing per record besides its payload. It must be taken before the
        // records are moved away.
        batch = 8 * records.size() + records[0].size() + records[1].size();
        writer.add(std::move(records));
        want.entries.erase(want.entries.begin() + 5);
        want.entries.push_back(line);
        writer.flush();
        // Measured after each flush, since a file that grew too far and was then compacted would
        // look fine at the end.
        largest = std::max<std::size_t>(largest, fs::file_size(dir / "journal"));
    }
    // One batch of slack, as the file may pass the bound by the batch that makes compaction due.
    EXPECT_LE(largest, bound + batch);
    // Guards the other side: a writer that made a snapshot for every change would also stay under
    // the bound.
    EXPECT_GT(largest, bound / 2) << "the file grew between snapshots";
    EXPECT_EQ(onDisk(), want);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "no temporary file stays";
}

// The process's signal handler, as the window installs it.
void routeUser2() {
    // The static makes the routing happen once per process, although more than one test asks for
    // it.
    static const bool routed = posix::routeSignalsToPipe({SIGUSR2});
    ASSERT_TRUE(routed);
}

TEST_F(JournalWriterTest, AWindowThatDoesNotSaveAfterAnEndSignalIsSavedFor) {
    routeUser2();
    // Both promises are declared before the writer and so outlive it, which matters because its
    // callbacks hold references to them. A second set_value would throw, so each callback may run
    // only once.
    std::promise<JournalState> saved;
    std::promise<void> ended;
    JournalWriter::Setup s = setup();
    s.answerWithin = std::chrono::milliseconds(20);
    s.saveForWindow = [&saved](const JournalState& state) {
        saved.set_value(state);
        return true;
    };
    s.endProcess = [&ended] { ended.set_value(); };
    JournalWriter writer(s, startState());
    const Text line = U"7*6=42";
    // Not flushed before the signal: the state handed to the save must already include records
    // that were only just added.
    writer.add({tape::entriesRecord(5, {&line, 1}), tape::settingRecord("top", "onTop")});
    ::raise(SIGUSR2);

    std::future<JournalState> state = saved.get_future();
    // The long wait is only a ceiling that turns a lost signal into a failure instead of a hang.
    // The writer itself waits 20 ms for the window.
    ASSERT_EQ(state.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    JournalState want = startState();
    want.entries.push_back(line);
    want.set("top", "onTop");
    EXPECT_EQ(state.get(), want);
    ASSERT_EQ(ended.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(onDisk(), std::nullopt) << "the journal goes once the files are saved";
    EXPECT_FALSE(writer.beginSave()) << "a window that wakes late writes nothing";
}

TEST_F(JournalWriterTest, AWindowThatSavesByItselfIsNotSavedFor) {
    routeUser2();
    // Atomic because the callback need not run on the test's thread.
    std::atomic<int> saves{0};
    std::promise<void> ended;
    JournalWriter::Setup s = setup();
    // With no time to answer, the deadline is over as soon as the signal is seen. Only the save
    // begun before it keeps the writer from saving too.
    s.answerWithin = std::chrono::milliseconds(0);
    s.saveForWindow = [&saves](const JournalState&) {
        ++saves;
        return true;
    };
    s.endProcess = [&ended] { ended.set_value(); };
    JournalWriter writer(s, startState());
    // Must come before the signal. In the other order the writer could claim the save first and
    // this would return false.
    ASSERT_TRUE(writer.beginSave());
    ::raise(SIGUSR2);
    writer.endSave(true);
    // The window saved, but the process still runs past the deadline (a
    // display that holds the window's thread in its teardown): it is ended.
    ASSERT_EQ(ended.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(saves.load(), 0);
    EXPECT_EQ(onDisk(), std::nullopt);
}

} // namespace
