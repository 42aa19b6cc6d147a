// The mouse wheel on a scroll bar: one notch is one click on an arrow.
#pragma once

#include "controls/controls.h"

namespace calc {

// Moves the bar as that many clicks on its arrows do, each by the bar's
// SmallChange at that moment (a Change may set a new step), its Change
// running after every real move. Steps above 0 raise the value.
void arrowSteps(controls::ScrollBar& bar, int steps);

} // namespace calc
