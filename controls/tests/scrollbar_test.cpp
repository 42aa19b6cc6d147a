/*
 * Checks when a scroll bar reports a change, how it keeps its value in range and which steps it
 * accepts, by counting or recording the onChange calls.
 */
#include "controls/controls.h"

#include <gtest/gtest.h>

namespace {

using controls::ScrollBar;

TEST(ScrollBar, ChangeRunsOnlyWhenTheValueReallyChanges) {
    ScrollBar bar(2, 1000, 28, 1, 10);
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    bar.setValue(28);
    EXPECT_EQ(changes, 0);
    bar.setValue(30);
    bar.setValue(30);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bar.value(), 30);
}

TEST(ScrollBar, ChangeRunsNestedInsideTheSetter) {
    ScrollBar bar(2, 1000, 28, 1, 10);
    std::vector<int> seen;
    bar.onChange = [&] {
        seen.push_back(bar.value());
        if (bar.value() == 40) {
            // The inner call runs this handler again with 50, which fails the test for 40, so the
            // nesting ends after two entries.
            bar.setValue(50); // a handler that moves the bar again
        }
    };
    bar.setValue(40);
    EXPECT_EQ(seen, (std::vector<int>{40, 50}));
    EXPECT_EQ(bar.value(), 50);
}

TEST(ScrollBar, ValuesStayWithinTheRange) {
    ScrollBar bar(6, 1000, 6, 1, 2);
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    bar.setValue(5000);
    EXPECT_EQ(bar.value(), 1000);
    bar.setMax(5); // below min: max stays at min, the value follows
    EXPECT_EQ(bar.max(), 6);
    EXPECT_EQ(bar.value(), 6);
    // One change from 6 to 1000, and one back to 6 when the range shrinks to a single value.
    EXPECT_EQ(changes, 2);
}

TEST(ScrollBar, AZeroStepKeepsTheFormerStep) {
    ScrollBar bar(2, 1000, 28, 1, 10);
    bar.setSmallChange(0);
    bar.setLargeChange(-3);
    EXPECT_EQ(bar.smallChange(), 1);
    EXPECT_EQ(bar.largeChange(), 10);
    bar.setSmallChange(4);
    EXPECT_EQ(bar.smallChange(), 4);
}

} // namespace
