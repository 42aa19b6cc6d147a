// The recovery journal's content: the tape's entries in use and the stored
// values of the settings, changed by small records (entries from an index
// on, one entry dropped, one setting) and written whole as a snapshot. The
// records and the snapshot are payloads of posix/journal_file.h's framing.
#pragma once

#include "controls/text.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tape {

using controls::Text;

struct JournalState {
    std::vector<Text> entries; // history(0) to history(historyCount - 1)
    // The settings file's keys and values, in the order first set.
    std::vector<std::pair<std::string, std::string>> settings;

    void set(const std::string& key, const std::string& value);
    const std::string* setting(const std::string& key) const;
    bool operator==(const JournalState&) const = default;
};

// Entries from index from on become entries, and the tape ends after them.
std::string entriesRecord(std::size_t from, std::span<const Text> entries);
// The entry at index at goes, the later ones move up (a full tape's "=").
std::string dropRecord(std::size_t at);
std::string settingRecord(const std::string& key, const std::string& value);

// False for a payload that is not a record or would not fit the tape; the
// state is then unchanged.
bool applyRecord(JournalState& state, std::string_view payload);

// The whole file for state: its first record marks the journal, then the
// entries and the settings.
std::string journalSnapshot(const JournalState& state);

// Records in a file's bytes, after its first record, are at most this long.
inline constexpr std::size_t kMaxJournalRecord = 64 * 1024 * 1024;

// The state that a journal file's bytes hold: its first record and then
// every intact record in order, up to a torn or damaged one. nullopt when
// the bytes do not begin as a journal.
std::optional<JournalState> replayJournal(std::string_view bytes);

} // namespace tape
