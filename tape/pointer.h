// The number under the mouse pointer on a line drawn in character cells.
#pragma once

#include "controls/text.h"

#include <optional>

namespace tape {

using controls::Text;

inline constexpr int kCellTwips = 148; // width of a character cell

// The 1-based character under the pointer, x twips from the label's left
// edge: Int(x / 148) + 1, rounding down, so a point left of the edge gives 0
// or less.
int characterAt(int xTwips);

// True when character k of line is a digit, "," or "."; false outside it.
bool overNumber(const Text& line, int k);

// The number picked with the pointer at character k: the test reads line,
// the number is read from the text the label shows, a number in exponent form
// whole. nullopt when the pointer is over no number.
std::optional<Text> pickAt(const Text& line, const Text& shown, int k);

} // namespace tape
