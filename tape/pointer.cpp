#include "tape/pointer.h"

#include "tape/numberAt.h"

#include <cstdint>
#include <limits>

namespace tape {

int characterAt(int xTwips) {
    // Int() rounds towards minus infinity.
    const int cell = xTwips >= 0 ? xTwips / kCellTwips : -((-xTwips - 1) / kCellTwips) - 1;
    return cell + 1;
}

bool overNumber(const Text& line, int k) {
    if (k < 1 || static_cast<std::size_t>(k) > line.size()) {
        return false;
    }
    const char32_t c = line[static_cast<std::size_t>(k) - 1];
    return controls::isDigit(c) || c == U',' || c == U'.';
}

namespace {

bool isMantissa(char32_t c) {
    return controls::isDigit(c) || c == U'.';
}

// A number in exponent form (1.5E+20, as results are written) that covers
// index i of text, read whole with the sign numberAt gives it; numberAt
// alone stops at the exponent's sign. nullopt when none covers i.
std::optional<Text> exponentNumberAt(const Text& text, std::size_t i) {
    for (std::size_t e = text.find(U'E', 1); e != Text::npos; e = text.find(U'E', e + 1)) {
        if (e + 2 >= text.size() || !isMantissa(text[e - 1]) ||
            (text[e + 1] != U'+' && text[e + 1] != U'-') || !controls::isDigit(text[e + 2])) {
            continue;
        }
        std::size_t first = e;
        while (first > 0 && isMantissa(text[first - 1])) {
            --first;
        }
        std::size_t end = e + 2;
        while (end < text.size() && controls::isDigit(text[end])) {
            ++end;
        }
        if (i < first || i >= end || first >= std::numeric_limits<std::int16_t>::max()) {
            continue;
        }
        const Text mantissa = numberAt(text, static_cast<std::int16_t>(first + 1));
        return mantissa + text.substr(e + 1, end - e - 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<Text> pickAt(const Text& shown, int k) {
    // numberAt counts positions in 16 bits.
    // The test reads what the label shows, as the number does: a long line
    // shows a window or its tail, not its first characters.
    if (!overNumber(shown, k) || k > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    if (auto whole = exponentNumberAt(shown, static_cast<std::size_t>(k) - 1)) {
        return whole;
    }
    return numberAt(shown, static_cast<std::int16_t>(k));
}

} // namespace tape
