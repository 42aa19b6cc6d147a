/*
 * Compares the form with what the journal last recorded and produces the records that bridge the
 * two, and puts a recorded session back. Settings pass through writeSettings into a recorder, so
 * the journal holds the same keys and words as the settings file. JournalChanges updates its own
 * copy along with the records it returns.
 */
#include "calc/journal_changes.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace calc {

namespace {

// Collects the keys as writeSettings gives them.
class SettingsRecorder : public SettingsStore {
  public:
    // Keeps a reference, so the state must outlive the recorder.
    explicit SettingsRecorder(tape::JournalState& into) : state(into) {}
    std::string read(const std::string& key) override {
        const std::string* value = state.setting(key);
        return value != nullptr ? *value : std::string();
    }
    bool write(const std::string& key, const std::string& value) override {
        state.set(key, value);
        return true;
    }

  private:
    tape::JournalState& state;
};

// A view into the form's tape, not a copy: it must not be used after the tape changes. The clamp
// keeps the count within the history's slots.
std::span<const Text> entriesOf(const Form1& form) {
    const auto count = static_cast<std::size_t>(
        std::clamp<int>(form.tape.historyCount, 0, static_cast<int>(form.tape.history.size())));
    return {form.tape.history.data(), count};
}

} // namespace

tape::JournalState journalStateOf(const Form1& form) {
    tape::JournalState state;
    const std::span<const Text> entries = entriesOf(form);
    state.entries.assign(entries.begin(), entries.end());
    SettingsRecorder recorder(state);
    static_cast<void>(writeSettings(recorder, form.settings));
    return state;
}

JournalChanges::JournalChanges(const Form1& form)
    : recorded(journalStateOf(form)), settings(form.settings) {}

// The changes count as recorded once this returns, so the caller must write every record, in
// order; a later call does not repeat them.
std::vector<std::string> JournalChanges::since(const Form1& form) {
    std::vector<std::string> records;
    const std::span<const Text> now = entriesOf(form);
    std::vector<Text>& was = recorded.entries;
    const std::size_t common = std::min(now.size(), was.size());
    // The index of the first entry that differs, or the shorter length when one list begins with
    // the other.
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(common), was.begin())
            .first -
        now.begin());
    if (same < now.size() || same < was.size()) {
        // A full tape's "=": one entry gone at same, the rest moved up by one
        // and the new line last.
        const bool dropped =
            now.size() == was.size() && same + 1 < now.size() &&
            std::equal(now.begin() + static_cast<std::ptrdiff_t>(same), now.end() - 1,
                       was.begin() + static_cast<std::ptrdiff_t>(same) + 1);
        // From a, b, c to a, c, d: same is 1 and c has moved up, so the records are a drop at 1
        // and d at index 2. The test same + 1 < now.size() excludes a change in the last entry
        // alone, where the compared range would be empty and match.
        if (dropped) {
            records.push_back(tape::dropRecord(same));
            records.push_back(tape::entriesRecord(now.size() - 1, now.last(1)));
            was.erase(was.begin() + static_cast<std::ptrdiff_t>(same));
            was.push_back(now.back());
        } else {
            // Everything from the first difference on is replaced. For a shortened tape the list
            // of new entries is empty, and was is cut to the same length.
            records.push_back(tape::entriesRecord(same, now.subspan(same)));
            was.resize(same);
            was.insert(was.end(), now.begin() + static_cast<std::ptrdiff_t>(same), now.end());
        }
    }
    if (settings != form.settings) {
        settings = form.settings;
        tape::JournalState fresh;
        SettingsRecorder recorder(fresh);
        static_cast<void>(writeSettings(recorder, settings));
        // Only the keys whose stored text differs give a record, so one changed switch does not
        // write all the settings again.
        for (const auto& [key, value] : fresh.settings) {
            const std::string* old = recorded.setting(key);
            if (old == nullptr || *old != value) {
                records.push_back(tape::settingRecord(key, value));
                recorded.set(key, value);
            }
        }
    }
    return records;
}

void restoreSession(Form1& form, SettingsStore& store, const tape::JournalState& state) {
    tape::Tape& tape = form.tape;
    // Entries beyond the tape's slots are left out, and slots beyond the entries are emptied, so
    // nothing of the previous tape remains.
    const std::size_t count = std::min(state.entries.size(), tape.history.size());
    for (std::size_t i = 0; i < tape.history.size(); ++i) {
        tape.history[i] = i < count ? state.entries[i] : Text();
    }
    tape.historyCount = static_cast<std::int16_t>(count);
    tape.showNewest();
    for (const auto& [key, value] : state.settings) {
        static_cast<void>(store.write(key, value));
    }
}

} // namespace calc
