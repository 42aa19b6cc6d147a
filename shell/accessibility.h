// What a screen reader finds in the window: the keys as push buttons with a
// press action, the edit box, the current line and the tape lines by name,
// the lines with their text; pictures and ruled lines stay out of its way.
#pragma once

class QWidget;

namespace shell::accessibility {

// Once per program, before the first widget is shown to assistive tools.
void install();

// Names the window's controls, found by their objectNames.
void nameControls(QWidget* window);

} // namespace shell::accessibility
