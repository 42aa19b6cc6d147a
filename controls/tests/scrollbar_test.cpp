/*
 * Checks when a bar runs its Change and how it keeps the value and steps in bounds, starting from
 * the two start states of the calculator's bars.
 */
#include "controls/controls.h"

#include <gtest/gtest.h>

namespace {

using controls::kLineBarStart;
using controls::kTapeBarStart;
using controls::ScrollBar;

TEST(ScrollBar, ChangeRunsOnlyWhenTheValueReallyChanges) {
    ScrollBar bar(kLineBarStart);
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    bar.setValue(kLineBarStart.value);
    EXPECT_EQ(changes, 0);
    bar.setValue(30);
    bar.setValue(30);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bar.value(), 30);
}

TEST(ScrollBar, ChangeRunsNestedInsideTheSetter) {
    ScrollBar bar(kLineBarStart);
    std::vector<int> seen;
    bar.onChange = [&] {
        seen.push_back(bar.value());
        if (bar.value() == 40) {
            bar.setValue(50); // a handler that moves the bar again
        }
    };
    bar.setValue(40);
    // 40 is recorded before the handler sets 50, and the nested run records 50 before the outer
    // setValue returns; at 50 the handler stops.
    EXPECT_EQ(seen, (std::vector<int>{40, 50}));
    EXPECT_EQ(bar.value(), 50);
}

TEST(ScrollBar, ValuesStayWithinTheRange) {
    ScrollBar bar(kTapeBarStart);
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    // 5000 is cut to 1000, the first change; setMax(5) then leaves max at 6 and pulls the value
    // from 1000 to 6, the second.
    bar.setValue(kTapeBarStart.max + 4000);
    EXPECT_EQ(bar.value(), kTapeBarStart.max);
    bar.setMax(kTapeBarStart.min - 1); // below min: max stays at min, the value follows
    EXPECT_EQ(bar.max(), kTapeBarStart.min);
    EXPECT_EQ(bar.value(), kTapeBarStart.min);
    EXPECT_EQ(changes, 2);
}

TEST(ScrollBar, AZeroStepKeepsTheFormerStep) {
    ScrollBar bar(kLineBarStart);
    bar.setSmallChange(0);
    bar.setLargeChange(-3);
    EXPECT_EQ(bar.smallChange(), kLineBarStart.smallChange);
    EXPECT_EQ(bar.largeChange(), kLineBarStart.largeChange);
    bar.setSmallChange(4);
    EXPECT_EQ(bar.smallChange(), 4);
}

} // namespace
