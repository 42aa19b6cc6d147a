// RoundResult and TidyNumberText: the result rounded to the chosen places
// and written as the tape shows it.
#include "calc/evaluate_text.h"
#include "calc/evaluate_text_decimal.h"

#include "parser/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace calc {

namespace {

// For texts known to be ASCII, such as the text of a value.
Text widenAscii(std::string_view s) {
    Text t(s.size(), U'\0');
    std::copy(s.begin(), s.end(), t.begin());
    return t;
}

// Rounds x to places decimals on its shortest decimal form, so that a
// value written as an exact half (0.25, 2.675) goes to the even digit as the
// user reads it, not as binary happens to store it.
double roundHalfEven(double x, int places) {
    if (!std::isfinite(x) || x == 0.0) {
        return x;
    }
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    if (ec != std::errc()) {
        return x;
    }
    const std::string s(buf, end); // "-d.ddde+XX"
    const bool negative = s[0] == '-';
    const std::size_t e = s.find('e');
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < e; ++k) {
        if (s[k] != '.') {
            digits += s[k];
        }
    }
    const long exponent = std::stol(s.substr(e + 1));
    // Digits before the point, and how many of all the digits to keep.
    const long intDigits = exponent + 1;
    const long keep = intDigits + places;
    if (keep >= static_cast<long>(digits.size())) {
        return x;
    }
    if (keep < 0) {
        return negative ? -0.0 : 0.0;
    }
    const auto k = static_cast<std::size_t>(keep);
    const char next = digits[k];
    const bool restNonZero = digits.find_first_not_of('0', k + 1) != std::string::npos;
    const bool lastOdd = k > 0 && (digits[k - 1] - '0') % 2 == 1;
    const bool up = next > '5' || (next == '5' && (restNonZero || lastOdd));
    std::string kept = digits.substr(0, k);
    long scale = exponent + 1 - keep; // value = kept * 10^scale
    if (up) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') {
            kept[--i] = '0';
        }
        if (i == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }
    if (kept.empty()) {
        return negative ? -0.0 : 0.0;
    }
    const std::string rounded = (negative ? "-" : "") + kept + "e" + std::to_string(scale);
    double out = 0.0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), out);
    return out;
}

} // namespace

Text decimal::roundThroughBinary(std::u32string_view text, int places) {
    const double rounded = roundHalfEven(controls::valueOf(text), places);
    return controls::trim(TidyNumberText(widenAscii(parser::numberText(rounded))));
}

Text RoundResult(std::u32string_view text, int places) {
    decimal::Decimal d;
    if (!decimal::readDecimal(text, d)) {
        return decimal::roundThroughBinary(text, places);
    }
    decimal::roundDecimal(d, places);
    char buf[decimal::kTidyMax];
    const char* end = decimal::writeTidy(d, buf);
    return widenAscii(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

void AppendRoundResult(double value, int places, std::string& out) {
    char buf[decimal::kRoundedRoom];
    const char* end = decimal::writeRounded(value, places, buf);
    if (end == nullptr) {
        const std::string text = parser::numberText(value);
        out += controls::toUtf8(RoundResult(widenAscii(text), places));
        return;
    }
    out.append(buf, static_cast<std::size_t>(end - buf));
}

Text TidyNumberText(std::u32string_view text) {
    Text s = controls::trim(text);
    if (controls::contains(s, U'.')) {
        if (!controls::contains(s, U'E') && !controls::contains(s, U'e')) {
            while (!s.empty() && s.back() == U'0') {
                s.pop_back();
            }
        }
        if (!s.empty() && s.front() == U'.') {
            s.insert(s.begin(), U'0');
        }
        if (s.size() >= 2 && s[0] == U'-' && s[1] == U'.') {
            s.insert(1, 1, U'0');
        }
    }
    if (s.empty()) {
        s.assign(1, U'0');
    }
    if (s.back() == U'.') {
        s.pop_back();
    }
    return s;
}

} // namespace calc
