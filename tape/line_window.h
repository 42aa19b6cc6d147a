// The horizontal window of a line that is longer than its label: the
// current line dey and the tape lines dey2 to dey6, each with its bar.
#pragma once

#include "controls/controls.h"

namespace tape {

// A window shows this many characters, from position Value - 1 of its bar.
inline constexpr int kWindowChars = 27;
// A line that outgrows its label sets its bar's Value to its length minus
// this, so that the window starts at position length - 23.
inline constexpr int kValueBehindEnd = 22;
// A tape line longer than kTapeLabelChars shows its last kTapeTailChars
// characters at first.
inline constexpr int kTapeLabelChars = 26;
inline constexpr int kTapeTailChars = 23;

// Moves the window of line to the bar's Value: the label shows
// kWindowChars characters from position Value - 1, both steps of the bar
// become the length of the number at that position, and the bar's Max the
// line's length. Nothing changes for an empty line, a Value below 2, or a
// window that would begin inside or after the line's last number; then
// false.
bool showWindow(const controls::Text& line, controls::ScrollBar& bar, controls::Label& label);

} // namespace tape
