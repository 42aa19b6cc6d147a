/*
 * Checks the journal's record format in memory, without a file. Records built by the tape
 * functions are applied to a JournalState one at a time, or framed into a byte string and replayed
 * from a snapshot on. Together the tests hold that a record applies entirely or not at all, and
 * that replay keeps what came before the first record it cannot use.
 */
#include "tape/journal.h"

#include "posix/journal_file.h"
#include "tape/Tape.h"

#include <gtest/gtest.h>

namespace {

using tape::JournalState;
using tape::Text;

// Each line is a pointer and so ends at its first NUL. Text containing one has to be built with a
// length instead.
std::vector<Text> texts(std::initializer_list<const char32_t*> lines) {
    return {lines.begin(), lines.end()};
}

// Frames records as they follow a snapshot in a journal. The result has no snapshot of its own, so
// it cannot be replayed alone.
std::string framed(const std::vector<std::string>& records) {
    std::string out;
    for (const std::string& r : records) {
        posix::appendRecord(out, r);
    }
    return out;
}

TEST(JournalState, RecordsApplyInOrder) {
    JournalState s;
    const std::vector<Text> five = texts({U"a", U"b", U"c", U"d", U"e"});
    ASSERT_TRUE(tape::applyRecord(s, tape::entriesRecord(0, five)));
    // An entries record replaces everything from its start index on. With five entries present,
    // index 5 is the end, so this one simply appends.
    ASSERT_TRUE(tape::applyRecord(s, tape::entriesRecord(5, texts({U"1+1=2"}))));
    EXPECT_EQ(s.entries, texts({U"a", U"b", U"c", U"d", U"e", U"1+1=2"}));
    // Open: entries from 2 on replaced, the tape shorter than before.
    ASSERT_TRUE(tape::applyRecord(s, tape::entriesRecord(2, texts({U"x"}))));
    EXPECT_EQ(s.entries, texts({U"a", U"b", U"x"}));
    // The index counts from 0: dropping 1 from a, b, x leaves a, x.
    ASSERT_TRUE(tape::applyRecord(s, tape::dropRecord(1)));
    EXPECT_EQ(s.entries, texts({U"a", U"x"}));
    ASSERT_TRUE(tape::applyRecord(s, tape::settingRecord("autosave", "true")));
    ASSERT_TRUE(tape::applyRecord(s, tape::settingRecord("font", "direct")));
    ASSERT_TRUE(tape::applyRecord(s, tape::settingRecord("autosave", "false")));
    // Setting a key again changes its value in place, so autosave stays ahead of font.
    EXPECT_EQ(s.settings, (std::vector<std::pair<std::string, std::string>>{{"autosave", "false"},
                                                                            {"font", "direct"}}));
}

TEST(JournalState, RecordsThatDoNotFitChangeNothing) {
    JournalState s;
    s.entries = texts({U"a", U"b"});
    const JournalState before = s;
    // A full tape's worth of entries, which is one too many when they start at index 1.
    const std::vector<Text> many(static_cast<std::size_t>(tape::kHistorySize), U"l");
    const std::string append = tape::entriesRecord(2, texts({U"c"}));
    struct Row {
        const char* name;
        std::string payload;
    };
    // The state holds two entries, so an entries record may start at 2 at most, while a drop must
    // name 0 or 1. The record that fits, used as the base of the cut and lengthened rows, shows
    // that its length must match exactly.
    const Row rows[] = {
        {"empty", ""},
        {"unknown kind", "Zxxxx"},
        {"entries after the end", tape::entriesRecord(3, texts({U"c"}))},
        {"more than the tape holds", tape::entriesRecord(1, many)},
        {"cut short", append.substr(0, append.size() - 1)},
        {"bytes after the record", append + "x"},
        {"drop past the end", tape::dropRecord(2)},
        {"setting without a key", tape::settingRecord("", "v")},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(tape::applyRecord(s, row.payload)) << row.name;
        // Comparing the whole state catches a record that was refused only after part of it had
        // been applied.
        EXPECT_EQ(s, before) << row.name;
    }
}

TEST(JournalState, ASnapshotGivesTheStateBackWithAnyText) {
    JournalState s;
    s.entries = texts({U"", U"  spaces  ", U"µ°'\"", U"1/3=0.3333333333"});
    s.entries.push_back(controls::fromUtf8("\xff\xfe bytes of no character"));
    // The length of 6 carries the text past its NUL.
    s.entries.push_back(Text(U"nul\0in", 6));
    s.set("color", "Yellow");
    s.set("top", "onTop");
    EXPECT_EQ(tape::replayJournal(tape::journalSnapshot(s)), s);
    // An empty state must come back as a state, not as the missing value that stands for an
    // unreadable journal.
    EXPECT_EQ(tape::replayJournal(tape::journalSnapshot(JournalState{})), JournalState{});
}

TEST(JournalState, ReplayEndsAtATornOrForeignTail) {
    JournalState s;
    s.entries = texts({U"a", U"b"});
    const std::string snapshot = tape::journalSnapshot(s);
    const std::string more = framed({tape::entriesRecord(2, texts({U"c"})), tape::dropRecord(0)});
    JournalState after = s;
    // From a, b the first record appends c and the second drops a.
    after.entries = texts({U"b", U"c"});
    EXPECT_EQ(tape::replayJournal(snapshot + more), after);
    // Power lost in the middle of the last record.
    JournalState torn = s;
    torn.entries = texts({U"a", U"b", U"c"});
    // Without its last two bytes the drop is incomplete, while the append before it still counts.
    EXPECT_EQ(tape::replayJournal(snapshot + more.substr(0, more.size() - 2)), torn);
    // A framed record that is no record of ours ends the replay too.
    EXPECT_EQ(tape::replayJournal(snapshot + framed({"Zjunk"}) + more), s);
    // Not a journal at all.
    EXPECT_EQ(tape::replayJournal(""), std::nullopt);
    EXPECT_EQ(tape::replayJournal("_______________________\r\n"), std::nullopt);
    // These are properly framed records, but without a snapshot in front there is no state for
    // them to change.
    EXPECT_EQ(tape::replayJournal(more), std::nullopt);
}

} // namespace
