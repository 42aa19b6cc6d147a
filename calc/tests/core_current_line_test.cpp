#include "core_fixture.h"

namespace calc::test {
namespace {

// Clicks "1", "+" until the line has the given length (odd lengths end in
// a digit).
std::string sumKeys(std::size_t length) {
    std::string keys;
    for (std::size_t k = 0; k < length; ++k) {
        keys += k % 2 == 0 ? "1 " : "+ ";
    }
    return keys;
}

TEST(CurrentLine, WindowFollowsALongLine) {
    Calculator calc;
    calc.run(sumKeys(23));
    calc.check({.dey = "1+1+1+1+1+1+1+1+1+1+1+1"}, "23 characters show whole");
    EXPECT_EQ(calc.form.deyscroll.value(), controls::kLineBarStart.value);
    calc.run("+");
    const std::string line = utf8(calc.form.curExpr);
    ASSERT_EQ(line.size(), 24u);
    calc.check({.dey = line.c_str()}, "24 characters");
    EXPECT_EQ(calc.form.deyscroll.max(), 24);
    EXPECT_EQ(calc.form.deyscroll.value(), 2);
    calc.run("2 3 4");
    const std::string longer = utf8(calc.form.curExpr);
    EXPECT_EQ(utf8(calc.form.dey.caption), longer.substr(longer.size() - 24));
    EXPECT_EQ(calc.form.deyscroll.max(), 27);
    EXPECT_EQ(calc.form.deyscroll.value(), 5);
    // The step is the length of the number at the window's start.
    EXPECT_EQ(calc.form.deyscroll.smallChange(), 1);
}

TEST(CurrentLine, ScrollingIntoTheLastNumberKeepsTheView) {
    Calculator calc;
    calc.run(sumKeys(21) + "+ 1 2 3 4 5 6 7 8 9");
    Form1& f = calc.form;
    ASSERT_EQ(f.curExpr.size(), 31u); // the last number starts at 23
    const Text shown = f.dey.caption;
    f.deyscroll.setValue(23); // window start 22, inside the last number's reach
    EXPECT_EQ(f.dey.caption, shown);
    f.deyscroll.setValue(3);
    EXPECT_EQ(utf8(f.dey.caption), utf8(f.curExpr).substr(1, 27));
    EXPECT_EQ(f.deyscroll.smallChange(), 1);
}

TEST(CurrentLine, ZeroStepKeepsTheFormerStep) {
    Calculator calc;
    calc.setLine("123456789012*s5+1+1+1+1+1+1+1+1+1", "1");
    Form1& f = calc.form;
    f.deyscroll.setValue(2);
    EXPECT_EQ(f.deyscroll.smallChange(), 12);
    f.deyscroll.setValue(15); // starts at the "s": no number there
    EXPECT_EQ(f.deyscroll.smallChange(), 12);
    EXPECT_EQ(f.deyscroll.largeChange(), 12);
    EXPECT_EQ(utf8(f.dey.caption).substr(0, 2), "s5");
}

TEST(CurrentLine, PastedLineLongerThanTheBarShowsItsTail) {
    Calculator calc;
    calc.run(sumKeys(24)); // chan sets the bar's Max to 24
    ASSERT_EQ(calc.form.deyscroll.max(), 24);
    std::string pasted;
    for (int k = 0; k < 20; ++k) {
        pasted += "12+";
    }
    pasted += "5";
    calc.setLine(pasted, "5");
    EXPECT_EQ(utf8(calc.form.dey.caption), pasted.substr(pasted.size() - 24));
    EXPECT_EQ(calc.form.deyscroll.value(), static_cast<int>(pasted.size()) - 22);
    EXPECT_EQ(calc.form.deyscroll.max(), static_cast<int>(pasted.size()));
}

TEST(CurrentLine, LongLastNumberKeepsTheWholeLine) {
    // The window may not start inside the last number: with a last number
    // of 23 characters or more the line keeps what step 1 put there.
    Calculator calc;
    calc.setLine("1+123456789012345678901234", "123456789012345678901234");
    EXPECT_EQ(utf8(calc.form.dey.caption), "1+123456789012345678901234");
}

} // namespace
} // namespace calc::test
