// The decimal fast path of the rounding against the way through binary, on
// seeded random values and texts of every magnitude.
#include "calc/evaluate_text.h"
#include "calc/evaluate_text_decimal.h"

#include "parser/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace calc {
namespace {

using controls::fromUtf8;
using controls::toUtf8;

constexpr std::uint64_t kSeed = 20261224;

std::string randomDigits(std::mt19937_64& random, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += static_cast<char>('0' + random() % 10);
    }
    return s;
}

double fromText(const std::string& s) {
    return std::strtod(s.c_str(), nullptr);
}

enum class Kind { AnyBitPattern, AnyDecimalExponent, IntegerBand, ShortDecimals };

// Any bit pattern reaches every binary exponent, subnormals included; 17
// digits at any decimal exponent spread evenly over the decades; 17 digits
// from 1E-07 to 1E+17 cover the band where the integer path works and its
// edges; short decimals give the halves at the rounding place, the hard
// cases.
double randomValue(std::mt19937_64& random, Kind kind) {
    double v = 0;
    switch (kind) {
    case Kind::AnyBitPattern:
        do {
            v = std::bit_cast<double>(random());
        } while (!std::isfinite(v));
        return v;
    case Kind::AnyDecimalExponent:
        v = fromText("1." + randomDigits(random, 16) + "e" +
                     std::to_string(static_cast<int>(random() % 633) - 324));
        break;
    case Kind::IntegerBand:
        v = fromText("1." + randomDigits(random, 16) + "e" +
                     std::to_string(static_cast<int>(random() % 25) - 7));
        break;
    case Kind::ShortDecimals:
        v = fromText(randomDigits(random, 1 + static_cast<int>(random() % 15)) + "e" +
                     std::to_string(static_cast<int>(random() % 41) - 25));
        break;
    }
    return (random() & 1) != 0 ? -v : v;
}

controls::Text widen(const std::string& ascii) {
    return controls::Text(ascii.begin(), ascii.end());
}

// A million values in all, a quarter of each kind: the rounding of a value
// (AppendRoundResult) and of its text (RoundResult) give what reading,
// rounding and writing through a double gives.
class DecimalRounding : public testing::TestWithParam<Kind> {};

TEST_P(DecimalRounding, AgreesWithTheWayThroughBinary) {
    const auto seed = kSeed + static_cast<std::uint64_t>(GetParam());
    std::mt19937_64 random(seed);
    int failures = 0;
    for (int i = 0; i < 250'000 && failures < 20; ++i) {
        const double value = randomValue(random, GetParam());
        const int places = static_cast<int>(random() % 23) - 2; // -2 to 20
        const controls::Text text = widen(parser::numberText(value));
        const controls::Text expected = decimal::roundThroughBinary(text, places);

        std::string fromValue;
        AppendRoundResult(value, places, fromValue);
        const controls::Text fromTextForm = RoundResult(text, places);
        if (fromValue != toUtf8(expected) || fromTextForm != expected) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << " row " << i << ": " << toUtf8(text) << " to "
                          << places << " places: binary " << toUtf8(expected) << ", from the value "
                          << fromValue << ", from the text " << toUtf8(fromTextForm);
        }
    }
}

const char* nameOf(Kind kind) {
    static const char* const names[] = {"AnyBitPattern", "AnyDecimalExponent", "IntegerBand",
                                        "ShortDecimals"};
    return names[static_cast<int>(kind)];
}
void PrintTo(Kind kind, std::ostream* out) {
    *out << nameOf(kind);
}
std::string kindName(const testing::TestParamInfo<Kind>& row) {
    return nameOf(row.param);
}

INSTANTIATE_TEST_SUITE_P(Values, DecimalRounding,
                         testing::Values(Kind::AnyBitPattern, Kind::AnyDecimalExponent,
                                         Kind::IntegerBand, Kind::ShortDecimals),
                         kindName);

