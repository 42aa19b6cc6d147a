/*
 * Turns wheel movement into scroll bar steps: turn() gathers the reported angles into whole
 * notches, and arrowSteps() spends a count of steps on a bar, one click at a time.
 */
#include "calc/wheel.h"

#include "calc/Form1.h"

#include <cstdlib>

namespace calc {

void arrowSteps(controls::ScrollBar& bar, int steps) {
    const int direction = steps < 0 ? -1 : 1;
    for (int k = 0; k != steps; k += direction) {
        const int before = bar.value();
        bar.setValue(before + direction * bar.smallChange());
        if (bar.value() == before) {
            return; // at the end of the track
        }
    }
}

int WheelSteps::turn(const void* target, int angleX, int angleY, bool inverted) {
    int delta = std::abs(angleY) >= std::abs(angleX) ? angleY : angleX;
    if (inverted) {
        delta = -delta;
    }
    if (target != target_) {
        target_ = target;
        rest_ = 0;
    }
    rest_ += delta;
    // Division truncates toward zero, so the remainder keeps its sign: turns of 70 and 70 give one
    // notch and leave 20.
    const int notches = rest_ / kNotch;
    rest_ -= notches * kNotch;
    return -notches;
}

void Form1::tapeLines_MouseWheel(int notches) {
    arrowSteps(tape.VSl1, notches);
}

} // namespace calc
