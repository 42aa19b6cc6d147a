// Operand readings: plain numbers, numbers with an SI prefix and a unit,
// angles in degrees, minutes and seconds.
#include "parser/detail.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace parser::detail {

namespace {

constexpr char32_t microSign = 0xB5;
constexpr char32_t degreeSign = 0xB0;

// Length of the longest leading part that follows the number syntax.
template <class CharT> std::size_t numberLength(std::basic_string_view<CharT> t) {
    std::size_t i = 0;
    std::size_t digits = 0;
    bool point = false;
    while (i < t.size()) {
        if (isDigit(t[i])) {
            ++digits;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    // A lone "." has no digit and gives 0, while "5." and ".5" both pass in full.
    if (digits == 0) {
        return 0;
    }
    // The exponent counts only when at least one digit follows it. In "2E+" the look-ahead j stops
    // where it started, so i stays at 1 and the E is left to the caller as trailing text.
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            ++j;
        }
        const std::size_t firstDigit = j;
        while (j < t.size() && isDigit(t[j])) {
            ++j;
        }
        if (j > firstDigit) {
            i = j;
        }
    }
    return i;
}

// The value of text that follows the number syntax in full. A magnitude
// beyond the double range reads as infinity (the evaluation then fails),
// one below it as 0.
template <class CharT> double numberValue(std::basic_string_view<CharT> t) {
    // Up to 15 digits an integer converts exactly.
    if (t.size() <= 15) {
        std::int64_t whole = 0;
        std::size_t i = 0;
        while (i < t.size() && isDigit(t[i])) {
            whole = whole * 10 + (t[i] - '0');
            ++i;
        }
        // A point or an exponent stops the digit loop early, and the text then goes through
        // from_chars below.
        if (i == t.size()) {
            return static_cast<double>(whole);
        }
    }
    std::string big;
    char small[64] = {};
    char* buf = small;
    // Text of up to 64 characters is narrowed on the stack, longer text in the string. The cast
    // loses nothing, because number syntax is plain ASCII.
    if (t.size() > sizeof small) {
        big.resize(t.size());
        buf = big.data();
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        buf[i] = static_cast<char>(t[i]);
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(buf, buf + t.size(), v);
    (void)end;
    // from_chars leaves v unchanged for a result out of range and gives the same error for too
    // large and too small, so the text itself has to tell which it was.
    if (ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit plus the exponent.
        std::int64_t intDigits = 0;
        std::int64_t fractionZeros = 0;
        bool point = false;
        bool significant = false;
        std::size_t i = 0;
        for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
            if (t[i] == '.') {
                point = true;
            } else if (!significant && t[i] == '0') {
                fractionZeros += point ? 1 : 0;
            } else {
                significant = true;
                intDigits += point ? 0 : 1;
            }
        }
        std::int64_t exponent = 0;
        bool negative = false;
        for (std::size_t j = i + 1; j < t.size(); ++j) {
            // The bound stops the exponent from growing after nine digits, so a very long one
            // cannot overflow. Its sign is kept apart and applied below.
            if (t[j] == '-') {
                negative = true;
            } else if (isDigit(t[j]) && exponent < 100000000) {
                exponent = exponent * 10 + (t[j] - '0');
            }
        }
        // "12e400" has 2 integer digits, so 2 + 400 = 402 and the result is infinity. "0.001e-400"
        // has 2 zeros after the point, so -2 - 400 = -402 and the result is 0.
        const std::int64_t magnitude =
            (intDigits > 0 ? intDigits : -fractionZeros) + (negative ? -exponent : exponent);
        v = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return v;
}

// Exact powers of ten: a double holds each of them exactly.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The syntax check comes first because numberValue expects text that is a number in full. value is
// written only on success.
bool isAngleNumber(Chars part, double& value) {
    std::int32_t whole = 0;
    if (!IsNumber(part) || !toInt16(numberValue(part), whole)) {
        return false;
    }
    value = whole;
    return true;
}

// A part of an angle literal: the characters from..to (0-based, to
// exclusive); 0 when the range is empty or the text no 16-bit number.
double anglePart(Chars t, std::size_t from, std::size_t to) {
    double v = 0;
    if (from >= to || !isAngleNumber(t.substr(from, to - from), v)) {
        return 0;
    }
    return v;
}

// The power of ten of an SI prefix, where 0 means that the character is none. Case matters: m is
// -3 but M is 6; only k and K are alike.
int prefixPower(char32_t c) {
    switch (c) {
    case 'p':
        return -12;
    case 'n':
        return -9;
    case microSign:
    case 'u':
        return -6;
    case 'm':
        return -3;
    case 'c':
        return -2;
    case 'k':
    case 'K':
        return 3;
    case 'M':
        return 6;
    case 'G':
        return 9;
    case 'T':
        return 12;
    default:
        return 0;
    }
}

// Matches the whole unit, case included, and leaves factor alone when the unit is unknown. The
// gram counts as 0.001, so "5kg" comes to 5 once the prefix k has added its 1000.
bool unitFactor(Chars unit, double& factor) {
    // No unit here of two or more characters starts with a prefix character. ParseUnitNumber takes
    // the prefix off before it looks here, so a unit that broke this rule would lose its first
    // letter and not be found.
    static constexpr std::u32string_view unitsOfOne[] = {
        U"s", U"Hz", U"m", U"rad", U"Rad", U"RAD", U"S",   U"V",
        U"A", U"W",  U"F", U"bar", U"Pa",  U"Nm",  U"Ohm", U"ohm"};
    if (unit == U"g") {
        factor = 0.001;
        return true;
    }
    for (const auto u : unitsOfOne) {
        if (unit == u) {
            factor = 1;
            return true;
        }
    }
    return false;
}

template <class CharT> bool isNumberOf(std::basic_string_view<CharT> text) {
    return !text.empty() && numberLength(text) == text.size();
}

// True for a number that ends in an E, such as "1.5E", where a sign coming next can still belong
// to the exponent. "E" alone is too short, and "xE" has no number before it.
template <class CharT> bool exponentSignPendingOf(std::basic_string_view<CharT> token) {
    const std::size_t n = token.size();
    return n >= 2 && (token[n - 1] == 'E' || token[n - 1] == 'e') &&
           isNumberOf(token.substr(0, n - 1));
}

// Checks the syntax and gathers the value together; value is written only when the result is true.
// "12.5e3" gives digits 125 and power -1 + 3 = 2, hence 125 * 100 = 12500.
template <class CharT> bool readNumberOf(std::basic_string_view<CharT> text, double& value) {
    const std::size_t n = text.size();
    // One pass: the digits as a whole number and the power of ten.
    std::uint64_t digits = 0;
    std::size_t i = 0;
    for (; i < n && isDigit(text[i]); ++i) {
        // Long text may wrap this unsigned sum, which does no harm: digits is used only when count
        // is at most 15.
        digits = digits * 10 + (codeOf(text[i]) - '0');
    }
    std::size_t count = i;
    std::int64_t power = 0;
    if (i < n && text[i] == '.') {
        const std::size_t first = ++i;
        for (; i < n && isDigit(text[i]); ++i) {
            digits = digits * 10 + (codeOf(text[i]) - '0');
        }
        count += i - first;
        power = -static_cast<std::int64_t>(i - first);
    }
    if (count == 0) {
        return false;
    }
    if (i < n) {
        if (text[i] != 'E' && text[i] != 'e') {
            return false;
        }
        std::size_t j = i + 1;
        const bool negative = j < n && text[j] == '-';
        j += j < n && (text[j] == '+' || text[j] == '-') ? 1 : 0;
        const std::size_t firstDigit = j;
        std::int64_t exponent = 0;
        for (; j < n && isDigit(text[j]); ++j) {
            // The exponent stops growing at six digits. That is still far outside the range of the
            // short way below, so such text goes to numberValue, which reads the exponent again.
            exponent = exponent < 100000 ? exponent * 10 + (text[j] - '0') : exponent;
        }
        // An exponent without digits or any text after it fails the whole reading, so what reaches
        // numberValue below is a complete number.
        if (j == firstDigit || j < n) {
            return false;
        }
        power += negative ? -exponent : exponent;
    }
    // Up to 15 digits and a power of ten up to 22 are both exact, so one
    // correctly rounded product or quotient gives what from_chars gives.
    if (count <= 15 && power >= -22 && power <= 22) {
        const auto m = static_cast<double>(digits);
        // A negative power divides by the exact 10^n, since 10^-n has no exact double: "0.5" is 5
        // / 10.
        value = power < 0 ? m / exactPowersOfTen[-power] : m * exactPowersOfTen[power];
        return true;
    }
    value = numberValue(text);
    return true;
}

} // namespace

// Looks at the first character only; the underscore counts as a letter.
bool IsLetter(Chars text) {
    if (text.empty()) {
        return false;
    }
    const char32_t c = text[0];
    return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNumber(Chars text) {
    return isNumberOf(text);
}

bool IsNumber(std::string_view text) {
    return isNumberOf(text);
}

bool readNumber(Chars text, double& value) {
    return readNumberOf(text, value);
}

bool readNumber(std::string_view text, double& value) {
    return readNumberOf(text, value);
}

bool ExponentSignPending(Chars token) {
    return exponentSignPendingOf(token);
}

bool ExponentSignPending(std::string_view token) {
    return exponentSignPendingOf(token);
}

// Text after the number is ignored: "12abc" gives 12. Text without a leading number gives 0, which
// the caller can't tell from a real zero.
double leadingNumber(Chars text) {
    const std::size_t n = numberLength(text);
    return n == 0 ? 0.0 : numberValue(text.substr(0, n));
}

// Splits the text at the first letter that is not part of an exponent, then scales the number by
// prefix and unit. A false result with error untouched means the text is not of this form; error
// is set only when the unit is unknown.
bool ParseUnitNumber(Chars text, double& value, std::string& error) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i < n; ++i) {
        const char32_t c = text[i];
        if (isDigit(c) || c == '+' || c == '-' || c == '.') {
            continue;
        }
        // This test must come before the one for letters, or the e in "5e3m" would start the unit.
        if (c == 'E' || c == 'e') {
            const char32_t next = i + 1 < n ? text[i + 1] : U'\0';
            if (next == '+' || next == '-' || isDigit(next)) {
                continue;
            }
            break;
        }
        if (IsLetter(text.substr(i, 1)) || c == microSign) {
            break;
        }
        return false;
    }
    // Either there is no unit at all, as in a plain number or empty text, or the unit has no
    // number before it.
    if (i == n || i == 0) {
        return false;
    }
    const double number = leadingNumber(text.substr(0, i));
    Chars unit = text.substr(i);
    int power = 0;
    // A single character is always the unit itself, so "5m" is 5 while in "5mm" the first m is the
    // prefix, with power -3.
    if (unit.size() >= 2) {
        power = prefixPower(unit[0]);
        if (power != 0) {
            unit.remove_prefix(1);
        }
    }
    double factor = 0;
    if (!unitFactor(unit, factor)) {
        error = "unknown unit of measure: ";
        unicode::appendUtf8(unit, error);
        return false;
    }
    value = std::pow(10.0, power) * (number * factor);
    return true;
}

