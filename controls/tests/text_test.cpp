/*
 * Checks how texts are read as numbers, converted from UTF-8 and back, and trimmed. The number
 * readings are rows of one table, run through a single parameterised test.
 */
#include "controls/text.h"

#include <gtest/gtest.h>

namespace {

using namespace controls;

struct ValueCase {
    const char* name;
    const char32_t* text;
    double value;
};

// A row prints as its name, not as the bytes of the struct.
void PrintTo(const ValueCase& row, std::ostream* out) {
    *out << row.name;
}

class ValueOf : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueOf, ReadsTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(valueOf(GetParam().text), GetParam().value);
}

// In the range rows, the text just past the largest double is pulled back to it and then negated,
// while -1e999 becomes negative zero, which compares equal to 0. The bare exponent has no digits,
// so its "e" is dropped and 1 remains.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueOf,
    testing::Values(
        ValueCase{"plain", U"12", 12}, ValueCase{"trailing_text", U"12abc", 12},
        ValueCase{"blanks_anywhere", U" 1 2\t3\n", 123}, ValueCase{"point_first", U".5", 0.5},
        ValueCase{"negative_point", U"-.25", -0.25}, ValueCase{"plus_sign", U"+3", 3},
        ValueCase{"second_point_stops", U"1.2.3", 1.2}, ValueCase{"comma_is_no_point", U"1,5", 1},
        ValueCase{"exponent", U"1.5E3", 1500}, ValueCase{"d_exponent", U"2d2", 200},
        ValueCase{"bare_exponent", U"1e", 1}, ValueCase{"hex", U"&H1F", 31},
        ValueCase{"octal", U"&O17", 15}, ValueCase{"no_number", U"abc", 0},
        ValueCase{"empty", U"", 0}, ValueCase{"double_sign", U"--3", 0},
        ValueCase{"bracket", U"(3", 0},
        ValueCase{"just_past_the_largest", U"-1.79769313486232E+308", -1.7976931348623157e308},
        ValueCase{"far_past_the_largest", U"-1e999", 0},
        ValueCase{"below_the_smallest", U"1e-999", 0}),
    [](const testing::TestParamInfo<ValueCase>& row) { return std::string(row.param.name); });

TEST(Utf8, CharactersCountOnceEach) {
    // The literal is split because a hex escape takes every hex digit that follows, and the A
    // would join \xB5. Nine bytes become seven characters.
    const Text t = fromUtf8("5\xC2\xB5"
                            "A 30\xC2\xB0");
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[1], U'\u00B5');
    EXPECT_EQ(t[6], U'\u00B0');
    EXPECT_EQ(toUtf8(t), "5\xC2\xB5"
                         "A 30\xC2\xB0");
}

TEST(Utf8, InvalidBytesComeBackUnchanged) {
    // The zero byte is added as a string of length 1, since a plain literal would end there.
    // Before it, \xC3 lacks its second byte and \xE2\x82 its third.
    const std::string bytes = std::string("a\xFF\xC3(\xE2\x82", 6) + std::string(1, '\0') + "z";
    EXPECT_EQ(toUtf8(fromUtf8(bytes)), bytes);
}

TEST(Trim, RemovesOnlySpacesAtTheEnds) {
    EXPECT_EQ(trim(U"  a b  "), U"a b");
    EXPECT_EQ(trim(U"\ta "), U"\ta");
    EXPECT_EQ(trim(U"   "), U"");
}

} // namespace
