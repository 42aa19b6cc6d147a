#include "tape/numberAt.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace tape {

namespace {

using controls::Text;

bool isIn(char32_t c, std::u32string_view set) {
    return c != 0 && set.find(c) != std::u32string_view::npos;
}

// The characters that end a number when scanning towards the end, and
// towards the front: ")" stays with a number on its left, "(" with one on
// its right.
constexpr std::u32string_view kForwardStops = U"+-=*/^r)sc";
constexpr std::u32string_view kBackwardStops = U"+-*(/sc=r^";
constexpr std::u32string_view kSignAfter = U"^*/";
constexpr std::u32string_view kSignPrefix = U"+{-/*^=";

Text tidy(Text s) {
    const auto first = s.find_first_not_of(U' ');
    if (first == Text::npos) {
        return Text();
    }
    s = s.substr(first, s.find_last_not_of(U' ') - first + 1);
    if (s.front() == U'.') {
        s.insert(s.begin(), U'0');
    }
    if (s.size() >= 2 && s[0] == U'-' && s[1] == U'.') {
        s.insert(1, 1, U'0');
    }
    if (s == U"0." || s == U"-0." || s == U"-0") {
        s = U"0";
    }
    return s;
}

} // namespace

controls::Text numberAt(const controls::Text& text, std::int16_t position) {
    if (text.empty() || position <= 0) {
        return Text();
    }
    const long len = static_cast<long>(text.size());
    // c(k): the character at 1-based k, or 0 (the empty text) outside it.
    const auto c = [&](long k) -> char32_t {
        return k >= 1 && k <= len ? text[static_cast<std::size_t>(k - 1)] : 0;
    };
    const long p = position;
    Text collected;
    if (p != 1 && c(p) == U'-' && isIn(c(p - 1), kSignAfter)) {
        collected = U"-";
    }

    long i = c(p) == U'-' ? p + 1 : p;
    do {
        if (isIn(c(i), kForwardStops)) {
            break;
        }
        if (c(i) != 0) {
            collected += c(i);
        }
        ++i;
    } while (i <= len);

    long j = i;
    if (p != 1) {
        Text before;
        // Positions past the end hold the empty text: nothing to collect.
        j = p - 1 > len ? len : p - 1;
        while (j >= 1 && !isIn(c(j), kBackwardStops)) {
            before += c(j);
            --j;
        }
        collected.insert(0, Text(before.rbegin(), before.rend()));
    }

    if (j >= 2 && c(j) == U'-' && isIn(c(j - 1), kSignPrefix)) {
        collected.insert(collected.begin(), U'-');
    }
    if (j == 1 && c(1) != U'(') {
        collected.insert(collected.begin(), c(1));
    }
    return tidy(std::move(collected));
}

std::int16_t position16(std::size_t k) {
    constexpr auto top = static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());
    return static_cast<std::int16_t>(std::min(k, top));
}

int textLength(const controls::Text& text) {
    return static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
}

} // namespace tape
