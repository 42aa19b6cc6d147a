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

std::optional<Text> pickAt(const Text& line, const Text& shown, int k) {
    // numberAt counts positions in 16 bits.
    if (!overNumber(line, k) || k > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return numberAt(shown, static_cast<std::int16_t>(k));
}

} // namespace tape
