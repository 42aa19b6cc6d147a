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
    ScrollBar(int min, int max, int value, int smallChange, int largeChange);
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

    // Everything but the Change callback; restore() puts it back without
    // running Change.
    struct State {
        int min, max, value, smallChange, largeChange;
        bool operator==(const State&) const = default;
    };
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

} // namespace controls
