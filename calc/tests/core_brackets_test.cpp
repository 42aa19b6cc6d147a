/*
 * Plays key sequences on a calculator and compares the resulting line, current number, bracket
 * state and enabled keys with expected values, first for brackets, then for the sign change. Two
 * tables pair each sequence with its expected state and go through runTable. The last test drives
 * Calculator directly, as it needs a line set without typing and a key state taken before the
 * call.
 */
#include "core_fixture.h"

namespace calc::test {
namespace {

// A bracket or point that follows a finished operand brings its own "*": "2 (" gives "2*(" and "(
// 5 . 2 ) ." gives "(5.2)*0.". A ")" with no operand before it is refused, so "( 5 + )" stays
// "(5+" with its bracket still open.
TEST(Brackets, OpenAndClose) {
    // openBrackets and inBracket do not move together: "( ( 2 )" leaves one bracket open while
    // inBracket is already 0.
    const Case cases[] = {
        {"open on an empty line",
         "(",
         {.expr = "(",
          .number = "",
          .text1 = "0 ",
          .openBrackets = 1,
          .inBracket = 1,
          .keys = "-+-+++++++"}},
        {"open after a digit multiplies", "2 (", {.expr = "2*(", .openBrackets = 1}},
        {"open after an operator", "2 + (", {.expr = "2+("}},
        {"open after a bracket multiplies", "( 2 ) (", {.expr = "(2)*(", .openBrackets = 1}},
        {"open drops a dangling point", "2 . (", {.expr = "2*("}},
        {"close right after open appends nothing",
         "( )",
         {.expr = "(", .openBrackets = 1, .inBracket = 1, .keys = "-+-+++++++"}},
        {"close after an operator appends nothing",
         "( 5 + )",
         {.expr = "(5+", .openBrackets = 1, .inBracket = 1}},
        {"close",
         "( 2 )",
         {.expr = "(2)",
          .number = "",
          .text1 = "0 ",
          .openBrackets = 0,
          .inBracket = 0,
          .keys = "++++-+-++-"}},
        {"close one of two",
         "( ( 2 )",
         {.expr = "((2)", .openBrackets = 1, .inBracket = 0, .keys = "++++++-++-"}},
        {"close drops a dangling point", "( 2 . )", {.expr = "(2)"}},
        {"operator after a bracket", "( 2 ) +", {.expr = "(2)+"}},
        {"New forgets an open bracket",
         "( ( New",
         {.expr = "", .openBrackets = 0, .inBracket = 0, .keys = "-+-+-++-++"}},
        {"after New a deleted operator enables no close",
         "( New 1 / Del",
         {.expr = "1", .openBrackets = 0, .inBracket = 0, .keys = "++++-++++-"}},
        {"New after a Del that switched ( off",
         "( 2 ) Del New",
         {.expr = "", .openBrackets = 0, .inBracket = 0, .keys = "-+-+-++-++"}},
        // "0" goes off at "(" and "." on at ")" whatever came before, so the
        // keys are those of typing the line afresh
        {"no zero begins a number after a digit's bracket",
         "2 (",
         {.expr = "2*(", .keys = "-+-++++++-"}},
        {"a point after the bracket of a number with one",
         "( 5 . 2 ) .",
         {.expr = "(5.2)*0.", .number = "0."}},
    };
    runTable(cases);
}

// After "+" or "-" the sign change flips that operator, and after "*" or "(" it puts a minus
// before the number or takes it out again.
TEST(SignChange, Table) {
    // The number keeps its minus when the operator turns to plus: "5 - 3 +/-" gives the line "5+3"
    // but the number "-3".
    const Case cases[] = {
        {"whole number", "5 +/-", {.expr = "-5", .number = "-5", .text1 = "-5", .dey = "-5"}},
        {"whole number back", "5 +/- +/-", {.expr = "5", .number = "5", .text1 = "5"}},
        {"whole number with a point",
         "5 . +/-",
         {.expr = "-5", .number = "-5", .keys = "++++-++++-"}},
        {"fraction", ". 5 +/-", {.expr = "-0.5", .number = "-0.5"}},
        {"open bracket", "( +/-", {.expr = "-(", .dey = "-("}},
        {"open bracket back", "( +/- +/-", {.expr = "(", .dey = "("}},
        {"open bracket with the bracket left in the number by deletions",
         "( 8 k:- k:< Del k:-",
         {.expr = "-(", .openBrackets = 1, .inBracket = 1}},
        {"plus becomes minus", "5 + 3 +/-", {.expr = "5-3", .number = "-3", .text1 = "-3 "}},
        {"minus becomes plus", "5 - 3 +/-", {.expr = "5+3", .number = "-3"}},
        {"sign after times", "5 X 3 +/-", {.expr = "5*-3", .number = "-3"}},
        {"sign after times back", "5 X 3 +/- +/-", {.expr = "5*3", .number = "3"}},
        {"sign after a bracket", "( 3 +/-", {.expr = "(-3", .number = "-3"}},
        // With no line the sign change fails at once and changes nothing.
        {"empty line",
         "+/-",
         {.expr = "", .number = "", .text1 = "0 ", .dey = "", .keys = "-+-+-++-++"}},
        {"empty line, then a digit", "+/- 5", {.expr = "5", .number = "5"}},
    };
    runTable(cases);
}

TEST(SignChange, NothingToChange) {
    Calculator calc;
    calc.run("1 2");
    // The number "2" is only the tail of "12", so the character before it is a digit and there is
    // no sign to flip.
    calc.setLine("12", "2"); // as a pick can leave it
    calc.form.otriz();
    calc.check({.expr = "12", .number = "2"}, "no operator before the number");
    EXPECT_TRUE(calc.form.Command4.enabled);

    Calculator minus;
    minus.run("5 X k:-");
    // Taken before otriz, so the check below proves that the call switched no key; the named
    // string also keeps the c_str() pointer valid during that check.
    const std::string keys = keyStates(minus.form);
    minus.form.otriz();
    minus.check({.expr = "5*-", .keys = keys.c_str()}, "line ends with a minus");
}

} // namespace
} // namespace calc::test
