#include "core_fixture.h"

namespace calc::test {
namespace {

TEST(Entry, DigitsPointAndOperators) {
    const Case cases[] = {
        {"digit",
         "5",
         {.expr = "5", .number = "5", .text1 = "5 ", .dey = "5", .keys = "++++-++++-", .beeps = 1}},
        {"operator",
         "5 +",
         {.expr = "5+", .number = "", .text1 = "0 ", .keys = "-+-+--++++", .beeps = 2}},
        {"point", "5 .", {.expr = "5.", .number = "5.", .text1 = "5. ", .keys = "+-++-++++-"}},
        {"point after an operator", "5 + . 5", {.expr = "5+0.5", .number = "0.5", .text1 = "0.5 "}},
        {"point first", ". 5", {.expr = "0.5", .number = "0.5", .keys = "+-++-++++-"}},
        {"point refused once there",
         "5 . 2 k:.",
         {.expr = "5.2", .number = "5.2", .keys = "+-++-++++-", .beeps = 3}},
        {"digit after a bracket multiplies", "( 2 ) 3", {.expr = "(2)*3", .number = "3"}},
        {"point after a bracket", "( 2 ) .", {.expr = "(2)*0.", .number = "0."}},
        {"dangling point dropped", "5 . +", {.expr = "5+", .dey = "5+"}},
        {"times", "5 X", {.expr = "5*"}},
        {"divide", "5 /", {.expr = "5/"}},
        {"reciprocal first", "1/x 4", {.expr = "1/4", .number = "4"}},
        {"reciprocal in a sum", "2 + 1/x 4", {.expr = "2+1/4"}},
        {"reciprocal after a digit appends",
         "5 1/x",
         {.expr = "51/", .number = "", .text1 = "0 ", .keys = "-+-+-+++++"}},
    };
    runTable(cases);
}

TEST(Entry, DigitAfterAZeroThatFollowsAnOperator) {
    // The zero gives way after times, minus, divide and the root letter, but after a plus it stays
    // and the digit is appended, so 5+0 turns into 5+03.
    const struct {
        const char* expr;
        const char* after;
    } rows[] = {{"5*0", "5*3"}, {"5-0", "5-3"}, {"5/0", "5/3"}, {"52r0", "52r3"}, {"5+0", "5+03"}};
    for (const auto& row : rows) {
        Calculator calc;
        calc.setLine(row.expr, "0");
        calc.form.Zifra_clicked(3);
        EXPECT_EQ(utf8(calc.form.curExpr), row.after) << row.expr;
    }
}

TEST(Entry, LengthLimitsRefuseDigitsSilently) {
    Calculator calc;
    calc.run("1 2 3 4 5 6 7 8 9 1 2 3");
    calc.check({.number = "123456789123", .beeps = 12}, "twelve characters");
    calc.run("4");
    // The beep count is still 12: a refused digit makes no sound and leaves the line and Text1 as
    // they were.
    calc.check({.expr = "123456789123", .text1 = "123456789123 ", .beeps = 12}, "thirteenth");

    Calculator longLine;
    std::string keys;
    for (int k = 0; k < 110; ++k) {
        keys += "1 + ";
    }
    // Each round adds two characters, so 110 rounds fill the line to the 220 at which a further
    // digit is refused.
    longLine.run(keys);
    ASSERT_EQ(longLine.form.curExpr.size(), 220u);
    const int beeps = longLine.beeper.count;
    longLine.run("7");
    EXPECT_EQ(longLine.form.curExpr.size(), 220u);
    EXPECT_EQ(longLine.beeper.count, beeps);
    longLine.run("(");
    EXPECT_EQ(longLine.form.curExpr.size(), 221u); // only digits are limited
}

TEST(Entry, RefusedDigitStillShowsTheDroppedZero) {
    // A zero after an operator is dropped before the length test; when the
    // digit is then refused the line must show what curExpr holds.
    Calculator calc;
    std::string expr;
    while (expr.size() < 219) {
        expr += "1+";
    }
    // The loop stops at 220 characters, ending in "+". Cutting to 219 makes the line end in a
    // digit, and "*0" brings it to 221. Dropping the zero leaves 220, which is still too long for
    // the 5 to be accepted.
    expr = expr.substr(0, 219) + "*0";
    ASSERT_EQ(expr.size(), 221u);
    calc.setLine(expr, "0");
    calc.form.Zifra_clicked(5);
    const std::string now = utf8(calc.form.curExpr);
    EXPECT_EQ(now, expr.substr(0, 220));
    // The label shows the last 24 characters of a long line, so a stale label would still end in
    // the dropped zero.
    EXPECT_EQ(utf8(calc.form.dey.caption), now.substr(now.size() - 24));
    EXPECT_EQ(calc.beeper.count, 0);
}

TEST(Entry, MinusIsNotDoubled) {
    Calculator calc;
    calc.run("5 -");
    // The line already ends in "-", so this call must add nothing; otherwise it would read 5--.
    calc.form.minus();
    calc.check({.expr = "5-"}, "second minus");
}

TEST(Entry, OperationsOnAnEmptyLineStayConsistent) {
    // Reached only when the key table is bypassed (or by keys it leaves on).
    const struct {
        const char* name;
        // A pointer to member lets one loop call every handler in the table. The call needs its
        // inner parentheses, because a function call binds tighter than the .* operator.
        void (Form1::*op)();
        const char* expr;
        int openBrackets;
    } rows[] = {
        {"close bracket", &Form1::RSk, "", 0}, {"minus", &Form1::minus, "-", 0},
        {"plus", &Form1::plus, "+", 0},        {"point", &Form1::toch, "0.", 0},
        {"open bracket", &Form1::LSk, "(", 1}, {"delete", &Form1::Backspace, "", 0},
        {"sign change", &Form1::otriz, "", 0}, {"= C", &Form1::COch, "", 0},
    };
    for (const auto& row : rows) {
        Calculator calc;
        calc.form.cmdRSkobka.enabled = true; // as Init leaves it
        (calc.form.*row.op)();
        calc.check({.expr = row.expr, .dey = row.expr, .openBrackets = row.openBrackets}, row.name);
        // The check above has already matched the form's count with the row's, so the row's count
        // can stand in here: with no bracket open, the flag must be off.
        EXPECT_FALSE(calc.form.inBracket && row.openBrackets == 0) << row.name;
    }
}

// A lone "0" (no key leaves one on an empty line now; a recalled or opened
// tape line can) gives way to the mouse digit, not to the keyboard's.
TEST(Entry, ALoneZeroGivesWayToTheMouseDigitOnly) {
    Calculator mouse;
    mouse.setLine("0", "0");
    mouse.form.Zifra_clicked(5);
    mouse.check({.expr = "5", .number = "5"}, "mouse");
    Calculator keyboard;
    keyboard.setLine("0", "0");
    keyboard.form.KeyPress(U'5');
    keyboard.check({.expr = "05", .number = "05"}, "keyboard");
}

// A digit refused by the length limit after dropping a zero that followed
// an operator leaves the line ending with the operator: "0" goes off there,
// as typing that line would leave it.
TEST(Entry, ARefusedDigitThatDroppedAZeroSwitchesTheZeroOff) {
    Calculator calc;
    const std::string line = std::string(219, '1') + "*0";
    calc.setLine(line, "0");
    calc.form.Zifra[0].enabled = true;
    calc.form.Zifra_clicked(5);
    calc.check({.expr = line.substr(0, 220).c_str(), .number = ""}, "refused");
    EXPECT_FALSE(calc.form.Zifra[0].enabled);
}

} // namespace
} // namespace calc::test
