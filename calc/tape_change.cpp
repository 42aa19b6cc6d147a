#include "calc/tape_change.h"

#include "tape/intro.h"

#include <algorithm>

namespace calc {

namespace {

// The first entry an append to a full tape moves: the intro block stays.
constexpr auto kFirstMoved = static_cast<std::size_t>(tape::kIntroLines);
constexpr auto kLast = static_cast<std::size_t>(tape::kHistorySize - 1);

// The append to a full tape: entries after the intro block one older, the
// oldest finished line gone and the newest at the end.
bool isShift(const History& before, const History& after) {
    for (std::size_t i = kFirstMoved; i < kLast; ++i) {
        if (after[i] != before[i + 1]) {
            return false;
        }
    }
    return true;
}

// back: the oldest line in again at the front, the newest out; else the
// reverse. Gives the entry that went out.
controls::Text rotate(History& entries, bool back, controls::Text in) {
    const auto first = entries.begin() + kFirstMoved;
    controls::Text out;
    if (back) {
        out = std::move(entries[kLast]);
        std::move_backward(first, entries.end() - 1, entries.end());
        *first = std::move(in);
    } else {
        out = std::move(*first);
        std::move(first + 1, entries.end(), first);
        entries[kLast] = std::move(in);
    }
    return out;
}

} // namespace

void PackedTexts::push(std::u32string_view text) {
    for (const char32_t c : text) {
        std::uint32_t v = c;
        while (v >= 0x80) {
            bytes_ += static_cast<char>(0x80 | (v & 0x7F));
            v >>= 7;
        }
        bytes_ += static_cast<char>(v);
    }
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

controls::Text PackedTexts::at(std::size_t i) const {
    std::size_t at = i == 0 ? 0 : ends_[i - 1];
    const std::size_t end = ends_[i];
    controls::Text text;
    while (at < end) {
        std::uint32_t v = 0;
        int shift = 0;
        std::uint8_t b = 0;
        do {
            b = static_cast<std::uint8_t>(bytes_[at++]);
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            shift += 7;
        } while ((b & 0x80) != 0);
        text += static_cast<char32_t>(v);
    }
    return text;
}

void PackedTexts::shrink() {
    bytes_.shrink_to_fit();
    ends_.shrink_to_fit();
}

void TapeChange::apply(History& entries, bool back) {
    PackedTexts other;
    if (kind == Kind::Shift) {
        other.push(rotate(entries, back, texts.at(0)));
    } else if (kind == Kind::Entries) {
        for (std::size_t k = 0; k < indices.size(); ++k) {
            controls::Text& entry = entries[indices[k]];
            other.push(entry);
            entry = texts.at(k);
        }
    }
    other.shrink();
    texts = std::move(other);
}

void TapeShadow::reset(const History& entries) {
    shadow_ = std::make_unique<History>(entries);
}

TapeChange TapeShadow::take(const History& entries) {
    History& shadow = *shadow_;
    TapeChange change;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] != shadow[i]) {
            change.indices.push_back(static_cast<std::uint16_t>(i));
        }
    }
    if (change.indices.empty()) {
        return change;
    }
    // A shift leaves the intro block as it was; the entries after it then
    // tell it (a short tape's empty entries match their neighbours too).
    if (change.indices.size() > 2 && change.indices.front() >= kFirstMoved &&
        isShift(shadow, entries)) {
        change.kind = TapeChange::Kind::Shift;
        change.indices = {};
        change.texts.push(shadow[kFirstMoved]);
        rotate(shadow, false, entries[kLast]);
    } else {
        change.kind = TapeChange::Kind::Entries;
        change.indices.shrink_to_fit();
        for (const std::uint16_t i : change.indices) {
            change.texts.push(shadow[i]);
            shadow[i] = entries[i];
        }
    }
    change.texts.shrink();
    return change;
}

void TapeShadow::follow(const History& entries, const TapeChange& change, bool back) {
    History& shadow = *shadow_;
    if (change.kind == TapeChange::Kind::Shift) {
        rotate(shadow, back, entries[back ? kFirstMoved : kLast]);
        return;
    }
    for (const std::uint16_t i : change.indices) {
        shadow[i] = entries[i];
    }
}

} // namespace calc
