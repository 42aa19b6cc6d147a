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

// The number picked with the pointer at character k of the text a label
// shows (a line, or the window or tail of a long one), a number in exponent
// form whole. nullopt when the pointer is over no number.
std::optional<Text> pickAt(const Text& shown, int k);

} // namespace tape
