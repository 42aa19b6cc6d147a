#include "core_fixture.h"

namespace calc::test {
namespace {

TEST(Deletion, Table) {
    const Case cases[] = {
        {"digit after an operator",
         "5 + 3 Del",
         {.expr = "5+", .number = "", .text1 = "+", .keys = "-+-+-+++++", .beeps = 5}},
        {"and typing goes on", "5 + 3 Del 4", {.expr = "5+4", .text1 = "4 ", .beeps = 6}},
        {"closing bracket opens again",
         "( 5 ) Del",
         {.expr = "(5", .number = "5", .openBrackets = 1, .inBracket = 1, .keys = "+++-+++++-"}},
        {"the point key's zero goes whole",
         "5 + . Del",
         {.expr = "5+", .number = "", .keys = "-+-+--++++"}},
        {"a point of a number", "5 . Del", {.expr = "5", .number = "5", .keys = "++++-++++-"}},
        {"open bracket",
         "2 + ( Del",
         {.expr = "2+", .number = "(", .text1 = "+", .openBrackets = 0, .inBracket = 0}},
        {"the only bracket",
         "( Del",
         {.expr = "",
          .number = "",
          .text1 = "0 ",
          .dey = "",
          .openBrackets = 0,
          .inBracket = 0,
          .keys = "-+-+-++-++"}},
        {"the only digit",
         "7 Del",
         {.expr = "", .text1 = "0 ", .dey = "", .keys = "-+-+-++-+-", .beeps = 3}},
        {"operator: the number before it comes back",
         "1 2 + Del",
         {.expr = "12", .number = "12", .text1 = "12 ", .keys = "++++-++++-"}},
        {"operator after a bracket",
         "( 5 ) X Del",
         {.expr = "(5)", .number = "", .text1 = "0 ", .inBracket = 0, .keys = "++++-+-++-"}},
        // "0" and "." as typing the line left would have them
        {"back into a number the zero is on again",
         "k:45+10+<<05 Enter",
         {.expr = "45+105", .lastLine = "45+105=150"}},
        {"back to an operator the zero is off", "3 X 5 Del", {.expr = "3*", .keys = "-+-+-+++++"}},
        {"back into a number with a point the point is off",
         "5 . 2 + Del k:.",
         {.expr = "5.2", .keys = "+-++-++++-"}},
        {"back to a bracket the zero is on", "( 5 ) X Del 0", {.expr = "(5)*0", .number = "0"}},
        {"and a point starts a number", "( 5 . 2 ) X Del .", {.expr = "(5.2)*0.", .number = "0."}},
        {"Esc deletes too", "5 + 3 Esc", {.expr = "5+", .beeps = 5}},
        {"Backspace key beeps once", "5 + 3 k:<", {.expr = "5+", .beeps = 4}},
        {"Backspace on the empty line only beeps",
         "k:<",
         {.expr = "", .text1 = "0 ", .keys = "-+-+-++-++", .beeps = 1}},
    };
    runTable(cases);
}

TEST(Deletion, PickedTexts) {
    const struct {
        const char* expr;
        const char* number;
        const char* after;
        const char* numberAfter;
    } rows[] = {
        {"0+", "", "0", "+ "},   // a lone zero at position 1
        {"52r", "52", "5", "5"}, // the root letter goes with its 2
        {"(0+", "", "(0", "0"},  // back to the bracket, which is not taken
        // any other character goes as a digit does: a letter, a comma, the
        // exponent mark of a picked result
        {"5s", "5s", "5", "5"},
        {"1,", "1,", "1", "1"},
        {"9.9999998E", "9.9999998E", "9.9999998", "9.9999998"},
        {"2+.5E", ".5E", "2+.5", ".5"},
        {"2*E", "E", "2*", ""},
        {"3*0+", "", "3*0", "3*0"}, // a lone zero: the line back to its start
        // a point after ")" (a sign change left the number "0") goes alone:
        // the ")" before it stays
        {"7*(-0.).", "0.", "7*(-0.)", "0"},
    };
    for (const auto& row : rows) {
        Calculator calc;
        calc.setLine(row.expr, row.number);
        calc.form.Backspace();
        EXPECT_EQ(utf8(calc.form.curExpr), row.after) << row.expr;
        EXPECT_EQ(utf8(calc.form.curNumber), row.numberAfter) << row.expr;
    }
}

// Del shortens any line, whatever it holds, until it is empty; the keys
// then stand as after "C" (but for "?", which depends on the way).
TEST(Deletion, EmptiesAnyLine) {
    for (const char* line : {"1,234.56", "2*Sqr(2)+5km", "1.5E+20*x", "(2+(3", "\xC2\xB5s;|"}) {
        Calculator calc;
        calc.setLine(line, line);
        std::size_t length = calc.form.curExpr.size();
        while (length > 0) {
            calc.form.Backspace();
            ASSERT_LT(calc.form.curExpr.size(), length) << line;
            length = calc.form.curExpr.size();
        }
        calc.check({.number = "", .text1 = "0 ", .openBrackets = 0, .inBracket = 0}, line);
        EXPECT_EQ(keyStates(calc.form).substr(0, 9), "-+-+-++-+") << line;
    }
}

} // namespace
} // namespace calc::test
