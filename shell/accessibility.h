// What a screen reader finds in the window: the keys as push buttons with a
// press action, the edit box, the current line and the tape lines by name,
// the lines with their text; pictures and ruled lines stay out of its way.
#pragma once

class QString;
class QWidget;

namespace shell::accessibility {

// Once per program, before the first widget is shown to assistive tools.
void install();

// Names the window's controls, found by their objectNames.
void nameControls(QWidget* window);

// Tells assistive tools that a line now shows another text, so that a
// screen reader can read out a new tape line.
void textChanged(QWidget* line, const QString& before, const QString& after);

} // namespace shell::accessibility
