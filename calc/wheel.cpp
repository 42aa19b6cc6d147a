#include "calc/wheel.h"

#include "calc/Form1.h"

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

void Form1::tapeLines_MouseWheel(int notches) {
    arrowSteps(tape.VSl1, notches);
}

} // namespace calc
