// Texts of the calculator and the tape: one char32_t per character, so
// positions count characters. Conversions to and from bytes, and the two
// shared readings of a text.
#pragma once

#include <string>
#include <string_view>

namespace controls {

using Text = std::u32string;

// UTF-8 to characters. A byte that is not part of valid UTF-8 becomes
// U+DC80..U+DCFF (its value + 0xDC00), so toUtf8 gives back the same bytes.
Text fromUtf8(std::string_view bytes);
std::string toUtf8(std::u32string_view text);

// Blanks (spaces only) removed at both ends, at the start, at the end.
Text trim(std::u32string_view text);
Text trimLeft(std::u32string_view text);
Text trimRight(std::u32string_view text);

// The number a text begins with: blanks, tabs and line feeds are skipped
// anywhere; an optional sign, digits with at most one ".", an optional
// exponent (E or D, sign, digits); "&H" and "&O" read hexadecimal and octal
// integers. Anything else ends the reading; no number gives 0.
double valueOf(std::u32string_view text);

bool isDigit(char32_t c);
bool contains(std::u32string_view text, char32_t c);
bool endsWith(std::u32string_view text, std::u32string_view tail);

} // namespace controls
