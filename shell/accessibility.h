// What a screen reader finds in the window: a frame named Tabulon; the keys
// as push buttons with a press action, the result (read-only), the current
// line and the tape lines by name, the lines with their text; scroll bars
// that tell which lines or characters show. Pictures, ruled lines and the
// Enter and Esc stand-in buttons stay out of the tree.
#pragma once

#include "controls/text.h"

class QScrollBar;
class QString;
class QWidget;

namespace shell::accessibility {

// Once per program, before the first widget is shown to assistive tools.
void install();

// Names the window's controls, found by their objectNames, and takes the
// ones that mean nothing to a listener out of the tree.
void nameControls(QWidget* window);

// Tells assistive tools that a line now shows another text, so that a
// screen reader can read out a new tape line.
void textChanged(QWidget* line, const QString& before, const QString& after);

// What a line reads as: a rule of underscores reads as nothing.
QString spokenLine(const QString& shown);

// The tape's bar: lines first to last (1-based) of count show.
void describeTapeBar(QScrollBar* bar, int first, int last, int count);
// A line's bar: the part of line that the label shows (shown), found at the
// bar's value (the window starts at character value - 1), else at the end.
void describeLineBar(QScrollBar* bar, const controls::Text& line, const controls::Text& shown,
                     int value);

} // namespace shell::accessibility
