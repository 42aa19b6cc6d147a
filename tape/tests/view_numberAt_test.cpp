/*
 * Checks how a number is picked out of a line of text at a given character position. One test runs
 * a table of texts and positions and compares the exact string found. The other sweeps positions
 * across and beyond a text full of stop characters and looks only at which characters come back,
 * so it holds whatever number each position yields.
 */
#include "tape/numberAt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    const char* text;
    // Counts characters from 1: in "12+345=357" position 5 is the '4', and the digits around it
    // give "345". Zero and negative values are legal input and expect an empty result.
    std::int16_t position;
    const char* number;
};

const Case kCases[] = {
    // the worked examples
    {"forward to equals, backward to plus", "12+345=357", 5, "345"},
    {"backward stops at equals", "12+345=357", 9, "357"},
    {"minus after times is a sign, backward", "5*-3=-15", 4, "-3"},
    {"minus after times is a sign, on the sign", "5*-3=-15", 3, "-3"},
    {"minus after equals is a sign", "5*-3=-15", 7, "-15"},
    {"leading minus of the line", "-5", 2, "-5"},
    {"on the leading minus itself", "-5", 1, "5"},
    {"open bracket collected forward", "2*(3+4)", 3, "(3"},
    {"close bracket collected backward", "2*(3+4)=14", 8, "4)"},
    {"leading point gains a zero", ".5+1", 1, "0.5"},
    {"letter operator stops both scans", "2*s30", 3, ""},
    // edges
    {"empty text", "", 1, ""},
    {"position zero", "12", 0, ""},
    {"negative position", "12", -4, ""},
    {"past the end gives the last number", "12+345", 40, "345"},
    {"operator gives the number on its left", "12+345", 3, "12"},
    {"minus zero becomes zero", "5*-0", 4, "0"},
    {"zero point becomes zero", "1+0.", 3, "0"},
    {"minus point gains a zero", "2*-.5", 4, "-0.5"},
    {"inner blank stays, end blanks go", " 1 2 +3", 2, "1 2"},
    {"bracket is no sign prefix", "2*(-3)", 5, "3"},
    {"brace is a sign prefix", "{-3", 3, "-3"},
    {"stop character at position one is taken", "+5", 1, "+"},
    {"power sign before minus", "2^-3", 4, "-3"},
    {"other characters are collected", "abd+1", 2, "abd"},
};

TEST(NumberAt, FindsTheNumberAtThePosition) {
    for (const Case& c : kCases) {
        // A failed EXPECT lets the loop go on, so one run reports all the rows that differ.
        EXPECT_EQ(controls::toUtf8(tape::numberAt(controls::fromUtf8(c.text), c.position)),
                  std::string(c.number))
            << c.name << ": \"" << c.text << "\" at " << c.position;
    }
}

TEST(NumberAtPositions, NeverReadsOutsideTheText) {
    // Every position of a text full of stop characters and signs, and far
    // past its end: the result holds only the text's characters and the
    // zero the tidying may add (the sanitizer build watches the reads).
    const controls::Text text = controls::fromUtf8("-(-1)*-.5^-r(s-c=)-");
    // The text has 19 characters, so 20 to 200 lie past its end. An empty result passes, since the
    // inner loop then checks nothing.
    for (int p = -2; p <= 200; ++p) {
        for (const char32_t ch : tape::numberAt(text, static_cast<std::int16_t>(p))) {
            EXPECT_TRUE(ch == U'0' || text.find(ch) != controls::Text::npos) << p;
        }
    }
}

} // namespace
