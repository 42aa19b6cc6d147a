/*
 * Checks that the records a JournalChanges draws from a form carry a journal's state along with
 * it, and that such a state can be turned back into a session. The tests of a change build the
 * JournalChanges first, then alter the form through keys, menu commands or fields, and feed what
 * since() returns to tape::applyRecord. The replayed state is compared with journalStateOf(), a
 * full picture of the same form, so the step-by-step way and the direct one have to agree.
 */
#include "calc/journal_changes.h"
#include "calc/tests/tapecmds_fakes.h"
#include "tape/tests/file_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using calc::Form1;
using controls::Text;
using namespace tapecmds_test;
namespace fs = std::filesystem;

// Types a line and "= C".
void finishLine(Form1& form, std::u32string_view keys) {
    for (const char32_t c : keys) {
        ASSERT_TRUE(form.KeyPress(c));
    }
    // The space is the key for "= C": the line goes to the tape with its result and the next call
    // starts an empty one. A failed ASSERT_TRUE leaves only this helper, and the calling test goes
    // on.
    ASSERT_TRUE(form.KeyPress(U' '));
}

class JournalChangesTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = tape_test::makeTempDir("journal-changes");
        ASSERT_FALSE(dir.empty());
        form = std::make_unique<Form1>(
            calc::Services{nullptr, nullptr, nullptr, &dialogs, nullptr, nullptr, dir, &messages});
    }
    void TearDown() override { fs::remove_all(dir); }

    FakeDialogs dialogs;
    FakeMessages messages;
    fs::path dir;
    // Declared after the fakes, so it is destroyed before the dialogs and messages its services
    // point to.
    std::unique_ptr<Form1> form;
};

// Whatever changes the form, the records bring the journal's state along:
// replayed on the state before, they give the form's state after.
TEST_F(JournalChangesTest, TheRecordsOfAChangeGiveTheFormsStateAgain) {
    struct Row {
        const char* name;
        // Runs before the JournalChanges is built, so its effects belong to the starting state and
        // must not show up in the records. An empty function means a fresh form will do.
        std::function<void(Form1&)> before;
        std::function<void(Form1&)> change;
        std::size_t maxRecordBytes; // one small record for one line, not the tape
    };
    const Row rows[] = {
        {"= appends", {}, [](Form1& f) { finishLine(f, U"2+3"); }, 64},
        {"Enter keeps the line and appends",
         {},
         [](Form1& f) {
             for (const char32_t c : std::u32string_view(U"4*5")) {
                 ASSERT_TRUE(f.KeyPress(c));
             }
             f.Command7_clicked();
         },
         64},
        {"New takes the finished lines away", [](Form1& f) { finishLine(f, U"1+1"); },
         [](Form1& f) { f.mnuNew_clicked(); }, 64},
        {"a full tape's = drops the oldest line",
         [](Form1& f) {
             // With lines of 32 characters on a full tape, a record that repeated the tape would
             // go far beyond the 64 bytes allowed.
             while (f.tape.historyCount < tape::kHistorySize) {
                 f.tape.append(U"1234567890+1234567890=2469135780");
             }
         },
         [](Form1& f) { finishLine(f, U"9*9"); }, 64},
        {"a setting", {}, [](Form1& f) { f.settings.colour = "Violet"; }, 64},
        {"a tick and the font",
         {},
         [](Form1& f) {
             f.settings.autosave = false;
             f.settings.italicFont = false;
         },
         64},
    };
    for (const Row& row : rows) {
        Form1 f(calc::Services{});
        if (row.before) {
            row.before(f);
        }
        calc::JournalChanges changes(f);
        // A copy taken before since() is called, because since() moves the state inside changes
        // forward to the form's present one.
        tape::JournalState state = changes.state();
        row.change(f);
        const std::vector<std::string> records = changes.since(f);
        EXPECT_FALSE(records.empty()) << row.name;
        for (const std::string& r : records) {
            EXPECT_TRUE(tape::applyRecord(state, r)) << row.name;
            EXPECT_LE(r.size(), row.maxRecordBytes) << row.name;
        }
        EXPECT_EQ(state, calc::journalStateOf(f)) << row.name;
        EXPECT_EQ(changes.state(), state) << row.name;
        EXPECT_TRUE(changes.since(f).empty()) << row.name << ": nothing changed since";
    }
}

TEST_F(JournalChangesTest, OpenRecordsTheFilesLinesFromTheThirdEntryOn) {
    finishLine(*form, U"1+1");
    finishLine(*form, U"2+2");
    calc::JournalChanges changes(*form);
    tape::JournalState state = changes.state();
    dialogs.choice = dir / "short.tbn";
    tape_test::writeBytes(dialogs.choice, "a\r\nb\r\n");
    form->mnuOpen_clicked();
    for (const std::string& r : changes.since(*form)) {
        ASSERT_TRUE(tape::applyRecord(state, r));
    }
    // Five intro lines and two finished ones made seven entries. The two-line file leaves four, so
    // the records have to shorten the tape as well as replace lines.
    ASSERT_EQ(state.entries.size(), 4U);
    EXPECT_EQ(state.entries[2], U"a");
    EXPECT_EQ(state.entries[3], U"b");
    EXPECT_EQ(state, calc::journalStateOf(*form));
}

TEST_F(JournalChangesTest, ALookWithoutAChangeGivesNothing) {
    calc::JournalChanges changes(*form);
    EXPECT_TRUE(changes.since(*form).empty());
    ASSERT_TRUE(form->KeyPress(U'7')); // the current line is no tape line
    form->dey_MouseMove(100);
    EXPECT_TRUE(changes.since(*form).empty());
}

// A key that was never stored reads as empty text; operator[] also enters it in the map, so values
// can gain empty entries by reading.
class MapStore : public calc::SettingsStore {
  public:
    std::string read(const std::string& key) override { return values[key]; }
    bool write(const std::string& key, const std::string& value) override {
        values[key] = value;
        return true;
    }
    std::map<std::string, std::string> values;
};

TEST_F(JournalChangesTest, ARestoredSessionIsTheJournalsTapeAndSettings) {
    Form1 crashed(calc::Services{});
    finishLine(crashed, U"6*7");
    finishLine(crashed, U"1/4");
    crashed.settings.colour = "Green";
    crashed.settings.autosave = false;
    const tape::JournalState state = calc::journalStateOf(crashed);

    MapStore stored;
    stored.values["color"] = "Gray";
    stored.values["other"] = "kept";
    calc::restoreSession(*form, stored, state);
    // Five intro lines and the two finished ones, which therefore stand at entries 5 and 6.
    EXPECT_EQ(form->tape.historyCount, 7);
    EXPECT_EQ(form->tape.history[5], crashed.tape.history[5]);
    EXPECT_EQ(form->tape.history[6], U"1/4=0.25");
    EXPECT_TRUE(form->tape.history[7].empty());
    EXPECT_EQ(form->tape.dey2.caption, U"1/4=0.25") << "the view shows the newest lines";
    EXPECT_EQ(stored.values["color"], "Green");
    EXPECT_EQ(stored.values["autosave"], "false");
    EXPECT_EQ(stored.values["other"], "kept");
    // Read back as the window's activation reads them.
    calc::readStoredSettings(stored, form->settings);
    // The state holds settings as well as lines, so the comparison comes after they were read back
    // from the store.
    EXPECT_EQ(calc::journalStateOf(*form), state);
}

} // namespace
