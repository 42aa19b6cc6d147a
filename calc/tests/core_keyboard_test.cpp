#include "core_fixture.h"

namespace calc::test {
namespace {

TEST(Keyboard, Table) {
    const Case cases[] = {
        {"minus after a digit changes the sign",
         "k:5-3",
         {.expr = "-53", .number = "-53", .text1 = "-53 ", .beeps = 3}},
        {"subtraction is plus then minus", "k:5+-3", {.expr = "5-3", .number = "3"}},
        {"minus swaps a minus back to plus", "5 - k:-", {.expr = "5+", .beeps = 3}},
        {"negative sign after times", "k:5*-3", {.expr = "5*-3", .number = "3"}},
        {"negative sign after divide", "k:5/-3", {.expr = "5/-3"}},
        {"zeros typed, the help key untouched",
         "k:100",
         {.expr = "100", .number = "100", .keys = "++++-+++++"}},
        {"typed digit leaves the help key as it was", "5 k:3", {.keys = "++++-++++-"}},
        {"digit after a bracket", "( 2 ) k:3", {.expr = "(2)*3", .number = "3"}},
        {"zero after a bracket", "( 2 ) k:0", {.expr = "(2)*0", .number = "0"}},
        {"point operators and brackets",
         "k:(2.5+1)*3",
         {.expr = "(2.5+1)*3", .openBrackets = 0, .beeps = 9}},
        {"disabled keys do nothing and stay quiet", "k:+*/)", {.expr = "", .beeps = 0}},
        {"a switched-off bracket or point does nothing and stays quiet",
         "( 2 Del k:(2.5.", // Del sounds twice; "(" and the second "." not at all
         {.expr = "(2.5", .beeps = 7}},
        {"equals typed does nothing", "k:2+3=", {.expr = "2+3", .beeps = 3, .historyCount = 5}},
        {"other characters are taken and ignored", "k:2xq#", {.expr = "2", .beeps = 1}},
        {"space at start only beeps", "k:_", {.expr = "", .text1 = "0 ", .beeps = 1}},
        {"minus on an empty line after an operator starts a number",
         "5 + C k:-3",
         {.expr = "-3", .number = "3"}},
        {"minus at start only beeps", "k:-", {.expr = "", .number = "", .text1 = "0 ", .beeps = 1}},
        {"typed digits obey the length limits",
         "k:1234567890123",
         {.expr = "123456789012", .beeps = 12}},
    };
    runTable(cases);
}

TEST(Keyboard, MinusSubtractsAndF9ChangesTheSignWhenTicked) {
    const Case cases[] = {
        {"minus after a digit subtracts",
         "k:100-30 Enter",
         {.expr = "100-30", .text1 = "70 ", .lastLine = "100-30=70"}},
        {"minus at start does nothing, as its key is off", "k:-5", {.expr = "5", .beeps = 1}},
        {"minus after times does nothing", "k:5*-", {.expr = "5*", .beeps = 2}},
        {"minus after minus does nothing", "k:5--", {.expr = "5-", .beeps = 2}},
        {"the keypad's minus is the same character", "k:7-2_", {.lastLine = "7-2=5"}},
        {"F9 changes the sign as +/- does",
         "k:5 F9 k:+3 F9",
         {.expr = "-5-3", .number = "-3", .beeps = 5}},
        {"F9 where +/- is off does nothing", "k:5+ F9", {.expr = "5+", .beeps = 2}},
    };
    for (const Case& c : cases) {
        Calculator calc;
        calc.form.settings.keyboardMinus = true;
        calc.run(c.keys);
        calc.check(c.expect, std::string(c.name) + ": " + c.keys);
    }

    Calculator off;
    EXPECT_FALSE(off.form.F9_pressed());
    off.run("k:100-30 F9 Enter");
    off.check({.expr = "-10030", .lastLine = "-10030=-10030"}, "unticked: the sign change");
}

TEST(Keyboard, RefusedZeroGoesOnToTheFocusedControl) {
    Calculator calc;
    calc.run("5 +");
    // Expect keeps a bare pointer, so the states need a named string that outlives the check.
    // Taken before the zero, they show that the refusal switches no key.
    const std::string keys = keyStates(calc.form);
    EXPECT_FALSE(calc.form.KeyPress(U'0'));
    calc.check({.expr = "5+", .number = "", .text1 = "0 ", .keys = keys.c_str(), .beeps = 3},
               "zero after plus");
    EXPECT_TRUE(calc.form.KeyPress(U'7'));
    EXPECT_TRUE(calc.form.KeyPress(U'+'));
    EXPECT_TRUE(calc.form.KeyPress(U'+')); // refused: still taken
    EXPECT_TRUE(calc.form.KeyPress(U'='));
    EXPECT_TRUE(calc.form.KeyPress(U'\r'));
}

TEST(Keyboard, SwapTrimsTheRestOfTheLine) {
    Calculator calc;
    // The operator is keyed in first so that the form itself has gone through it; setLine then
    // puts the spaced text in place. Without its plus that text is " 5 ", which must become "5"
    // before the minus is added.
    calc.run("5 +");
    calc.setLine(" 5 +", ""); // blanks as a paste may bring them
    calc.form.KeyPress(U'-');
    calc.check({.expr = "5-", .dey = "5-"}, "swap");
}

} // namespace
} // namespace calc::test
