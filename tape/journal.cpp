/*
 * Encodes changes to the tape's entries and settings as journal payloads and plays them back into
 * a JournalState. Each payload is a one-letter kind followed by 32-bit numbers and length-prefixed
 * bytes. journalSnapshot frames a whole state through posix::appendRecord, and replayJournal reads
 * the frames back and feeds them in order to applyRecord. Order matters, since entries and drop
 * records name positions in the state that the earlier records left. A payload's layout lives both
 * in its writer and in applyRecord, so the two must change together.
 */
#include "tape/journal.h"

#include "posix/journal_file.h"
#include "tape/Tape.h"

#include <cstdint>

namespace tape {

namespace {

constexpr char kMark = 'J';
constexpr std::string_view kMarkText = "tabulon journal 1";
constexpr char kEntries = 'E';
constexpr char kDrop = 'D';
constexpr char kSetting = 'S';

// Lowest byte first, whatever the machine's byte order: 1000 (0x3E8) becomes E8 03 00 00. Bits
// above the low 32 are lost.
void putU32(std::string& out, std::size_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void putBytes(std::string& out, std::string_view bytes) {
    putU32(out, bytes.size());
    out += bytes;
}

// Reads the fields of a payload in order; any read past its end fails it.
class Reader {
  public:
    explicit Reader(std::string_view payload) : rest(payload) {}

    bool u32(std::size_t& value) {
        if (rest.size() < 4) {
            return false;
        }
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) {
            // The cast keeps bytes from 0x80 up from being sign-extended into the higher bits.
            v = (v << 8) | static_cast<unsigned char>(rest[static_cast<std::size_t>(i)]);
        }
        value = v;
        rest.remove_prefix(4);
        return true;
    }
    bool bytes(std::string_view& value) {
        std::size_t n = 0;
        // The length comes from the payload, so it is checked before the cut. The view handed out
        // points into the payload and must not outlive it.
        if (!u32(n) || n > rest.size()) {
            return false;
        }
        value = rest.substr(0, n);
        rest.remove_prefix(n);
        return true;
    }
    bool done() const { return rest.empty(); }

  private:
    std::string_view rest;
};

} // namespace

void JournalState::set(const std::string& key, const std::string& value) {
    for (auto& [k, v] : settings) {
        if (k == key) {
            v = value;
            return;
        }
    }
    settings.emplace_back(key, value);
}

const std::string* JournalState::setting(const std::string& key) const {
    for (const auto& [k, v] : settings) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

std::string entriesRecord(std::size_t from, std::span<const Text> entries) {
    std::string out(1, kEntries);
    putU32(out, from);
    putU32(out, entries.size());
    for (const Text& entry : entries) {
        putBytes(out, controls::toUtf8(entry));
    }
    return out;
}

std::string dropRecord(std::size_t at) {
    std::string out(1, kDrop);
    putU32(out, at);
    return out;
}

std::string settingRecord(const std::string& key, const std::string& value) {
    std::string out(1, kSetting);
    putBytes(out, key);
    putBytes(out, value);
    return out;
}

bool applyRecord(JournalState& state, std::string_view payload) {
    if (payload.empty()) {
        return false;
    }
    Reader in(payload.substr(1));
    switch (payload[0]) {
    case kEntries: {
        std::size_t from = 0;
        std::size_t count = 0;
        // With 8 entries, from 8 appends, from 5 replaces the tail and from 9 fails, as it would
        // leave a gap. Bounding from first also keeps the subtraction from wrapping.
        if (!in.u32(from) || !in.u32(count) || from > state.entries.size() ||
            count > static_cast<std::size_t>(kHistorySize) - from) {
            return false;
        }
        // Collected aside, so a record that breaks off midway leaves the state untouched.
        std::vector<Text> entries;
        entries.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::string_view bytes;
            if (!in.bytes(bytes)) {
                return false;
            }
            entries.push_back(controls::fromUtf8(bytes));
        }
        if (!in.done()) {
            return false;
        }
        state.entries.resize(from);
        std::move(entries.begin(), entries.end(), std::back_inserter(state.entries));
        return true;
    }
    case kDrop: {
        std::size_t at = 0;
        // Later entries move down by one. On a full tape, a drop at 5 and then an entries record
        // from 1000 give the same list as Tape::append.
        if (!in.u32(at) || !in.done() || at >= state.entries.size()) {
            return false;
        }
        state.entries.erase(state.entries.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }
    case kSetting: {
        std::string_view key;
        std::string_view value;
        if (!in.bytes(key) || !in.bytes(value) || !in.done() || key.empty()) {
            return false;
        }
        state.set(std::string(key), std::string(value));
        return true;
    }
    default:
        return false;
    }
}

std::string journalSnapshot(const JournalState& state) {
    std::string out;
    posix::appendRecord(out, std::string(1, kMark) + std::string(kMarkText));
    posix::appendRecord(out, entriesRecord(0, state.entries));
    for (const auto& [key, value] : state.settings) {
        posix::appendRecord(out, settingRecord(key, value));
    }
    return out;
}

std::optional<JournalState> replayJournal(std::string_view bytes) {
    const std::vector<std::string_view> records = posix::readRecords(bytes, kMaxJournalRecord);
    // Without the exact mark there is no state at all, which differs from the empty state of a
    // journal holding only the mark.
    if (records.empty() || records.front() != std::string(1, kMark) + std::string(kMarkText)) {
        return std::nullopt;
    }
    JournalState state;
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (!applyRecord(state, records[i])) {
            break; // written by nothing of ours: what follows is not trusted either
        }
    }
    return state;
}

} // namespace tape
