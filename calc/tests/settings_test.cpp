/*
 * Checks how the interface settings travel to and from a store of text keys: which stored values
 * count, where reading stops early, and in what order the keys are written. readStoredSettings()
 * alters the settings it is handed only where the store decides them, and returns which of font,
 * top and colour had a known value. writeSettings() goes through its keys even after one fails and
 * reports the failure in its result. A store kept in a map serves both directions.
 */
#include "calc/interface_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using calc::InterfaceSettings;

// Missing keys read as empty text without being added, so values holds just what a test put there
// or a write stored. Tests can therefore compare the whole map.
class MapStore : public calc::SettingsStore {
  public:
    std::string read(const std::string& key) override {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
    bool write(const std::string& key, const std::string& value) override {
        // Noted before the refusal, so written lists the attempts, failed ones included, while
        // values holds only the successes.
        written.push_back(key);
        if (failing.count(key) != 0) {
            return false;
        }
        values[key] = value;
        return true;
    }
    std::map<std::string, std::string> values;
    std::set<std::string> failing;
    std::vector<std::string> written;
};

// The expected settings name only the fields that differ from the design state; the others keep
// the defaults of InterfaceSettings. The last field tells which of font, top and colour were
// recognised, not merely present.
struct ReadRow {
    const char* name;
    std::map<std::string, std::string> stored;
    InterfaceSettings expected;
    calc::StoredSettings read;
};

// An empty top or colour keeps autostart and autosave from being read, but reopentape and
// keyboardminus are read all the same. An unknown text such as "sideways" is not empty and does
// not stop the reading. Once the ticks are reached, a missing autosave counts as false although
// the design state has it on. Values are matched by case: "True" does not tick keyboardminus.
TEST(StoredSettings, AreReadInOrderUntilAnEmptyTopOrColour) {
    const InterfaceSettings design;
    const ReadRow rows[] = {
        {"NothingStoredKeepsTheDesignState", {}, design, {}},
        {"OnlyFontStopsAtTheMissingTop",
         {{"font", "direct"}, {"autosave", "false"}},
         {.italicFont = false},
         {.font = true}},
        {"TopAndColourWithoutAutosaveUntickSaveWithExit",
         {{"top", "onTop"}, {"color", "Gray"}},
         {.onTop = true, .colour = "Gray", .autosave = false},
         {.top = true, .colour = true}},
        {"UnknownValuesChangeNothingButTheTicksAreRead",
         {{"font", "Italic"}, {"top", "sideways"}, {"color", "Pink"}, {"autostart", "true"}},
         {.autostart = true, .autosave = false},
         {}},
        {"EmptyColourStopsBeforeTheTicks",
         {{"top", "notonTop"}, {"color", ""}, {"autosave", "false"}},
         design,
         {.top = true}},
        {"EveryKey",
         {{"font", "italic"},
          {"top", "notonTop"},
          {"color", "Stand"},
          {"autostart", "true"},
          {"autosave", "true"},
          {"reopentape", "true"},
          {"keyboardminus", "true"}},
         {.autostart = true, .reopenTape = true, .keyboardMinus = true},
         {.font = true, .top = true, .colour = true}},
        {"LaterKeysAreReadWithoutTopOrColour",
         {{"reopentape", "true"}, {"keyboardminus", "True"}},
         {.reopenTape = true},
         {}},
    };
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.name);
        MapStore store;
        store.values = row.stored;
        // Starts in the design state for each row, so a setting that reading leaves alone shows
        // its default.
        InterfaceSettings settings;
        const calc::StoredSettings read = calc::readStoredSettings(store, settings);
        EXPECT_EQ(settings.italicFont, row.expected.italicFont);
        EXPECT_EQ(settings.onTop, row.expected.onTop);
        EXPECT_EQ(settings.colour, row.expected.colour);
        EXPECT_EQ(settings.autostart, row.expected.autostart);
        EXPECT_EQ(settings.autosave, row.expected.autosave);
        EXPECT_EQ(settings.reopenTape, row.expected.reopenTape);
        EXPECT_EQ(settings.keyboardMinus, row.expected.keyboardMinus);
        EXPECT_EQ(read.font, row.read.font);
        EXPECT_EQ(read.top, row.read.top);
        EXPECT_EQ(read.colour, row.read.colour);
    }
}

TEST(WrittenSettings, AreTheKeysInTheShutdownsOrderAndReadBack) {
    MapStore store;
    const InterfaceSettings settings{.italicFont = false,
                                     .onTop = true,
                                     .colour = "Violet",
                                     .autostart = true,
                                     .keyboardMinus = true};
    EXPECT_TRUE(calc::writeSettings(store, settings));
    EXPECT_EQ(store.written, (std::vector<std::string>{"autosave", "autostart", "font", "top",
                                                       "color", "reopentape", "keyboardminus"}));
    // Settings that are off are stored too, as "false". Autosave needs its "true" written out,
    // since a missing key would read back as unticked.
    EXPECT_EQ(store.values, (std::map<std::string, std::string>{{"autosave", "true"},
                                                                {"autostart", "true"},
                                                                {"font", "direct"},
                                                                {"top", "onTop"},
                                                                {"color", "Violet"},
                                                                {"reopentape", "false"},
                                                                {"keyboardminus", "true"}}));
    // Begins with the defaults, so the font, top, colour, autostart and keyboardminus values below
    // can only come from the store.
    InterfaceSettings again;
    calc::readStoredSettings(store, again);
    EXPECT_FALSE(again.italicFont);
    EXPECT_TRUE(again.onTop);
    EXPECT_EQ(again.colour, "Violet");
    EXPECT_TRUE(again.autostart);
    EXPECT_TRUE(again.autosave);
    EXPECT_FALSE(again.reopenTape);
    EXPECT_TRUE(again.keyboardMinus);
}

TEST(WrittenSettings, AFailedKeyIsReportedAndTheOthersAreStillWritten) {
    MapStore store;
    store.failing = {"font"};
    EXPECT_FALSE(calc::writeSettings(store, InterfaceSettings{}));
    // Seven keys were tried and six stored: the refused font, third in the order, did not stop the
    // four after it.
    EXPECT_EQ(store.written.size(), 7u);
    EXPECT_EQ(store.values.size(), 6u);
}

} // namespace
