// The tape's entries as undo keeps them: a copy of the entries as the last
// user action left them, and for each step only what it changed. A step
// that appends keeps one entry, the append to a full tape (which drops the
// oldest finished line) keeps the dropped one, and only a step that
// replaces the tape (New, Open) keeps the entries it replaced.
#pragma once

#include "controls/text.h"
#include "tape/Tape.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

using History = std::array<controls::Text, tape::kHistorySize>;

// Texts one after another in a byte string, each character as a base-128
// varint: one byte for ASCII, and any char32_t value comes back as it was.
class PackedTexts {
  public:
    void push(std::u32string_view text);
    controls::Text at(std::size_t i) const;
    std::size_t size() const { return ends_.size(); }
    std::size_t heapBytes() const {
        return bytes_.capacity() + ends_.capacity() * sizeof(std::uint32_t);
    }
    void shrink();

  private:
    std::string bytes_;
    std::vector<std::uint32_t> ends_;
};

// What one step changed of the entries. Undo and redo each swap the step's
// texts with the tape's, so the step always holds the side that is not on
// the tape.
class TapeChange {
  public:
    bool empty() const { return kind == Kind::None; }
    void undo(History& entries) { apply(entries, true); }
    void redo(History& entries) { apply(entries, false); }
    std::size_t heapBytes() const {
        return texts.heapBytes() + indices.capacity() * sizeof(std::uint16_t);
    }

  private:
    friend class TapeShadow;
    enum class Kind { None, Entries, Shift };
    void apply(History& entries, bool back);

    Kind kind = Kind::None;
    std::vector<std::uint16_t> indices; // Entries: the entries changed
    // Entries: their texts on the other side; Shift: the one entry not on
    // the tape (the dropped oldest line while done, the newest while undone).
    PackedTexts texts;
};

// The entries as the last user action left them; made at the first action,
// so that the start pays nothing for it.
class TapeShadow {
  public:
    bool valid() const { return shadow_ != nullptr; }
    void reset(const History& entries);
    // What changed in entries since; the shadow then holds them as they are.
    [[gnu::cold]] TapeChange take(const History& entries);
    // The tape after an undo (back) or redo of change.
    [[gnu::cold]] void follow(const History& entries, const TapeChange& change, bool back);

  private:
    std::unique_ptr<History> shadow_;
};

} // namespace calc
