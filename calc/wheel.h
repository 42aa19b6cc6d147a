// The mouse wheel on a scroll bar: one notch is one click on an arrow.
#pragma once

#include "controls/controls.h"

namespace calc {

// Moves the bar as that many clicks on its arrows do, each by the bar's
// SmallChange at that moment (a Change may set a new step), its Change
// running after every real move. Steps above 0 raise the value.
void arrowSteps(controls::ScrollBar& bar, int steps);

// The wheel's reported turns as arrow steps. A turn comes in eighths of a
// degree on two axes: the larger one counts (the vertical on a tie), an
// inverted turn (natural scrolling) is turned back, and a turn away from the
// user steps back, toward older entries or to the left. A smooth wheel's
// parts of a notch add up while the wheel stays over one target.
class WheelSteps {
  public:
    static constexpr int kNotch = 120; // one step of a common wheel

    // The steps of a turn over target, any token that tells targets apart;
    // steps above 0 raise the bar's value.
    int turn(const void* target, int angleX, int angleY, bool inverted);

  private:
    const void* target_ = nullptr;
    int rest_ = 0; // eighths of a degree short of a notch
};

} // namespace calc
