/*
 * Exercises the conversion between UTF-8 bytes and char32_t text in both directions. A table of
 * valid and broken byte strings is decoded, encoded again and compared with the original bytes.
 * Separate tests place a high byte at each index of short strings to probe the ASCII check, and
 * encode values that decoding cannot produce.
 */
#include "unicode/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using unicode::fromUtf8;
using unicode::toUtf8;

struct DecodeCase {
    const char* name;
    // A std::string rather than a char pointer, so that a row can hold a NUL byte by giving its
    // length.
    std::string bytes;
    std::u32string chars;
};

class Decode : public testing::TestWithParam<DecodeCase> {};

// Each row decodes to its characters and encodes back to the same bytes.
TEST_P(Decode, CharactersAndBackToTheBytes) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(fromUtf8(c.bytes), c.chars);
    EXPECT_EQ(toUtf8(c.chars), c.bytes);
    // Longer than the result of any row, so characters left behind by a decode that fails to
    // shrink its output would show.
    std::u32string reused = U"left over from before";
    const bool ascii = std::all_of(c.bytes.begin(), c.bytes.end(),
                                   [](char b) { return static_cast<unsigned char>(b) < 0x80; });
    EXPECT_EQ(unicode::decodeUtf8(c.bytes, reused), ascii);
    EXPECT_EQ(reused, c.chars);
}

// Some literals are split because a hex escape takes in every hex digit after it: "\xB5A" would be
// one escape, not a byte and an 'A'. The row names become test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, Decode,
    testing::Values(
        DecodeCase{"empty", "", U""}, DecodeCase{"ascii", "1+2", U"1+2"},
        DecodeCase{"nul_is_a_character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        DecodeCase{"two_bytes",
                   "5\xC2\xB5"
                   "A",
                   U"5\u00B5A"},
        DecodeCase{"three_bytes", "\xE2\x82\xAC", U"\u20AC"},
        DecodeCase{"ascii_past_a_word", "x+1+x+2+x+3+x+45", U"x+1+x+2+x+3+x+45"},
        DecodeCase{"two_bytes_past_a_word", "12345678+\xC2\xB5", U"12345678+\u00B5"},
        DecodeCase{"four_bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        DecodeCase{"stray_continuation", "\x80", U"\xDC80"},
        DecodeCase{"invalid_lead", "\xFF\xFE", U"\xDCFF\xDCFE"},
        DecodeCase{"overlong_slash", "\xC0\xAF", U"\xDCC0\xDCAF"},
        DecodeCase{"truncated_at_the_end", "a\xE2\x82", U"a\xDCE2\xDC82"},
        DecodeCase{"broken_by_ascii",
                   "\xC3("
                   "b",
                   U"\xDCC3(b"},
        DecodeCase{"encoded_surrogate", "\xED\xA0\x80", U"\xDCED\xDCA0\xDC80"},
        DecodeCase{"past_the_last_character", "\xF4\x90\x80\x80", U"\xDCF4\xDC90\xDC80\xDC80"}),
    [](const testing::TestParamInfo<DecodeCase>& row) { return std::string(row.param.name); });

// Every length up to past two words, with one byte above 0x7F at each place
// (the loads of the check overlap differently for each length).
TEST(Ascii, ABytePastAsciiAnywhere) {
    for (std::size_t n = 0; n <= 17; ++n) {
        std::string bytes(n, '~');
        EXPECT_TRUE(unicode::isAscii(bytes)) << n;
        for (std::size_t at = 0; at < n; ++at) {
            bytes[at] = '\x80';
            EXPECT_FALSE(unicode::isAscii(bytes)) << n << " " << at;
            // NUL is ASCII too, so the check must pass again before the next index is tried.
            bytes[at] = '\0';
            EXPECT_TRUE(unicode::isAscii(bytes)) << n << " " << at;
        }
    }
}

// Characters that no decoding gives have no bytes of their own.
TEST(Encode, SurrogatesThatStandForNoByteBecomeTheReplacement) {
    EXPECT_EQ(toUtf8(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD");
    // One below 0xDC80, the lowest escape, since bytes under 0x80 are never escaped.
    EXPECT_EQ(toUtf8(std::u32string(1, char32_t{0xDC7F})), "\xEF\xBF\xBD");
    EXPECT_EQ(toUtf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
    std::string out = "x=";
    unicode::appendUtf8(U"\u00B0", out);
    EXPECT_EQ(out, "x=\xC2\xB0");
}

} // namespace
