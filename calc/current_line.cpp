#include "calc/Form1.h"

#include "tape/numberAt.h"

namespace calc {

void Form1::showCurrentLine() {
    ++lineRefreshes;
    dey.caption = curExpr;
    const int start = tape::textLength(curExpr) - 22;
    if (start > 1) {
        // A paste or a pick can lengthen the line past the Max that chan
        // set last; a Value beyond Max would be clamped and miss the tail.
        if (deyscroll.max() < start) {
            deyscroll.setMax(tape::textLength(curExpr));
        }
        deyscroll.setValue(start);
        chan();
    }
}

void Form1::chan() {
    if (curExpr.empty()) {
        return;
    }
    const int v = deyscroll.value();
    const int len = tape::textLength(curExpr);
    const Text last = tape::numberAt(curExpr, tape::position16(curExpr.size()));
    if (v < 2 || v - 1 >= len - tape::textLength(last)) {
        return; // the window would begin inside or after the last number
    }
    // An empty number at the window's start gives a step of 0, which the bar
    // ignores: it keeps its former step.
    const int step = tape::textLength(
        tape::numberAt(curExpr, tape::position16(static_cast<std::size_t>(v - 1))));
    deyscroll.setSmallChange(step);
    deyscroll.setLargeChange(step);
    dey.caption = curExpr.substr(static_cast<std::size_t>(v - 2), 27);
    deyscroll.setMax(len);
}

} // namespace calc