// At least one mark must be present; a part without its mark counts as 0. value is set only on
// success.
bool ParseAngleDMS(Chars text, double& value) {
    const auto find = [&](char32_t mark) {
        const auto p = text.find(mark);
        return p == Chars::npos ? std::size_t{0} : p + 1; // 1-based, 0 = absent
    };
    const std::size_t p1 = find(degreeSign);
    const std::size_t p2 = find('\'');
    const std::size_t p3 = find('"');
    if (p1 == 0 && p2 == 0 && p3 == 0) {
        return false;
    }
    // A position counted from 1 is also the 0-based start of the part after the mark. In 30°15'36"
    // the marks are at 3, 6 and 9, so the parts are 0 to 2, 3 to 5 and 6 to 8. Without a degree
    // sign p1 is 0 and the minutes start at the beginning.
    const double degrees = p1 > 0 ? anglePart(text, 0, p1 - 1) : 0.0;
    const double minutes = p2 > 0 ? anglePart(text, p1, p2 - 1) : 0.0;
    const double seconds = p3 > 0 ? anglePart(text, p2, p3 - 1) : 0.0;
    // Exactly 60 is still accepted; degrees have no such limit here.
    if (minutes <= 60 && seconds <= 60) {
        // For 30°15'36" this is 36 / 60 + 15 = 15.6, then 15.6 / 60 + 30 = 30.26.
        value = ((seconds / 60 + minutes) / 60) + degrees;
        return true;
    }
    return false;
}

} // namespace parser::detail
