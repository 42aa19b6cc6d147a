// Texts of the calculator and the tape: one char32_t per character, so
// positions count characters. Conversions to and from bytes, and the two
// shared readings of a text.
#pragma once

#include "unicode/utf8.h"

#include <string>
#include <string_view>

namespace controls {

using Text = std::u32string;

// UTF-8 to characters and back; invalid bytes survive the round trip.
using unicode::fromUtf8;
using unicode::toUtf8;

// Blanks (spaces only) removed at both ends, at the start, at the end.
Text trim(std::u32string_view text);
Text trimLeft(std::u32string_view text);
Text trimRight(std::u32string_view text);

// The number a text begins with: blanks, tabs and line feeds are skipped
// anywhere; an optional sign, digits with at most one ".", an optional
// exponent (E or D, sign, digits); "&H" and "&O" read hexadecimal and octal
// integers. Anything else ends the reading; no number gives 0.
double valueOf(std::u32string_view text);
// The blanks valueOf skips.
inline bool isBlankForValue(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n';
}

bool isDigit(char32_t c);
bool contains(std::u32string_view text, char32_t c);
bool endsWith(std::u32string_view text, std::u32string_view tail);

} // namespace controls
