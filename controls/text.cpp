#include "controls/text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace controls {

namespace {

// A number just past the largest double, as the 15-digit text of that
// value is, reads as the largest double; anything else beyond the range of a
// double reads as 0.
double outOfRange(const std::string& number) {
    constexpr long double largest = std::numeric_limits<double>::max();
    long double wide = 0.0L;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), wide);
    (void)end;
    const bool nearLargest = ec == std::errc{} && wide >= largest && wide <= largest * 1.000001L;
    return nearLargest ? std::numeric_limits<double>::max() : 0.0;
}

// Blanks are skipped anywhere, so a number is read from a copy without
// them; letters beyond ASCII become a byte that ends any number.
std::string withoutBlanks(std::u32string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char32_t c : text) {
        if (!isBlankForValue(c)) {
            s += (c < 0x80) ? static_cast<char>(c) : '\x01';
        }
    }
    return s;
}

// The digits after &H or &O, up to the first that the base does not have.
double prefixedValue(std::string_view digits, int base) {
    std::uint64_t v = 0;
    for (const char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        }
        if (d < 0 || d >= base) {
            break;
        }
        v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    return static_cast<double>(v);
}

// Digits and one point from s[i] on, appended to number; false without a
// digit.
bool takeMantissa(const std::string& s, std::size_t& i, std::string& number) {
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            number += s[i];
            digits = true;
        } else if (s[i] == '.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    return digits;
}

// An exponent after E, e, D or d, appended to number as "e..." when it has
// digits.
void takeExponent(const std::string& s, std::size_t i, std::string& number) {
    if (i >= s.size() || (s[i] != 'E' && s[i] != 'e' && s[i] != 'D' && s[i] != 'd')) {
        return;
    }
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
        exponent += s[j++];
    }
    bool expDigits = false;
    for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
        exponent += s[j];
        expDigits = true;
    }
    if (expDigits) {
        number += exponent;
    }
}

} // namespace

Text trimLeft(std::u32string_view text) {
    const auto start = text.find_first_not_of(U' ');
    return start == std::u32string_view::npos ? Text{} : Text{text.substr(start)};
}

Text trimRight(std::u32string_view text) {
    const auto end = text.find_last_not_of(U' ');
    return end == std::u32string_view::npos ? Text{} : Text{text.substr(0, end + 1)};
}

Text trim(std::u32string_view text) {
    return trimLeft(trimRight(text));
}

double valueOf(std::u32string_view text) {
    const std::string s = withoutBlanks(text);
    if (s.size() >= 2 && s[0] == '&' &&
        (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        return prefixedValue(s.substr(2), (s[1] == 'H' || s[1] == 'h') ? 16 : 8);
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i++] == '-';
    }
    std::string number;
    if (!takeMantissa(s, i, number)) {
        return 0.0;
    }
    takeExponent(s, i, number);
    // from_chars ignores the locale: "." is the decimal point everywhere.
    double v = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        v = outOfRange(number);
    } else if (ec != std::errc{} || !std::isfinite(v)) {
        return 0.0;
    }
    return negative ? -v : v;
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool contains(std::u32string_view text, char32_t c) {
    return text.find(c) != std::u32string_view::npos;
}

bool endsWith(std::u32string_view text, std::u32string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

} // namespace controls
