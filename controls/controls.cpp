/*
 * Keeps min <= max and the value between them; the range setters pass the old value through
 * setValue, so onChange runs only if clamping moved it.
 */
#include "controls/controls.h"

#include <algorithm>

namespace controls {

// max_ and value_ read members initialised before them, in declaration order.
ScrollBar::ScrollBar(const State& start)
    : min_(start.min), max_(std::max(start.min, start.max)),
      value_(std::clamp(start.value, min_, max_)), smallChange_(start.smallChange),
      largeChange_(start.largeChange) {}

void ScrollBar::setValue(int value) {
    value = std::clamp(value, min_, max_);
    if (value == value_) {
        return;
    }
    // Stored before the callback, so a handler reads the new value and may set the bar again.
    value_ = value;
    if (onChange) {
        onChange();
    }
}

void ScrollBar::setMin(int min) {
    min_ = min;
    max_ = std::max(max_, min_);
    setValue(value_);
}

void ScrollBar::setMax(int max) {
    max_ = std::max(max, min_);
    setValue(value_);
}

void ScrollBar::setSmallChange(int step) {
    if (step > 0) {
        smallChange_ = step;
    }
}

void ScrollBar::setLargeChange(int step) {
    if (step > 0) {
        largeChange_ = step;
    }
}

void ScrollBar::restore(const State& s) {
    min_ = s.min;
    max_ = std::max(s.max, s.min);
    value_ = std::clamp(s.value, min_, max_);
    smallChange_ = s.smallChange;
    largeChange_ = s.largeChange;
}

} // namespace controls
