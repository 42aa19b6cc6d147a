#include "core_fixture.h"

namespace calc::test {
namespace {

TEST(Deletion, Table) {
    const Case cases[] = {
        {"digit after an operator",
         "5 + 3 Del",
         {.expr = "5+", .number = "", .text1 = "+", .keys = "++-+-+++++", .beeps = 5}},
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
         {.expr = "12", .number = "12", .text1 = "12 ", .keys = "-+++-++++-"}},
        {"operator after a lone zero",
         "3 X 5 Del 0 + Del",
         {.expr = "3*0", .number = "3*0", .text1 = "3*0 "}},
        {"operator after a bracket",
         "( 5 ) X Del",
         {.expr = "(5)", .number = "5", .inBracket = 0, .keys = "-+++-+-++-"}},
        {"and the zero gives way", "3 X 5 Del 0 + Del 5", {.expr = "3*5", .number = "5"}},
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
        {"0+", "", "0", "+ "},    // a lone zero at position 1
        {"52r", "52", "5", "5"},  // the root letter goes with its 2
        {"(0+", "", "(0", "0"},   // back to the bracket, which is not taken
        {"5s", "5s", "5s", "5s"}, // nothing to delete for an unknown letter
        // the exponent mark of a picked result goes like a digit; a lone E stays
        {"9.9999998E", "9.9999998E", "9.9999998", "9.9999998"},
        {"2+.5E", ".5E", "2+.5", ".5"},
        {"2*E", "E", "2*E", "E"},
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

} // namespace
} // namespace calc::test
