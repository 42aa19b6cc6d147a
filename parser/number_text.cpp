#include "parser/number_text.h"

#include <charconv>
#include <cmath>

namespace parser {

std::string numberText(double value) {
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
    std::string s(buf, end);
    const auto e = s.find('e');
    if (e != std::string::npos) {
        s[e] = 'E';
    }
    if (s.rfind("0.", 0) == 0) {
        s.erase(0, 1);
    } else if (s.rfind("-0.", 0) == 0) {
        s.erase(1, 1);
    }
    return s;
}

std::string signedNumberText(double value) {
    std::string s = numberText(value);
    if (s[0] != '-') {
        s.insert(s.begin(), ' ');
    }
    return s;
}

} // namespace parser
