#include "calc/evaluate_text.h"

#include <gtest/gtest.h>

#include <string>

namespace calc {
namespace {

using controls::fromUtf8;
using controls::toUtf8;
using Status = Evaluation::Status;

TEST(EvaluateText, ResultsAndFailures) {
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
    const Evaluation e = EvaluateText(parser, U"x*2", [&](parser::clsExprParser& p) {
        ++calls;
        ASSERT_EQ(p.VarTop(), 1);
        p.setVarValue(1, 4);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(toUtf8(e.text), "8");
    EvaluateText(parser, U"2+)", [&](parser::clsExprParser&) { ++calls; });
    EXPECT_EQ(calls, 1); // no hook for a text that does not compile
}

TEST(RoundResult, PlacesAndHalves) {
    const struct {
        const char* text;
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
    };
    for (const auto& row : rows) {
        EXPECT_EQ(toUtf8(RoundResult(fromUtf8(row.text), row.places)), row.result)
            << row.text << " to " << row.places;
    }
}

TEST(TidyNumberText, Table) {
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
