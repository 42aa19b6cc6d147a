// The decimal fast path of RoundResult and AppendRoundResult: a result's
// digits read from its text (or found from its value), rounded half to even
// on the digits themselves and written as tidy text, without the way round
// through a double, its shortest form and a second number text.
//
// It exists for the command line, which rounds every result of a stream of
// lines: the way through binary costs two conversions of each value to
// text and one back, and was half of the command line's time. Both ways give
// the same text for every input the fast path takes; what it does not take
// (hexadecimal and octal prefixes, more than 15 significant digits, decimal
// exponents beyond +-300) still goes through binary.
#pragma once

#include "controls/text.h"

#include <cstddef>
#include <string_view>

namespace calc::decimal {

// The text of a value has at most 15 significant digits.
inline constexpr int kDigits = 15;

// sign, d1.d2...dcount x 10^exponent; no trailing zeros, count 0 for zero.
struct Decimal {
    bool negative = false;
    int count = 0;
    long long exponent = 0;
    char digits[kDigits];
};

// Reads the number at the start of text as controls::valueOf reads it;
// false when the fast path cannot take it (a hexadecimal or octal prefix,
// more than 15 significant digits, an exponent out of range).
bool readDecimal(std::u32string_view text, Decimal& d);

// The tidied text of the value's own 15 significant digits (as its text
// shows them) rounded to places decimals as roundDecimal does, written at p
// with room for kRoundedRoom; returns its end, or nullptr for values the
// fast path does not take.
inline constexpr std::size_t kRoundedRoom = 64;
char* writeRounded(double value, int places, char* p);

// Halves to the even digit, on the digits as written.
void roundDecimal(Decimal& d, int places);

// Longest tidy text: "-0.0000" and 15 digits, or "-d." 14 digits "E-300".
inline constexpr std::size_t kTidyMax = 32;

// The tidied text of the value (as RoundResult gives it): "0", "-0.25",
// "123.46", "1.5E+20", "1E-05", written at p; returns its end.
char* writeTidy(const Decimal& d, char* p);

// The whole way round through binary: read the value, round its shortest
// form, write the text of the rounded value. Exact for every input, and what
// the fast path must agree with.
controls::Text roundThroughBinary(std::u32string_view text, int places);

} // namespace calc::decimal
