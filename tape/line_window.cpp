#include "tape/line_window.h"

#include "tape/numberAt.h"

namespace tape {

bool showWindow(const controls::Text& line, controls::ScrollBar& bar, controls::Label& label) {
    if (line.empty()) {
        return false;
    }
    const int v = bar.value();
    const int len = textLength(line);
    const controls::Text last = numberAt(line, position16(line.size()));
    if (v < 2 || v - 1 >= len - textLength(last)) {
        return false; // the window would begin inside or after the last number
    }
    // A window start on an operator gives an empty number, a step of 0:
    // the bar then keeps its former step.
    const int step = textLength(numberAt(line, position16(static_cast<std::size_t>(v - 1))));
    bar.setSmallChange(step);
    bar.setLargeChange(step);
    label.caption = line.substr(static_cast<std::size_t>(v - 2), kWindowChars);
    bar.setMax(len);
    return true;
}

} // namespace tape
