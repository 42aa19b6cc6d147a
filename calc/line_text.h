// Small readings and edits of the current line's texts, shared by the
// entry, bracket, deletion and evaluation handlers.
#pragma once

#include "controls/text.h"

#include <algorithm>
#include <string_view>

namespace calc::line {

using controls::Text;

// A digit is refused once the line or the number is this long.
inline constexpr std::size_t kMaxExpr = 220;
inline constexpr std::size_t kMaxNumber = 12;
// The longest line that Paste or a right click puts on the current line:
// a tape of 1001 such lines, at 4 bytes a character at most, with their
// results, stays under the 16 MiB that Open reads, so every tape the
// window writes opens again.
inline constexpr std::size_t kMaxTaken = 4096;

// The last character, or 0 for an empty text.
inline char32_t last(std::u32string_view text) {
    return text.empty() ? 0 : text.back();
}

// Whether the text ends with one of the characters of set.
inline bool endsWithOneOf(std::u32string_view text, std::u32string_view set) {
    return !text.empty() && set.find(text.back()) != std::u32string_view::npos;
}

inline bool isOneOf(char32_t c, std::u32string_view set) {
    return c != 0 && set.find(c) != std::u32string_view::npos;
}

inline void dropLast(Text& text, std::size_t count = 1) {
    text.erase(text.size() - std::min(count, text.size()));
}

// A tape entry's expression: its text before "=", all of it without one.
inline std::u32string_view expressionOf(std::u32string_view entry) {
    return entry.substr(0, entry.find(U'='));
}

inline Text withBlank(const Text& text) {
    return text + U" ";
}

} // namespace calc::line
