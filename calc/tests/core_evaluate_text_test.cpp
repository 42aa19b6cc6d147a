/*
 * Checks the text and number routines beneath the calculator without a form: evaluating an
 * expression, rounding the result and tidying its text. Evaluation reports a status beside its
 * result, since a failure also yields a plausible looking zero or an empty text. Rounding exists
 * for texts and for doubles, and one test holds the two forms to the same answers. The expected
 * texts are exact, down to the missing zero in .5 and the form of the exponent.
 */
#include "calc/evaluate_text.h"

#include <gtest/gtest.h>

#include <string>

namespace calc {
namespace {

using controls::fromUtf8;
using controls::toUtf8;
using Status = Evaluation::Status;

TEST(EvaluateText, ResultsAndFailures) {
    // The two failures differ in their text: one found while evaluating gives "0", one found while
    // compiling gives "". An open bracket is an error here, as in "(2+(3)"; nothing at this level
    // closes it.
    const struct {
        const char* text;
        Status status;
        const char* result;
    } rows[] = {
        {"2+3", Status::Ok, "5"},
        {"  1/2  ", Status::Ok, ".5"},
        {"-1/4", Status::Ok, "-.25"},
        {"10^15", Status::Ok, "1E+15"},
        {"1/3", Status::Ok, ".333333333333333"},
        {"1/0", Status::EvaluationError, "0"},
        {"1E300*1E300", Status::EvaluationError, "0"},
        {"2+)", Status::SyntaxError, ""},
        {"(2+(3)", Status::SyntaxError, ""},
    };
    parser::clsExprParser parser; // one parser for all, as the calculator keeps it
    for (const auto& row : rows) {
        const Evaluation e = EvaluateText(parser, fromUtf8(row.text));
        EXPECT_EQ(e.status, row.status) << row.text;
        EXPECT_EQ(toUtf8(e.text), row.result) << row.text;
        if (row.status == Status::SyntaxError) {
            EXPECT_FALSE(parser.ErrorDescription().empty()) << row.text;
        }
    }
}

TEST(EvaluateText, HookRunsBetweenCompilingAndEvaluating) {
    parser::clsExprParser parser;
    int calls = 0;
    // The hook is the moment to give variables their values: compiling has found x, and evaluating
    // has not yet read it. Variables count from 1, so x is number 1, and with 4 in it x*2 gives 8.
    const Evaluation e = EvaluateText(parser, U"x*2", [&](parser::clsExprParser& p) {
        ++calls;
        // A failed ASSERT returns from the lambda only, not from the test, so the evaluation would
        // go on with x unset.
        ASSERT_EQ(p.VarTop(), 1);
        p.setVarValue(1, 4);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(toUtf8(e.text), "8");
    EvaluateText(parser, U"2+)", [&](parser::clsExprParser&) { ++calls; });
    EXPECT_EQ(calls, 1); // no hook for a text that does not compile
}

TEST(RoundResult, PlacesAndHalves) {
    // Rounding works on the decimal digits as written. 2.675 to 2 places is a tie, and the odd 7
    // goes up to 2.68; 2.665 has the even 6 and stays at 2.66. By the same rule .05 to 1 place
    // becomes 0, while .051 is past the half and becomes 0.1.
    const struct {
        // Read only as far as it forms a number: "5 apples" counts as 5, "1E+" as 1, and "+-5" or
        // an empty text as 0.
        const char* text;
        // Counted from the decimal point, not in significant digits, so 1.23456789012345E-05 to 10
        // places keeps just 1.23457E-05. A negative count rounds to tens, hundreds and so on: 1250
        // to -2 is a tie that goes to the even 1200. The smallest int is written as a subtraction
        // because 2147483648 does not fit an int.
        int places;
        const char* result;
    } rows[] = {
        {".333333333333333", 10, "0.3333333333"},
        {".333333333333333", 2, "0.33"},
        {".25", 1, "0.2"}, // halves go to the even digit
        {".75", 1, "0.8"},
        {"-.25", 1, "-0.2"},
        {"2.675", 2, "2.68"}, // a half as written, though binary holds less
        {"2.665", 2, "2.66"},
        {".05", 1, "0"},
        {".051", 1, "0.1"},
        {".0004", 3, "0"},
        {"-.0004", 3, "0"},
        {"9.96", 1, "10"},
        {"99.95", 1, "100"},
        {"123.456", 2, "123.46"},
        {"20", 10, "20"},
        {"-2", 10, "-2"},
        {"123456789012345", 10, "123456789012345"},
        {"1E+20", 10, "1E+20"},
        {"1.5E-20", 10, "0"},
        {"1.23456789012345E-05", 10, "1.23457E-05"},
        {".666666666666667", 12, "0.666666666667"},
        {"", 10, "0"},
        {"5 apples", 3, "5"},
        {"2.5", 0, "2"},
        {"-9.5", 0, "-10"},
        {"1250", -2, "1200"},
        {"1350", -2, "1400"},
        {"999999999999999", -1, "1E+15"},
        {"1.5E+300", -300, "2E+300"},
        {".0001", 4, "0.0001"},
        {".00001", 5, "1E-05"},
        {".000125", 5, "0.00012"},
        {"- 1 2 . 3 4 5", 2, "-12.34"}, // blanks anywhere are skipped
        {"0001.50000000000000000000", 3, "1.5"},
        {"1D3", 2, "1000"},
        {"1E", 2, "1"},
        {"1E+", 2, "1"},
        {"+-5", 2, "0"},
        {"&H1F", 2, "31"},
        {"1.23456789012345678", 10, "1.2345678901"},
        {".12500000000000000001", 2, "0.12"}, // past 15 digits, as binary holds it
        {"1E+400", 2, "0"},
        {"1.79769313486232E+308", 2, "1.79769313486232E+308"}, // the largest double
        {"1E-310", 2, "0"},
        {"1E+301", 2, "1E+301"},
        {"9.99999999999999E+300", 2, "9.99999999999999E+300"},
        {"1.5", 2147483647, "1.5"},
        {"1.5", -2147483647 - 1, "0"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(toUtf8(RoundResult(fromUtf8(row.text), row.places)), row.result)
            << row.text << " to " << row.places;
    }
}

// The forms for callers with their own buffers give what EvaluateText and
// RoundResult give.
TEST(ValueForms, AgreeWithTheTextForms) {
    const struct {
        double value;
        int places;
        const char* text;
        const char* rounded;
    } rows[] = {
        {1.0 / 3, 10, ".333333333333333", "0.3333333333"},
        {-0.25, 1, "-.25", "-0.2"},
        {2.675, 2, "2.675", "2.68"}, // rounded as its text shows it
        {0.0, 10, "0", "0"},
        {-0.0, 10, "0", "0"},
        {1e15, 10, "1E+15", "1E+15"},
        {99.95, 1, "99.95", "100"},
        {1.23456789012345e-5, 10, "1.23456789012345E-05", "1.23457E-05"},
        {123456.7890123456, 3, "123456.789012346", "123456.789"},
        {1e301, 10, "1E+301", "1E+301"},
        {5e-324, 400, "4.94065645841247E-324", "4.94065645841247E-324"},
        {100000000000000.5, 10, "100000000000000", "100000000000000"}, // exact halves
        {100000000000001.5, 10, "100000000000002", "100000000000002"},
        {999999999999999.9, 10, "1E+15", "1E+15"},
        {9.999999999999999e-6, 12, "1E-05", "1E-05"},
        {-2.5e-5, 10, "-2.5E-05", "-2.5E-05"},
        {0.000123456789012345, 10, ".000123456789012345", "0.0001234568"},
    };
    for (const auto& row : rows) {
        // The bracket is there to show that both functions append to the buffer and do not clear
        // what it holds.
        std::string text = "[";
        AppendNumberText(row.value, text);
        EXPECT_EQ(text, std::string("[") + row.text) << row.value;
        std::string rounded = "[";
        AppendRoundResult(row.value, row.places, rounded);
        EXPECT_EQ(rounded, std::string("[") + row.rounded) << row.value << " to " << row.places;
        // Rounding the printed text must match rounding the double itself. The two would part on
        // 2.675, which binary holds slightly below the half, if the double were not rounded by its
        // 15 digit text.
        EXPECT_EQ(toUtf8(RoundResult(fromUtf8(row.text), row.places)), row.rounded) << row.text;
    }
}

TEST(EvaluateValue, ResultsAndFailures) {
    const struct {
        const char* text;
        Status status;
        double value;
    } rows[] = {
        {"  2+3  ", Status::Ok, 5},
        {"30\u00b015'", Status::Ok, 30.25},
        {"1/0", Status::EvaluationError, 0},
        {"2+)", Status::SyntaxError, 0},
    };
    parser::clsExprParser parser;
    for (const auto& row : rows) {
        const ValueEvaluation e = EvaluateValue(parser, row.text);
        EXPECT_EQ(e.status, row.status) << row.text;
        // Compared exactly, which works because 5, 30.25 and 0 have exact binary forms. A failure
        // gives 0 as well, so only the status tells it from a true zero.
        EXPECT_EQ(e.value, row.value) << row.text;
        EXPECT_EQ(e.status == Status::Ok, parser.ErrorDescription().empty()) << row.text;
    }
}

TEST(TidyNumberText, Table) {
    // Zeros are cut only behind a decimal point, so 100 stays whole, and the point goes once
    // nothing follows it. A text with an exponent keeps its zeros, as 1.50E+20 shows.
    const struct {
        const char* text;
        const char* tidy;
    } rows[] = {
        {".5", "0.5"},  {"-.25", "-0.25"}, {"2.50", "2.5"},
        {"3.", "3"},    {"", "0"},         {"1.5E+20", "1.5E+20"},
        {"100", "100"}, {" 20.0 ", "20"},  {"1.50E+20", "1.50E+20"},
        {"-", "-"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(toUtf8(TidyNumberText(fromUtf8(row.text))), row.tidy) << row.text;
    }
}

} // namespace
} // namespace calc
