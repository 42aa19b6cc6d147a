#include "calc/Form1.h"

#include "tape/numberAt.h"

#include <algorithm>
#include <limits>

namespace calc {

namespace {

std::int16_t position(std::size_t k) {
    constexpr auto top = static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());
    return static_cast<std::int16_t>(std::min(k, top));
}

int length(const Text& text) {
    return static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
}

} // namespace

void Form1::showCurrentLine() {
    dey.caption = curExpr;
    const int start = length(curExpr) - 22;
    if (start > 1) {
        // A paste or a pick can lengthen the line past the Max that chan
        // set last; a Value beyond Max would be clamped and miss the tail.
        if (deyscroll.max() < start) {
            deyscroll.setMax(length(curExpr));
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
    const int len = length(curExpr);
    const Text last = tape::numberAt(curExpr, position(curExpr.size()));
    if (v < 2 || v - 1 >= len - length(last)) {
        return; // the window would begin inside or after the last number
    }
    // An empty number at the window's start gives a step of 0, which the bar
    // ignores: it keeps its former step.
    const int step = length(tape::numberAt(curExpr, position(static_cast<std::size_t>(v - 1))));
    deyscroll.setSmallChange(step);
    deyscroll.setLargeChange(step);
    dey.caption = curExpr.substr(static_cast<std::size_t>(v - 2), 27);
    deyscroll.setMax(len);
}

} // namespace calc
