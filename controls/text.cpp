#include "controls/text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace controls {

namespace {

constexpr char32_t kEscapeBase = 0xDC00;

bool isBlankForValue(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n';
}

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

// Length of the valid UTF-8 sequence at bytes[i], or 0 when it is not one.
std::size_t sequenceLength(std::string_view bytes, std::size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > bytes.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    out = cp;
    return len;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

Text fromUtf8(std::string_view bytes) {
    Text out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const std::size_t len = sequenceLength(bytes, i, cp);
        if (len == 0) {
            out += kEscapeBase + static_cast<unsigned char>(bytes[i]);
            ++i;
        } else {
            out += cp;
            i += len;
        }
    }
    return out;
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
            out += static_cast<char>(c - kEscapeBase);
        } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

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
    // Blanks are skipped anywhere, so read from a copy without them.
    std::string s;
    s.reserve(text.size());
    for (char32_t c : text) {
        if (isBlankForValue(c)) {
            continue;
        }
        s += (c < 0x80) ? static_cast<char>(c) : '\x01';
    }
    std::size_t i = 0;
    if (s.size() >= 2 && s[0] == '&' &&
        (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        std::uint64_t v = 0;
        for (i = 2; i < s.size(); ++i) {
            const char c = s[i];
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
    std::string number;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i++] == '-';
    }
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
    if (!digits) {
        return 0.0;
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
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