// Values whose text is easy to get wrong: the sum that is not 0.3, ties at
// the 16th digit and at the rounding place, the edges of the plain
// notation, negative zero, subnormals and the ends of the range.
TEST(DecimalRounding, NamedValues) {
    struct Row {
        double value;
        int places;
        const char* text;
    };
    const Row rows[] = {
        {0.1 + 0.2, 10, "0.3"},
        {0.1 + 0.2, 20, "0.3"},
        {1.0 / 3, 10, "0.3333333333"},
        {2.0 / 3, 10, "0.6666666667"},
        {2.675, 2, "2.68"}, // its double lies below the half
        {0.125, 2, "0.12"},
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {-2.5, 0, "-2"},
        {12345.678, -2, "12300"},
        {123456789012345.5, 2, "123456789012346"},
        {123456789012344.5, 2, "123456789012344"},
        {999999999999999.0, 0, "999999999999999"},
        {999999999999999.5, 0, "1E+15"},
        {1e15, 0, "1E+15"},
        {1e21, 10, "1E+21"},
        {0.0001, 12, "0.0001"},
        {1e-5, 12, "1E-05"},
        {-1.5e-5, 12, "-1.5E-05"},
        {-0.0, 10, "0"},
        {-1e-300, 20, "0"},
        {1e-300, 10, "0"},
        {std::numeric_limits<double>::denorm_min(), 10, "0"},
        {1e301, 10, "1E+301"},
        {std::numeric_limits<double>::max(), 10, "1.79769313486232E+308"},
        {-std::numeric_limits<double>::max(), 10, "-1.79769313486232E+308"},
    };
    for (const Row& row : rows) {
        std::string out;
        AppendRoundResult(row.value, row.places, out);
        EXPECT_EQ(out, row.text) << row.value << " to " << row.places << " places";
    }
}

// A text as a user or a pasted line could give it: blanks anywhere, signs,
// leading zeros, a point, an exponent of E or D, something after the number.
std::string randomNumberText(std::mt19937_64& random) {
    static const char* const blanks[] = {"", "", "", " ", "\t", "\n"};
    static const char* const signs[] = {"", "", "-", "+", "+-"};
    static const char* const exponents[] = {"", "", "E", "e", "D", "d"};
    static const char* const expSigns[] = {"", "-", "+"};
    static const char* const tails[] = {"", "", "x", ".", "5E", "*2"};
    const auto pick = [&](const auto& options) {
        return std::string(options[random() % std::size(options)]);
    };
    std::string s = pick(blanks) + pick(signs) + pick(blanks);
    s += std::string(random() % 3, '0');
    s += randomDigits(random, static_cast<int>(random() % 12));
    if (random() % 2 != 0) {
        s += '.';
        s += pick(blanks);
        s += std::string(random() % 4, '0');
        s += randomDigits(random, static_cast<int>(random() % 12));
    }
    const std::string exponent = pick(exponents);
    if (!exponent.empty()) {
        s += exponent + pick(expSigns) + randomDigits(random, static_cast<int>(random() % 4));
    }
    return s + pick(blanks) + pick(tails);
}

// The value of what readDecimal read, through the standard library's reading.
double valueOfDecimal(const decimal::Decimal& d) {
    if (d.count == 0) {
        return 0.0;
    }
    const std::string digits(d.digits, static_cast<std::size_t>(d.count));
    const double v = fromText(digits + "e" + std::to_string(d.exponent - (d.count - 1)));
    return d.negative ? -v : v;
}

TEST(DecimalReading, ReadsTheValueOfAText) {
    std::mt19937_64 random(kSeed);
    int read = 0;
    int failures = 0;
    constexpr int kTexts = 300'000;
    for (int i = 0; i < kTexts && failures < 20; ++i) {
        const std::string text = randomNumberText(random);
        decimal::Decimal d;
        if (!decimal::readDecimal(widen(text), d)) {
            continue; // left to the way through binary, which the test above covers
        }
        ++read;
        const double expected = controls::valueOf(widen(text));
        if (valueOfDecimal(d) != expected) {
            ++failures;
            ADD_FAILURE() << "seed " << kSeed << " row " << i << ": \"" << text << "\" is "
                          << expected << ", read as " << valueOfDecimal(d);
        }
    }
    EXPECT_GT(read, kTexts / 2); // the fast path takes most of them
}

TEST(DecimalReading, LeavesToBinaryWhatItCannotHold) {
    const char* const rows[] = {"&H1F",   " & o17", "1234567890123456", "0.1234567890123456",
                                "1E+301", "1E-301", "1.5E+99999999"};
    for (const char* text : rows) {
        decimal::Decimal d;
        EXPECT_FALSE(decimal::readDecimal(fromUtf8(text), d)) << text;
    }
}

} // namespace
} // namespace calc
