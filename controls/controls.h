// Plain models of the window's controls. Handlers write them; the window
// shows what they hold.
#pragma once

#include "controls/text.h"

#include <cstdint>
#include <functional>

namespace controls {

// Windows colour values, &H00BBGGRR; &H800000nn is system colour nn.
using Colour = std::uint32_t;

// An on-screen key: a label used as a button.
struct Key {
    Text caption;
    Text toolTip;
    bool enabled = true;
};

struct Label {
    Text caption;
};

struct EditBox {
    Text text;
    Colour foreColor = 0x800000;
};

struct MenuItem {
    Text caption;
    bool checked = false;
};

// A scroll bar whose Change runs, nested, whenever its value really changes:
// by the user (setValue from the window) or by a handler alike. Values are
// kept within min..max: a value set beyond them is moved to the nearer end,
// and lowering max below the value moves the value (and runs Change).
class ScrollBar {
  public:
    // Everything but the Change callback; restore() puts it back without
    // running Change.
    struct State {
        int min, max, value, smallChange, largeChange;
        bool operator==(const State&) const = default;
    };

    explicit ScrollBar(const State& start);
    ScrollBar(const ScrollBar&) = delete;
    ScrollBar& operator=(const ScrollBar&) = delete;

    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    int smallChange() const { return smallChange_; }
    int largeChange() const { return largeChange_; }

    void setValue(int value);
    void setMin(int min);
    void setMax(int max);
    // A step of 0 or less is no step a scroll bar can take: it is ignored.
    void setSmallChange(int step);
    void setLargeChange(int step);

    State state() const { return {min_, max_, value_, smallChange_, largeChange_}; }
    void restore(const State& s);

    // Runs after every real change of the value.
    std::function<void()> onChange;

  private:
    int min_;
    int max_;
    int value_;
    int smallChange_;
    int largeChange_;
};

// The bar of a line at the start: the current line's deyscroll and the
// tape lines' sdey2 to sdey6.
inline constexpr ScrollBar::State kLineBarStart{2, 1000, 28, 1, 10};
// The tape's bar VSl1 at the start: the view of entries 1 to 5.
inline constexpr ScrollBar::State kTapeBarStart{6, 1000, 6, 1, 2};

} // namespace controls
