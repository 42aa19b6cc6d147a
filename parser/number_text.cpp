/*
 * Turns a double into text: zero, NaN and the infinities get fixed texts, while other values are
 * formatted to 15 digits and then adjusted. The signed form builds on the plain one and puts a
 * blank in front unless a minus is there.
 */
#include "parser/number_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace parser {

std::string numberText(double value) {
    // Negative zero also equals 0.0, so it gives "0" without a minus.
    if (value == 0.0 || std::isnan(value)) {
        return "0";
    }
    if (std::isinf(value)) {
        return value > 0 ? "1.#INF" : "-1.#INF";
    }
    char buf[40];
    // %g-style: exponent form below 1E-05 and from 1E+15 on.
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    (void)ec;
    for (char* c = buf; c != end; ++c) {
        if (*c == 'e') {
            *c = 'E';
        }
    }
    // No "0" before the point: ".5", "-.25".
    std::string_view v(buf, static_cast<std::size_t>(end - buf));
    if (v.starts_with("0.")) {
        return std::string(v.substr(1));
    }
    if (v.starts_with("-0.")) {
        std::string r(1, '-');
        r.append(v.substr(2));
        return r;
    }
    return std::string(v);
}

std::string signedNumberText(double value) {
    std::string s = numberText(value);
    if (s[0] == '-') {
        return s;
    }
    std::string r(1, ' ');
    r.append(s);
    return r;
}

} // namespace parser
