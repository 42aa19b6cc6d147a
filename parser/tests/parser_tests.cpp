/*
 * Checks the expression parser against tables of texts with their expected values or messages, and
 * with hand-written tests of its interface, limits, compiled table and repeated evaluation. Table
 * rows with a value go through expectValue to evaluatedAlike, which evaluates one compiled text by
 * the forced walk, by the first and repeated Eval and through a copied parser, and demands the
 * same bits and the same error from them. The later tests compare a parser that is evaluated again
 * and again with one that walks, including the table that can be read afterwards. Each test makes
 * its own parsers, so none depends on the order in which tests run.
 */
#include "parser/clsExprParser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using parser::clsExprParser;

// Fifteen significant digits, not the double nearest to the true number. The rows PI, Pi and
// acos(-1) are compared exactly with this value, so more digits here would change what they demand
// of the parser.
constexpr double pi = 3.14159265358979;

// One row of a value table. The last two members have defaults so that a plain row is just text
// and value; a null unit means that setAngleUnit is not called and the parser keeps the unit the
// compile left.
struct ValueCase {
    const char* expr;
    double value;
    double tol = 0; // relative; 0 = exact
    const char* unit = nullptr;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the expression in its
// messages, instead of the bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.expr;
}

// A row's test name from its text: letters and digits as written, every
// other character as a word, so "2*(3+4)" is 2_times_open_3_plus_4_close.
std::string rowName(std::string_view text) {
    // The last two symbols are two bytes each in UTF-8, which is why the scan compares prefixes
    // and then skips the symbol's size rather than one byte. GoogleTest accepts only letters,
    // digits and underscores in a parameter's name, so each spelling here must keep to these.
    static constexpr std::pair<std::string_view, std::string_view> words[] = {
        {"+", "plus"},
        {"-", "minus"},
        {"*", "times"},
        {"/", "over"},
        {"\\", "idiv"},
        {"^", "pow"},
        {"%", "percent"},
        {"!", "fact"},
        {"(", "open"},
        {")", "close"},
        {"[", "osquare"},
        {"]", "csquare"},
        {"{", "obrace"},
        {"}", "cbrace"},
        {"|", "bar"},
        {";", "semi"},
        {"=", "eq"},
        {"<", "lt"},
        {">", "gt"},
        {".", "point"},
        {",", "comma"},
        {" ", "blank"},
        {"'", "minutes"},
        {"\"", "seconds"},
        {"\xC2\xB0", "degrees"},
        {"\xC2\xB5", "micro"}};
    std::string name;
    // True while the last thing appended was a character taken as written, so that runs of letters
    // and digits stay together. "1.5E-3" becomes 1_point_5E_minus_3: the 5 follows a word and gets
    // an underscore, the E follows the 5 and gets none.
    bool inWord = false;
    for (std::size_t i = 0; i < text.size();) {
        // The cast matters for bytes above 0x7F: where char is signed they would be negative, and
        // std::isalnum is undefined for negative values other than EOF.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) != 0) {
            name += inWord || name.empty() ? "" : "_";
            name += static_cast<char>(c);
            inWord = true;
            ++i;
            continue;
        }
        std::string word;
        std::size_t used = 1;
        // The first match wins. No symbol in the list is the beginning of another, so the order of
        // the list does not affect the names.
        for (const auto& [symbol, spelled] : words) {
            if (text.substr(i).starts_with(symbol)) {
                word = spelled;
                used = symbol.size();
                break;
            }
        }
        // A byte without a spelling is written as its hexadecimal code, so that different texts
        // still get different names: an underscore in the text becomes x5F. The longest result,
        // such as xC3, takes four bytes with its terminator.
        if (word.empty()) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "x%02X", c);
            word = hex;
        }
        name += (name.empty() ? "" : "_") + word;
        inWord = false;
        i += used;
    }
    // The empty expression is a row too, and a parameterised test must not have an empty name.
    return name.empty() ? "empty" : name;
}

// What one evaluation gives: the value's bits and the failure.
struct Outcome {
    double value;
    std::int32_t number;
    std::string description;

    // The value is compared by its bits, which is stricter than ==: 0 and -0 differ here, and a
    // NaN equals a NaN of the same bits. A plan that gave the right number with another sign of
    // zero would therefore be noticed.
    bool operator==(const Outcome& o) const {
        return std::memcmp(&value, &o.value, sizeof value) == 0 && number == o.number &&
               description == o.description;
    }
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << o.value << " (" << o.number << " " << o.description << ")";
}

// Eval runs first because it sets the error that lastError then gives; a success resets the number
// to 0 and the description to empty.
Outcome evaluated(clsExprParser& p) {
    const double v = p.Eval();
    return {v, p.lastError().number, p.lastError().description};
}

// Evaluates an expression through the walk (a parser forced to walk, and
// the first Eval), the plan (a repeated Eval) and a copied parser, which
// must all agree; gives the walk's outcome.
Outcome evaluatedAlike(const char* expr, const char* unit = nullptr) {
    clsExprParser p;
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and does not
    // compile in a function that returns one. After a failed compile the evaluations below still
    // run and report their own mismatches.
    EXPECT_TRUE(p.StoreExpression(expr)) << p.ErrorDescription();
    // The unit has to follow StoreExpression, because a compile sets it back to RAD.
    if (unit != nullptr) {
        p.setAngleUnit(unit);
    }
    // Copied before p has evaluated anything, so both parsers start from the same untouched table
    // and the walker owes nothing to p's runs.
    clsExprParser walker = p;
    walker.forceWalk(true);
    const Outcome walked = evaluated(walker);
    // A walk writes results into the slots of the table, so a second one starts from slots that
    // the first has filled. This catches an operation that would read such a leftover.
    EXPECT_EQ(evaluated(walker), walked) << "repeated walk";
    EXPECT_EQ(evaluated(p), walked) << "first Eval";
    // The second evaluation is the one that makes the plan and runs it. A table with a percentage
    // or a random number gets no plan and walks here as well, so for those rows this repeats the
    // check above.
    EXPECT_EQ(evaluated(p), walked) << "repeated Eval (the plan)";
    EXPECT_EQ(evaluated(p), walked) << "Eval after the plan's first";
    // Taken once the plan exists, because the plan finds its operands by offsets within the
    // parser: the copy has to read its own cells and constants and give the same outcome.
    clsExprParser copy = p;
    EXPECT_EQ(evaluated(copy), walked) << "copied parser";
    return walked;
}

// Every value is checked through the walk, the plan and a copied parser.
void expectValue(const ValueCase& c) {
    // Adds the expression to any failure below, so that calls from plain tests, which have no row
    // name, can be told apart.
    SCOPED_TRACE(c.expr);
    const Outcome o = evaluatedAlike(c.expr, c.unit);
    // The number is checked apart from the value because a failed evaluation also returns 0:
    // without it, a row that expects 0, such as "()", would pass on a failure.
    EXPECT_EQ(o.number, 0) << o.description;
    if (c.tol == 0) {
        EXPECT_EQ(o.value, c.value);
    } else {
        // The tolerance is relative for values above 1 in size and absolute below. ei(10), about
        // 2492.2 with 1e-13, may be off by about 2.5e-10, while 3mg, 3e-6 with 1e-15, may be off
        // by 1e-15 and not by 3e-21.
        EXPECT_NEAR(o.value, c.value, c.tol * std::max(1.0, std::fabs(c.value)));
    }
}

// The unit is part of the name because one text may stand in a suite with two units: sin(90°)
// does, as sin_open_90_degrees_close_in_deg and the same with _in_rad. GoogleTest refuses
// duplicate names within a suite.
std::string valueRowName(const testing::TestParamInfo<ValueCase>& row) {
    const std::string name = rowName(row.param.expr);
    return row.param.unit == nullptr ? name : name + "_in_" + row.param.unit;
}

// The fixture holds no state; each instantiation below feeds its rows to the single test, so a new
// row needs no new code.
class Values : public testing::TestWithParam<ValueCase> {};
TEST_P(Values, EvaluateAlike) {
    expectValue(GetParam());
}

// Signs, priority, linking, brackets and blanks.
INSTANTIATE_TEST_SUITE_P(
    Grammar, Values,
    testing::Values(ValueCase{"", 0}, ValueCase{"()", 0}, ValueCase{"5", 5}, ValueCase{"  5 ", 5},
                    ValueCase{"2*(3+4)-5", 9}, ValueCase{"1 2+3", 15}, ValueCase{"s i n(0)", 0},
                    ValueCase{"(1+2]", 3}, ValueCase{"{2}*[3]", 6}, ValueCase{"(2)3", 23},
                    ValueCase{"2^3^2", 64}, ValueCase{"8/2/2", 2}, ValueCase{"2-3-4", -5},
                    ValueCase{"1+2*3^2", 19}, ValueCase{"(1+2)*3", 9}, ValueCase{"-2^2", 4},
                    ValueCase{"2*-3", -6}, ValueCase{"-(2+3)", -5}, ValueCase{"-(2+3)*2", -10},
                    ValueCase{"-sqr(4)", -2}, ValueCase{"-|2|", -2}, ValueCase{"--2", 2},
                    ValueCase{"---2", -2}, ValueCase{"-(-(2))", 2}, ValueCase{"--(2+1)", 3},
                    ValueCase{"-5!", 1}, ValueCase{"-(3)!", 1}, ValueCase{"3*-(2)!", 3},
                    ValueCase{"2^-1", 0.5}, ValueCase{"max(-1;2)", 2}, ValueCase{"-max(1;2)*3", -6},
                    ValueCase{"1-(-2)^2", -3}, ValueCase{"5*", 0}, ValueCase{"5+", 5},
                    ValueCase{"5^", 1}, ValueCase{"max(1;min(2;3))", 2}, ValueCase{"max(5)", 5},
                    ValueCase{"max(1+2;3)", 3}, ValueCase{"max(1;2+3)", 5}, ValueCase{"|-2|", 2},
                    ValueCase{"||2||", 2}, ValueCase{"|3|*|4|", 12}, ValueCase{"|1-|2-5||", 2},
                    ValueCase{"sin(1)^2", std::sin(1.0) * std::sin(1.0), 1e-15},
                    ValueCase{"1.5E-3", 0.0015}, ValueCase{"2e+3", 2000}, ValueCase{".5", 0.5},
                    ValueCase{"5.", 5}, ValueCase{"PI", pi}, ValueCase{"Pi", pi},
                    ValueCase{"EU", 0.577215664901533}),
    valueRowName);

// Comparisons, logic, percent, integer division and remainder.
INSTANTIATE_TEST_SUITE_P(
    Operators, Values,
    testing::Values(ValueCase{"1<2", 1}, ValueCase{"2<1", 0}, ValueCase{"1=1", 1},
                    ValueCase{"1<=2", 1}, ValueCase{"1=<2", 1}, ValueCase{"2>=2", 1},
                    ValueCase{"2=>3", 0}, ValueCase{"1<>2", 1}, ValueCase{"1+1>1", 1},
                    ValueCase{"not(5)", 0}, ValueCase{"not(0)", 1}, ValueCase{"and(2;3)", 1},
                    ValueCase{"and(1;0)", 0}, ValueCase{"or(0;-1)", 1}, ValueCase{"xor(1;1)", 0},
                    ValueCase{"xor(1;0)", 1}, ValueCase{"nxor(0;0)", 1}, ValueCase{"nand(1;0)", 1},
                    ValueCase{"nand(1;1)", 0}, ValueCase{"nor(0;0)", 1}, ValueCase{"NXor(2;0)", 0},
                    ValueCase{"10%", 0.1}, ValueCase{"(10)%", 0.1}, ValueCase{"200+10%", 220},
                    ValueCase{"200-10%", 180}, ValueCase{"200*10%", 4000}, ValueCase{"200/10%", 10},
                    ValueCase{"2*3+10%", 6.3, 1e-15}, ValueCase{"5%2", 0.52},
                    ValueCase{"5!2", 8.0658175170943879e67, 1e-15}, ValueCase{"5!", 120},
                    ValueCase{"7\\2", 3}, ValueCase{"-7\\2", -3}, ValueCase{"7.5\\2", 4},
                    ValueCase{"6.5\\2", 3}, ValueCase{"mod(7;3)", 1}, ValueCase{"mod(-7;3)", -1},
                    ValueCase{"mod(7.5;2)", 0}, ValueCase{"2^0.5", std::sqrt(2.0), 1e-15},
                    ValueCase{"0^0", 1}, ValueCase{"(-2)^3", -8}, ValueCase{"1e-400", 0},
                    ValueCase{"(0-2147483648)\\(0-1)", 2147483648.0}),
    valueRowName);

// Units of measure, SI prefixes, angle literals and implied products.
INSTANTIATE_TEST_SUITE_P(
    Literals, Values,
    testing::Values(ValueCase{"2.5kHz", 2500}, ValueCase{"5ms", 0.005}, ValueCase{"5m", 5},
                    ValueCase{"5mm", 0.005}, ValueCase{"3kg", 3}, ValueCase{"3g", 0.003},
                    ValueCase{"3mg", 3e-6, 1e-15}, ValueCase{"1cm", 0.01},
                    ValueCase{"5\xC2\xB5"
                              "A",
                              5e-6, 1e-15},
                    ValueCase{"5uA", 5e-6, 1e-15}, ValueCase{"10kOhm", 10000}, ValueCase{"5Nm", 5},
                    ValueCase{"5nm", 5e-9, 1e-15}, ValueCase{"1.5E3km", 1500000},
                    ValueCase{"2e-3s", 0.002}, ValueCase{"5mbar", 0.005}, ValueCase{"5MW", 5000000},
                    ValueCase{"5ks", 5000}, ValueCase{"5Ks", 5000}, ValueCase{"5Ms", 5000000},
                    ValueCase{"2.5kHz+500Hz", 3000},
                    ValueCase{"30\xC2\xB0"
                              "15'",
                              30.25},
                    ValueCase{"45\xC2\xB0", 45}, ValueCase{"15'", 0.25},
                    ValueCase{"30\xC2\xB0"
                              "15'30\"",
                              30.2583333333333, 1e-14},
                    ValueCase{"30.5\xC2\xB0", 30}, ValueCase{"32767\xC2\xB0", 32767},
                    // A part beyond 16 bits (rounded, halves to even) reads as 0.
                    ValueCase{"32767.5\xC2\xB0", 0},
                    ValueCase{"1\xC2\xB0"
                              "32768'",
                              1},
                    ValueCase{"2x", 0}, ValueCase{"3z^2", 0}),
    valueRowName);

// Every function at a point inside its domain and at an edge.
INSTANTIATE_TEST_SUITE_P(
    Functions, Values,
    testing::Values(
        ValueCase{"abs(-3)", 3}, ValueCase{"atn(1)", pi / 4, 1e-14}, ValueCase{"cos(0)", 1},
        ValueCase{"sin(0)", 0}, ValueCase{"tan(1)", std::tan(1.0), 1e-15},
        ValueCase{"exp(1)", std::exp(1.0), 1e-15}, ValueCase{"fix(-3.7)", -3},
        ValueCase{"int(-3.2)", -4}, ValueCase{"ln(1)", 0}, ValueCase{"log(1000)", 3, 1e-15},
        ValueCase{"rnd(0)", 0}, ValueCase{"sgn(-2)", -1}, ValueCase{"sgn(0)", 0},
        ValueCase{"sqr(0)", 0}, ValueCase{"sqr(16)", 4}, ValueCase{"cbr(8)", 2, 1e-15},
        ValueCase{"cbr(0)", 0}, ValueCase{"acos(1)", 0}, ValueCase{"acos(-1)", pi},
        ValueCase{"asin(1)", pi / 2}, ValueCase{"asin(0.5)", std::asin(0.5), 1e-14},
        ValueCase{"cosh(0)", 1}, ValueCase{"sinh(1)", std::sinh(1.0), 1e-15},
        ValueCase{"tanh(1)", std::tanh(1.0), 1e-15}, ValueCase{"acosh(1)", 0},
        ValueCase{"asinh(1)", std::asinh(1.0), 1e-15},
        ValueCase{"atanh(0.5)", std::atanh(0.5), 1e-15}, ValueCase{"fact(5)", 120},
        ValueCase{"fact(0)", 1}, ValueCase{"fact(4.5)", 24},
        ValueCase{"fact(170)", 7.257415615307994e306, 1e-14},
        ValueCase{"erf(0.5)", 0.520499877813047, 1e-14},
        ValueCase{"erf(3)", 0.999977909503001, 1e-14}, ValueCase{"erf(0)", 0},
        ValueCase{"erf(-1)", -0.842700792949715, 1e-14},
        // Below -2 the series stops at its term limit before it converges.
        ValueCase{"erf(-2.5)", -0.999593047982555, 1e-14}, ValueCase{"erf(-15)", -1},
        ValueCase{"erf(-30)", -1}, ValueCase{"gamma(5)", 24, 1e-13},
        ValueCase{"gamma(0.5)", std::sqrt(pi), 1e-13},
        ValueCase{"gamma(-1.5)", 2.3632718012073548, 1e-10},
        ValueCase{"gammaln(10)", 12.8018274800815, 1e-13},
        ValueCase{"gammaln(100)", 359.134205369575, 1e-13},
        ValueCase{"digamma(1)", -0.577215664901533, 1e-13},
        ValueCase{"digamma(10)", 2.25175258906672, 1e-13},
        ValueCase{"zeta(2)", 1.64493406684823, 1e-13},
        ValueCase{"zeta(-1)", -0.0833333333333333, 1e-12},
        ValueCase{"ei(1)", 1.89511781635594, 1e-13}, ValueCase{"ei(10)", 2492.22897624188, 1e-13},
        ValueCase{"ei(-1)", 0}, ValueCase{"csc(1)", 1 / std::sin(1.0), 1e-15},
        ValueCase{"sec(0)", 1}, ValueCase{"cot(1)", 1 / std::tan(1.0), 1e-15},
        ValueCase{"acsc(1)", pi / 2}, ValueCase{"asec(1)", 0}, ValueCase{"acot(1)", pi / 4, 1e-14},
        ValueCase{"csch(1)", 1 / std::sinh(1.0), 1e-15}, ValueCase{"sech(0)", 1},
        ValueCase{"coth(1)", 1 / std::tanh(1.0), 1e-15},
        ValueCase{"acsch(1)", std::asinh(1.0), 1e-15}, ValueCase{"asech(1)", 0},
        ValueCase{"acoth(2)", std::atanh(0.5), 1e-15}, ValueCase{"dec(-3.75)", -0.75},
        ValueCase{"rad(1)", 1}, ValueCase{"deg(180)", pi * 180 / 180},
        ValueCase{"grad(200)", pi, 1e-15}, ValueCase{"comb(5;2)", 10}, ValueCase{"comb(6;4)", 15},
        ValueCase{"comb(5;0)", 1}, ValueCase{"comb(5;7)", 1}, ValueCase{"comb(29;14)", 77558760},
        ValueCase{"max(3;-1)", 3}, ValueCase{"min(3;-1)", -1}, ValueCase{"lcm(4;6)", 12},
        ValueCase{"mcm(4;6)", 12}, ValueCase{"gcd(12;18)", 6}, ValueCase{"mcd(12;18)", 6},
        ValueCase{"gcd(5;0)", 5}, ValueCase{"beta(2;3)", 1.0 / 12, 1e-13},
        ValueCase{"root(8;3)", 2, 1e-15}, ValueCase{"round(3.14159;2)", 3.14},
        ValueCase{"round(2.5;0)", 2}, ValueCase{"round(-2.5;0)", -3},
        ValueCase{"round(1234;-2)", 1200}, ValueCase{"SIN(0)+Cos(0)", 1}),
    valueRowName);

// With the unit set after StoreExpression.
INSTANTIATE_TEST_SUITE_P(
    Angles, Values,
    testing::Values(ValueCase{"sin(90)", 1, 1e-15, "deg"}, ValueCase{"sin(30)", 0.5, 1e-14, "DEG"},
                    ValueCase{"atn(1)", 45, 1e-13, "deg"}, ValueCase{"deg(180)", 180, 1e-13, "deg"},
                    ValueCase{"rad(pi)", 180, 1e-13, "deg"}, ValueCase{"acot(1)", 45, 1e-13, "deg"},
                    ValueCase{"acos(0)", 90, 1e-13, "deg"},
                    ValueCase{"cos(200)", -1, 1e-15, "grad"},
                    ValueCase{"sin(90\xC2\xB0)", 1, 1e-15, "deg"},
                    ValueCase{"sin(90\xC2\xB0)", std::sin(90.0), 1e-15, "rad"},
                    ValueCase{"sinh(1)", std::sinh(1.0), 1e-15, "deg"}),
    valueRowName);

// One row of a failure table, used for compile and for evaluation failures alike. The message is
// compared in full, with its position and the form of its numbers.
struct FailCase {
    const char* expr;
    const char* message;
};

void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.expr;
}

std::string failRowName(const testing::TestParamInfo<FailCase>& row) {
    return rowName(row.param.expr);
}

class CompileFailures : public testing::TestWithParam<FailCase> {};

// A failed compile has to be remembered: the later Eval gives 0 and reports the compile's message
// under Eval's own number, 1001, so a caller that ignored StoreExpression's result still learns
// the reason.
TEST_P(CompileFailures, ReportTheMessage) {
    clsExprParser p;
    EXPECT_FALSE(p.StoreExpression(GetParam().expr));
    EXPECT_EQ(p.ErrorDescription(), GetParam().message);
    EXPECT_EQ(p.Eval(), 0);
    EXPECT_EQ(p.lastError().number, 1001);
    EXPECT_EQ(p.lastError().description, GetParam().message);
}

// Positions start at 1 and name the character at which the compiler stopped: in "max(1;2;3)" the
// second semicolon is character 8. In "5µA+2(3)" the bracket is character 6, though it is byte 7.
// A blank separates the two characters of an operator, so "1< =2" misses an argument where "1<=2"
// in the operator table is a comparison.
INSTANTIATE_TEST_SUITE_P(
    Messages, CompileFailures,
    testing::Values(FailCase{"|2", "abs symbols |.| mismatch"},
                    // The bars are checked before anything else the text holds.
                    FailCase{"foo(|x", "abs symbols |.| mismatch"},
                    FailCase{"x+y|", "abs symbols |.| mismatch"},
                    FailCase{"2(3)", "Function <2> unknown at pos  2"},
                    FailCase{"foo(1)", "Function <foo> unknown at pos  4"},
                    FailCase{"sinh2(1)", "Function <sinh2> unknown at pos  6"},
                    FailCase{"(1))", "Too many closing brackets at pos  4"},
                    FailCase{"2|3|", "Too many closing brackets at pos  2"},
                    FailCase{"max(min(1;2);3)", "syntax error at pos: 13"},
                    FailCase{"max(1;2;3)", "syntax error at pos: 8"},
                    FailCase{"sin(1;2)", "syntax error at pos: 6"},
                    FailCase{"*5", "missing argument"}, FailCase{"5+*3", "missing argument"},
                    FailCase{"1< =2", "missing argument"}, FailCase{"!", "missing argument"},
                    FailCase{"2a", "variable name must start with a letter: 2a"},
                    FailCase{"2pi", "variable name must start with a letter: 2pi"},
                    FailCase{"1,5", "variable name must start with a letter: 1,5"},
                    FailCase{"2q", "variable name must start with a letter: 2q"},
                    FailCase{"5T", "variable name must start with a letter: 5T"},
                    FailCase{"30\xC2\xB0"
                             "61'",
                             "variable name must start with a letter: 30\xC2\xB0"
                             "61'"},
                    FailCase{"(1+2", "Not enough closing brackets"},
                    FailCase{"||", "Not enough closing brackets"},
                    // Positions count characters: the micro sign is one.
                    FailCase{"5\xC2\xB5"
                             "A+2(3)",
                             "Function <2> unknown at pos  6"}),
    failRowName);

class EvalFailures : public testing::TestWithParam<FailCase> {};

// The texts here compile and fail only when evaluated. The first check covers the walk, the plan
// and a copy; the rest uses a new parser to check the other ways of reading the error, and that
// Eval1 reports the same message under number 1002 instead of 1001.
TEST_P(EvalFailures, ReportTheOperation) {
    EXPECT_EQ(evaluatedAlike(GetParam().expr), (Outcome{0, 1001, GetParam().message}));
    clsExprParser p;
    ASSERT_TRUE(p.StoreExpression(GetParam().expr)) << p.ErrorDescription();
    EXPECT_EQ(p.Eval(), 0);
    EXPECT_EQ(p.ErrorDescription(), GetParam().message);
    EXPECT_EQ(p.lastError().source, "ExprParser");
    // None of these expressions has a variable, so the argument goes nowhere and the same
    // operation fails again.
    EXPECT_EQ(p.Eval1(0), 0);
    EXPECT_EQ(p.lastError().number, 1002);
    EXPECT_EQ(p.lastError().description, GetParam().message);
}

// The message shows the failing row with the operand values it had, not the source text. In
// "1/3/0" the first division succeeds, so the second, at character 4, is reported with
// .333333333333333 on its left. Numbers have at most 15 significant digits and no zero before the
// point, so the half in "digamma(-2e14-0.5)" does not show. Names keep their case, as in Log, and
// a postfix "!" is written like a function.
INSTANTIATE_TEST_SUITE_P(
    Messages, EvalFailures,
    testing::Values(
        FailCase{"1/0", "Evaluation error <1 / 0> at pos: 2"},
        FailCase{"sqr(-4)", "Evaluation error <sqr(-4)> at pos: 4"},
        FailCase{"mod(5;0)", "Evaluation error <mod(5 , 0)> at pos: 6"},
        FailCase{"1==2", "Evaluation error <1 == 2> at pos: 3"},
        FailCase{"1><2", "Evaluation error <1 >< 2> at pos: 3"},
        FailCase{"1e308*10", "Evaluation error <1E+308 * 10> at pos: 6"},
        // A literal beyond the double range reads as infinity.
        FailCase{"1e400", "Evaluation error <0 + 1.#INF> at pos: 1"},
        FailCase{"7\\0", "Evaluation error <7 \\ 0> at pos: 2"},
        FailCase{"(-8)^(1/3)", "Evaluation error <-8 ^ .333333333333333> at pos: 5"},
        FailCase{"0^-1", "Evaluation error <0 ^ -1> at pos: 2"},
        FailCase{"1/3/0", "Evaluation error <.333333333333333 / 0> at pos: 4"},
        FailCase{"ln(0)", "Evaluation error <ln(0)> at pos: 3"},
        FailCase{"Log(-1)", "Evaluation error <Log(-1)> at pos: 4"},
        FailCase{"exp(710)", "Evaluation error <exp(710)> at pos: 4"},
        FailCase{"cbr(-8)", "Evaluation error <cbr(-8)> at pos: 4"},
        FailCase{"acos(1.5)", "Evaluation error <acos(1.5)> at pos: 5"},
        FailCase{"asin(-2)", "Evaluation error <asin(-2)> at pos: 5"},
        FailCase{"acosh(0.5)", "Evaluation error <acosh(.5)> at pos: 6"},
        FailCase{"atanh(1)", "Evaluation error <atanh(1)> at pos: 6"},
        FailCase{"cosh(800)", "Evaluation error <cosh(800)> at pos: 5"},
        FailCase{"tanh(800)", "Evaluation error <tanh(800)> at pos: 5"},
        FailCase{"sech(800)", "Evaluation error <sech(800)> at pos: 5"},
        FailCase{"fact(171)", "Evaluation error <fact(171)> at pos: 5"},
        FailCase{"171!", "Evaluation error <!(171)> at pos: 4"},
        FailCase{"fact(3e9)", "Evaluation error <fact(3000000000)> at pos: 5"},
        FailCase{"gamma(0)", "Evaluation error <gamma(0)> at pos: 6"},
        FailCase{"gamma(-2)", "Evaluation error <gamma(-2)> at pos: 6"},
        FailCase{"digamma(0)", "Evaluation error <digamma(0)> at pos: 8"},
        FailCase{"digamma(-3)", "Evaluation error <digamma(-3)> at pos: 8"},
        FailCase{"zeta(1)", "Evaluation error <zeta(1)> at pos: 5"},
        // 5^200 leaves the double range inside the method.
        FailCase{"zeta(200)", "Evaluation error <zeta(200)> at pos: 5"},
        // y^22 of the digamma series overflows.
        FailCase{"digamma(2e14)", "Evaluation error <digamma(200000000000000)> at pos: 8"},
        FailCase{"digamma(-2e14-0.5)", "Evaluation error <digamma(-200000000000000)> at pos: 8"},
        FailCase{"csc(0)", "Evaluation error <csc(0)> at pos: 4"},
        FailCase{"cot(0)", "Evaluation error <cot(0)> at pos: 4"},
        FailCase{"acsc(0.5)", "Evaluation error <acsc(.5)> at pos: 5"},
        FailCase{"asec(0)", "Evaluation error <asec(0)> at pos: 5"},
        FailCase{"csch(0)", "Evaluation error <csch(0)> at pos: 5"},
        FailCase{"coth(0)", "Evaluation error <coth(0)> at pos: 5"},
        FailCase{"acsch(0)", "Evaluation error <acsch(0)> at pos: 6"},
        FailCase{"asech(2)", "Evaluation error <asech(2)> at pos: 6"},
        FailCase{"asech(-0.5)", "Evaluation error <asech(-.5)> at pos: 6"},
        FailCase{"acoth(0.5)", "Evaluation error <acoth(.5)> at pos: 6"},
        FailCase{"comb(30;15)", "Evaluation error <comb(30 , 15)> at pos: 8"},
        FailCase{"lcm(0;0.2)", "Evaluation error <lcm(0 , .2)> at pos: 6"},
        FailCase{"gcd(3e9;1)", "Evaluation error <gcd(3000000000 , 1)> at pos: 8"},
        FailCase{"root(8;0)", "Evaluation error <root(8 , 0)> at pos: 7"},
        FailCase{"round(1;400)", "Evaluation error <round(1 , 400)> at pos: 8"},
        FailCase{"round(1;40000)", "Evaluation error <round(1 , 40000)> at pos: 8"},
        FailCase{"erf(1e200)", "Evaluation error <erf(1E+200)> at pos: 4"},
        FailCase{"2*(1e308+1e308)", "Evaluation error <1E+308 + 1E+308> at pos: 9"}),
    failRowName);

// Wherever the gamma function is negative (x < 0, not whole, odd floor),
// the approximation alone gives a positive value in part of the range.
TEST(GammaSign, FailsWhereGammaIsNegative) {
    // The gamma arguments lie in (-1, 0), (-3, -2) and (-5, -4), where the function is below zero.
    // For beta it is enough that one of the gamma values is: gamma(-0.5) in the first call,
    // gamma(-2.5) in the second.
    for (const char* e : {"gamma(-4.2)", "gamma(-0.5)", "gamma(-2.5)", "gamma(-2.1)",
                          "gammaln(-0.5)", "gammaln(-4.2)", "beta(-0.5;2)", "beta(1;-2.5)"}) {
        clsExprParser p;
        ASSERT_TRUE(p.StoreExpression(e));
        EXPECT_EQ(p.Eval(), 0) << e;
        EXPECT_EQ(p.lastError().number, 1001) << e;
    }
    // Where it is positive the value stands.
    expectValue({"gamma(-3.5)", 0.27008820585226917, 1e-5}); // the method's accuracy there
    // -1.5 has the even floor -2, so gamma is positive there, about 2.363, and its logarithm,
    // about 0.86, exists.
    expectValue({"gammaln(-1.5)", std::log(2.3632718012073548), 1e-10});
    // The expected value is below 1, so the tolerance is an absolute 0.01, about 2 % of it.
    expectValue({"gamma(-3.9)", 0.4919058173778171, 1e-2}); // coarse below -3
}

// Negative x that is not whole: psi(x) = psi(1 - x) - pi / tan(pi x).
TEST(DigammaReflection, NegativeArguments) {
    // At a half the tangent term drops out, so psi(-6.5) is psi(7.5) alone, and likewise psi(-0.5)
    // is psi(1.5). The last two arguments need the term: at -10.25 the tangent is -1 and pi is
    // added to psi(11.25).
    expectValue({"digamma(-6.5)", 1.9467574842460842, 1e-11});
    expectValue({"digamma(-0.5)", 0.03648997397857709, 1e-11});
    expectValue({"digamma(-10.25)", 5.516858419886298, 1e-11});
    expectValue({"digamma(-2.7)", -1.1153471291406851, 1e-11});
}

// The percentage reads the operand before its operator; a result that an
// earlier run left in that slot must not change it.
TEST(Percent, StableAcrossEvaluations) {
    clsExprParser p;
    // The percentage takes 10 % of the 3 before the plus, which is 0.3, and 6 + 0.3 is 6.3. The
    // product's result 6 then goes into the slot that held the 3; a second run that read it there
    // would give 6.6.
    ASSERT_TRUE(p.StoreExpression("2*3+10%"));
    EXPECT_NEAR(p.Eval(), 6.3, 1e-15);
    EXPECT_NEAR(p.Eval(), 6.3, 1e-15);
    // The same with a variable in that slot: the percentage has to follow x, not the number a
    // compile or an earlier run left. With x = 5 the last check expects 10 + 0.5.
    ASSERT_TRUE(p.StoreExpression("2*x+10%"));
    p.setVarValue(1, 3);
    EXPECT_NEAR(p.Eval(), 6.3, 1e-15);
    EXPECT_NEAR(p.Eval(), 6.3, 1e-15);
    EXPECT_NEAR(p.Eval1(5), 10.5, 1e-14);
}

// A parser that was never given an expression fails with an empty message, so the number is what
// tells failure from success. A stored empty text is different: it evaluates to 0 without an
// error, as the first grammar row checks.
TEST(Interface, NewInstance) {
    clsExprParser p;
    EXPECT_EQ(p.Eval(), 0);
    EXPECT_EQ(p.ErrorDescription(), "");
    EXPECT_EQ(p.lastError().number, 1001);
    EXPECT_EQ(p.lastError().source, "ExprParser");
    EXPECT_EQ(p.Eval1(2), 0);
    EXPECT_EQ(p.lastError().number, 1002);
    EXPECT_EQ(p.Expression(), "");
    EXPECT_EQ(p.VarTop(), 0);
    EXPECT_EQ(p.AngleUnit(), "RAD");
}

// The blanks around the text are gone from what Expression returns, not merely skipped in the
// evaluation.
TEST(Interface, ExpressionIsTrimmed) {
    clsExprParser p;
    EXPECT_TRUE(p.StoreExpression("  5 "));
    EXPECT_EQ(p.Expression(), "5");
    EXPECT_EQ(p.Eval(), 5);
}

TEST(Interface, Variables) {
    clsExprParser p;
    // Variables are numbered from 1 in the order of their first appearance, so x is 1 and y is 2,
    // and the second x makes no new one.
    ASSERT_TRUE(p.StoreExpression("x*(y+x)"));
    EXPECT_EQ(p.VarTop(), 2);
    EXPECT_EQ(p.VarName(1), "x");
    EXPECT_EQ(p.VarName(2), "y");
    EXPECT_EQ(p.VarName(0), "");
    EXPECT_EQ(p.VarName(3), "");
    EXPECT_EQ(p.VarName(-1), "");
    // Variables start at 0 after a compile, so evaluating before any value is set is a success
    // that gives 0.
    EXPECT_EQ(p.Eval(), 0);
    p.setVarValue(1, 3);
    p.setVarValue(2, 4);
    EXPECT_EQ(p.Eval(), 21);
    // Setting an index outside 1 to VarTop is ignored and reading one gives 0; neither disturbs
    // the real variables, as the unchanged 21 shows.
    p.setVarValue(3, 7);
    p.setVarValue(-1, 7);
    EXPECT_EQ(p.VarValue(3), 0);
    EXPECT_EQ(p.VarValue(-1), 0);
    EXPECT_EQ(p.Eval(), 21);
    p.setVarValue(1, 1);
    EXPECT_EQ(p.Eval(), 5);
    // The copy has variables of its own. With y = 4 it keeps x = 1 and gives 1*(4+1) = 5, although
    // p, changed after the copying, gives 2*(4+2) = 12.
    clsExprParser copy = p;
    p.setVarValue(1, 2);
    EXPECT_EQ(copy.Eval(), 5);
    EXPECT_EQ(p.Eval(), 12);
    // A new compile loses the values.
    ASSERT_TRUE(p.StoreExpression("x+1"));
    EXPECT_EQ(p.VarValue(1), 0);
    EXPECT_EQ(p.Eval(), 1);
}

TEST(Interface, VariableNames) {
    clsExprParser p;
    // Names are case-sensitive, unlike function names and constants: SIN and Pi are accepted in
    // the tables above, while x and X are two variables.
    ASSERT_TRUE(p.StoreExpression("x+X"));
    EXPECT_EQ(p.VarTop(), 2);
    ASSERT_TRUE(p.StoreExpression("x+y+x"));
    EXPECT_EQ(p.VarTop(), 2);
    // The E belongs to the name and opens no exponent, since no digit stands before it. The text
    // is xE minus 1, which is 2 for xE = 3.
    ASSERT_TRUE(p.StoreExpression("xE-1"));
    EXPECT_EQ(p.VarName(1), "xE");
    p.setVarValue(1, 3);
    EXPECT_EQ(p.Eval(), 2);
    ASSERT_TRUE(p.StoreExpression("_a1*b\xC2\xB5"));
    EXPECT_EQ(p.VarName(1), "_a1");
    EXPECT_EQ(p.VarName(2), "b\xC2\xB5");
    // A number directly before a name is an implied product, so this is 2*1 + 3*2 = 8.
    ASSERT_TRUE(p.StoreExpression("2x+3y"));
    p.setVarValue(1, 1);
    p.setVarValue(2, 2);
    EXPECT_EQ(p.Eval(), 8);
}

// Names longer than 8 characters, names whose characters do not stand
// together, names in a text that is not ASCII, and what a failed compile
// leaves of the variables.
TEST(Interface, VariableNamesHowEverWritten) {
    clsExprParser p;
    // The two names share their first 8 characters, which is as much as the packed key holds.
    // Telling them apart needs the comparison of the whole names, and the third operand must still
    // be found as the first variable.
    ASSERT_TRUE(p.StoreExpression("abcdefghi+abcdefghj*abcdefghi"));
    EXPECT_EQ(p.VarTop(), 2);
    EXPECT_EQ(p.VarName(1), "abcdefghi");
    EXPECT_EQ(p.VarName(2), "abcdefghj");
    // Blanks inside a name are dropped, so "a b" is ab. Its characters do not stand together in
    // the text, so the name cannot be a slice of it and is stored as a copy, which the later "ab"
    // must match.
    ASSERT_TRUE(p.StoreExpression("a b+ab"));
    EXPECT_EQ(p.VarTop(), 1);
    EXPECT_EQ(p.VarName(1), "ab");
    // The é makes the compiler read the whole text as decoded characters. Both the name with é and
    // the ASCII name broken by a blank have to come back from VarName as UTF-8.
    ASSERT_TRUE(p.StoreExpression("x\xC3\xA9+a b*x\xC3\xA9"));
    EXPECT_EQ(p.VarTop(), 2);
    EXPECT_EQ(p.VarName(1), "x\xC3\xA9");
    EXPECT_EQ(p.VarName(2), "ab");
    EXPECT_EQ(p.argName(1, 1), "x\xC3\xA9");
    // A compile that fails leaves no variables, neither its own nor those of the expression
    // before.
    EXPECT_FALSE(p.StoreExpression("x+y|"));
    EXPECT_EQ(p.VarTop(), 0);
    EXPECT_EQ(p.VarName(1), "");
}

TEST(Interface, AngleUnit) {
    clsExprParser p;
    // A unit set before the compile is lost, so the sine of 90 below is taken in radians. Callers
    // have to set the unit again after each StoreExpression.
    p.setAngleUnit("deg");
    EXPECT_EQ(p.AngleUnit(), "DEG");
    ASSERT_TRUE(p.StoreExpression("sin(90)"));
    EXPECT_EQ(p.AngleUnit(), "RAD");
    EXPECT_NEAR(p.Eval(), std::sin(90.0), 1e-15);
    p.setAngleUnit("Grad");
    EXPECT_EQ(p.AngleUnit(), "GRAD");
    // A name that is no known unit selects RAD and does not leave the GRAD set before. Units are
    // accepted in any case and given back in capitals.
    p.setAngleUnit("turns");
    EXPECT_EQ(p.AngleUnit(), "RAD");
}

// Eval1 evaluates with its argument as the single variable. An expression without variables
// ignores the argument, and one with two fails before any operation runs, with number 1002.
TEST(Interface, Eval1) {
    clsExprParser p;
    ASSERT_TRUE(p.StoreExpression("x^2+x"));
    EXPECT_EQ(p.Eval1(2), 6);
    EXPECT_EQ(p.VarValue(1), 0); // Vars itself is not changed
    EXPECT_EQ(p.Eval1(3), 12);
    ASSERT_TRUE(p.StoreExpression("5"));
    EXPECT_EQ(p.Eval1(2), 5);
    ASSERT_TRUE(p.StoreExpression("x+y"));
    EXPECT_EQ(p.Eval1(2), 0);
    EXPECT_EQ(p.ErrorDescription(), "too many variables");
    EXPECT_EQ(p.lastError().number, 1002);
    EXPECT_EQ(p.lastError().description, "too many variables");
    // A failed compile leaves no table to run.
    EXPECT_FALSE(p.StoreExpression("x+"
                                   "(1"));
    // The compile's message has to survive, though it is reported under Eval1's number. The failed
    // text has the one variable x, so the refusal does not come from the count of variables.
    EXPECT_EQ(p.Eval1(2), 0);
    EXPECT_EQ(p.lastError().number, 1002);
    EXPECT_EQ(p.ErrorDescription(), "Not enough closing brackets");
}

TEST(Interface, LastErrorClearsOnSuccess) {
    clsExprParser p;
    // x is still 0 after the compile, so the first Eval divides by zero. Once x is 4 the same
    // table succeeds and each part of the error has to be cleared, not just the number.
    ASSERT_TRUE(p.StoreExpression("1/x"));
    EXPECT_EQ(p.Eval(), 0);
    EXPECT_EQ(p.lastError().number, 1001);
    p.setVarValue(1, 4);
    EXPECT_EQ(p.Eval(), 0.25);
    EXPECT_EQ(p.lastError().number, 0);
    EXPECT_EQ(p.lastError().source, "");
    EXPECT_EQ(p.lastError().description, "");
}

TEST(Interface, UnitMessageStaysWhenAnotherReadingAccepts) {
    clsExprParser p;
    // The unit reading is tried first and leaves its message when it refuses the token; a later
    // reading then accepts it. ErrorDescription can therefore hold text after a successful
    // compile, and the result of StoreExpression is what decides.
    EXPECT_TRUE(p.StoreExpression("5m\xC2\xB0"));
    EXPECT_EQ(p.ErrorDescription(), "unknown unit of measure: \xC2\xB0");
    EXPECT_EQ(p.Eval(), 0);
    EXPECT_EQ(p.lastError().number, 0);
}

// Rnd scales the next number of a sequence in [0, 1); a copy carries on
// with the same sequence.
TEST(Interface, RandomSequence) {
    clsExprParser p;
    ASSERT_TRUE(p.StoreExpression("rnd(10)"));
    std::vector<double> seen;
    // The range is checked on 200 draws from one compiled table. Tables with a random number keep
    // to the walk, where one evaluation makes one draw; a plan that failed and was walked again
    // would draw twice.
    for (int i = 0; i < 200; ++i) {
        const double v = p.Eval();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.push_back(v);
    }
    // Guards against a sequence that stands still, which the range checks alone would accept.
    EXPECT_NE(seen.front(), seen.back());
    clsExprParser copy = p;
    // The two parsers hold separate states of the sequence, so the order in which the two
    // arguments are evaluated does not matter.
    EXPECT_EQ(copy.Eval(), p.Eval());
}

// Called directly, the method throws on a failure. Through Eval the same arguments give 0 and an
// evaluation error, as the failure table shows for zeta(1) and zeta(200).
TEST(Interface, ZetaRaises) {
    clsExprParser p;
    EXPECT_NEAR(p.Zeta_(2), 1.64493406684823, 1e-13);
    EXPECT_THROW(p.Zeta_(1), parser::ArithmeticError);
    EXPECT_THROW(p.Zeta_(200), parser::ArithmeticError);
}

// Gives "v0+v1+v2" for 3: as many different names as asked for, joined by one plus sign fewer. The
// number of operations is therefore the count minus 1.
std::string sumOfNames(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += (i > 0 ? "+v" : "v") + std::to_string(i);
    }
    return s;
}

TEST(Limits, RowsAndVariables) {
    clsExprParser p;
    ASSERT_TRUE(p.StoreExpression(sumOfNames(100))); // 99 rows
    EXPECT_EQ(p.VarTop(), 100);
    // The table counts an entry at index 0 that is no operation, so 99 rows give a size of 100.
    // Rows start at index 1 wherever these tests read them.
    EXPECT_EQ(p.table().size(), 100U);
    // Different values for the 100 variables make a missing or doubled one visible: the numbers 1
    // to 100 add up to 5050.
    for (int i = 1; i <= 100; ++i) {
        p.setVarValue(i, i);
    }
    EXPECT_EQ(p.Eval(), 5050);
    // One name more needs 100 operations and exceeds both limits; the message expected is the one
    // for the operations.
    EXPECT_FALSE(p.StoreExpression(sumOfNames(101)));
    EXPECT_EQ(p.ErrorDescription(), "expression too long: more than 99 operations");
    EXPECT_EQ(p.Eval(), 0);
    EXPECT_FALSE(p.StoreExpression(std::string(150, '-') + "1"));
    EXPECT_FALSE(p.StoreExpression("sin(" + std::string(200, '(') + "1" + std::string(202, ')')));
    // 201 brackets are opened and 202 closed, so the last character is the one too many: 4 + 200 +
    // 1 + 202 = 407.
    EXPECT_EQ(p.ErrorDescription(), "Too many closing brackets at pos  407");
    // Deep brackets need no rows.
    EXPECT_TRUE(p.StoreExpression(std::string(5000, '(') + "7" + std::string(5000, ')')));
    EXPECT_EQ(p.Eval(), 7);
}

// A byte that is not valid UTF-8 comes back in the message unchanged, so decoding and encoding
// have to keep it. Each such byte counts as one character: after two of them the bracket is at
// position 3.
TEST(Texts, InvalidBytesAndNonLetters) {
    clsExprParser p;
    EXPECT_FALSE(p.StoreExpression("2\xFF"));
    EXPECT_EQ(p.ErrorDescription(), "variable name must start with a letter: 2\xFF");
    // A non-ASCII letter cannot begin a name, although it may follow, as in the xé of the variable
    // tests.
    EXPECT_FALSE(p.StoreExpression("\xC3\xA9+1"));
    EXPECT_EQ(p.ErrorDescription(), "variable name must start with a letter: \xC3\xA9");
    EXPECT_FALSE(p.StoreExpression("\xFF\xFE(1)"));
    EXPECT_EQ(p.ErrorDescription(), "Function <\xFF\xFE> unknown at pos  3");
}

// An ASCII text is read as bytes, any other as decoded characters: a text
// with the name qa and the same text with q\u00E4 in its place compile to
// the same table, messages and values.
TEST(Texts, AsciiAndDecodedTextsCompileAlike) {
    // Replaces every occurrence and goes on behind the inserted text. This matters because "qa"
    // contains the "q" it replaces: searching again from the same place would never end.
    const auto replaced = [](std::string text, std::string_view from, std::string_view to) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    };
    // Two characters in three bytes, so it is as long in characters as "qa" and the positions in
    // rows and messages can be compared directly.
    const std::string wide = "q\xC3\xA4";
    // Each text contains a q, so each decoded version really has a character outside ASCII. Some
    // of them fail to compile on purpose: the two readings have to agree on the refusal and its
    // message as well.
    for (const char* text : {"q*(y+q)",
                             "sin(q)^2+cos(q)^2",
                             "2.5e-3*q+1E+2-4e",
                             "q!+3%*q",
                             "q b+qb*(q b)",
                             "-q^2",
                             "--q+-(q)",
                             "|q-3|*2",
                             "q>=2",
                             "q=<1",
                             "q<>1",
                             "2x+q",
                             "q+pi*Eu",
                             "max(q;2)",
                             "mod(q;3)+1",
                             "q+(2",
                             "q)+1",
                             "foo(q)",
                             "q+",
                             "q+|",
                             "2q",
                             "12.5k+q",
                             "x+y+z+q+abcdefghi+abcdefghj",
                             "q%+q",
                             "q*2)"}) {
        SCOPED_TRACE(text);
        clsExprParser ascii;
        clsExprParser decoded;
        const bool ok = ascii.StoreExpression(replaced(text, "q", "qa"));
        EXPECT_EQ(decoded.StoreExpression(replaced(text, "q", wide)), ok);
        EXPECT_EQ(replaced(decoded.ErrorDescription(), wide, "qa"), ascii.ErrorDescription());
        // ASSERT, because the loop below uses one parser's count to index the other; so does the
        // check of the table sizes.
        ASSERT_EQ(decoded.VarTop(), ascii.VarTop());
        for (int v = 1; v <= ascii.VarTop(); ++v) {
            EXPECT_EQ(replaced(decoded.VarName(v), wide, "qa"), ascii.VarName(v));
        }
        const auto a = ascii.table();
        const auto d = decoded.table();
        ASSERT_EQ(d.size(), a.size());
        for (std::size_t r = 1; r < a.size(); ++r) {
            EXPECT_EQ(d[r].fun(), a[r].fun());
            EXPECT_EQ(d[r].Id, a[r].Id);
            EXPECT_EQ(d[r].ArgTop, a[r].ArgTop);
            EXPECT_EQ(d[r].ArgOf, a[r].ArgOf);
            EXPECT_EQ(d[r].ArgIdx, a[r].ArgIdx);
            EXPECT_EQ(d[r].PriLvl, a[r].PriLvl);
            EXPECT_EQ(d[r].PriIdx, a[r].PriIdx);
            EXPECT_EQ(d[r].PosInExpr, a[r].PosInExpr);
            // The links and literals are read before any evaluation, so they are what the compiler
            // stored and not results that a walk has written there.
            for (std::size_t slot = 0; slot < 2; ++slot) {
                EXPECT_EQ(d[r].Arg[slot].Idx, a[r].Arg[slot].Idx);
                EXPECT_EQ(d[r].Arg[slot].Value, a[r].Arg[slot].Value);
            }
        }
        if (ok) {
            for (int v = 1; v <= ascii.VarTop(); ++v) {
                // Each variable gets a value of its own, 1.5, 2.5 and so on, so that two variables
                // linked in the wrong order would change the result.
                ascii.setVarValue(v, 0.5 + v);
                decoded.setVarValue(v, 0.5 + v);
            }
            const double value = ascii.Eval();
            EXPECT_EQ(decoded.Eval(), value);
            // Some of these expressions may fail on these values and give 0 in both parsers, so
            // the error number is compared as well as the value.
            EXPECT_EQ(decoded.lastError().number, ascii.lastError().number);
        }
    }
}

// The worked example: rows in text order, evaluated 2, 1, 3.
TEST(Table, WorkedExample) {
    clsExprParser p;
    ASSERT_TRUE(p.StoreExpression("2*(3+4)-5"));
    const auto t = p.table();
    ASSERT_EQ(t.size(), 4U);
    struct Row {
        const char* fun;
        int pri;
        double a, b;
        int pos, argOf, argIdx, priIdx;
    };
    // The rows stand in text order. The plus inside the brackets has priority 12, against 3 for
    // the product and 2 for the minus, so it runs first. It feeds slot 2 of row 1, which feeds
    // slot 1 of row 3; row 3 feeds none and has 0 for both links. The last number of entry k is
    // the row that runs as the k-th.
    const Row want[] = {
        {"*", 3, 2, 0, 2, 3, 1, 2}, {"+", 12, 3, 4, 5, 1, 2, 1}, {"-", 2, 4, 5, 8, 0, 0, 3}};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        const Row& w = want[r - 1];
        EXPECT_EQ(t[r].fun(), w.fun);
        EXPECT_EQ(t[r].PriLvl, w.pri);
        EXPECT_EQ(t[r].PosInExpr, w.pos);
        EXPECT_EQ(t[r].ArgOf, w.argOf);
        EXPECT_EQ(t[r].ArgIdx, w.argIdx);
        EXPECT_EQ(t[r].PriIdx, w.priIdx);
        EXPECT_EQ(t[r].ArgTop, 2);
        // Before the evaluation a literal may stand in a slot that a result will fill: row 3 has
        // the 4 as its first operand, though the product's 14 belongs there.
        EXPECT_EQ(t[r].Arg[0].Value, w.a);
    }
    EXPECT_EQ(t[3].Arg[1].Value, 5);
    EXPECT_EQ(t[1].Arg[1].Value, 3); // overwritten by row 2 at evaluation
    EXPECT_EQ(p.Eval(), 9);
    // The table is read again after the evaluation: 3+4 = 7, 2*7 = 14 and 14-5 = 9, each kept in
    // the row that computed it.
    EXPECT_EQ(p.table()[2].Value, 7);
    EXPECT_EQ(p.table()[1].Value, 14);
    EXPECT_EQ(p.table()[3].Value, 9);
    p.ET_Dump(0);
}

// Receiving slots never keep a variable link; fed slots name their variable.
TEST(Table, LinksAndVariableSlots) {
    clsExprParser p;
    ASSERT_TRUE(p.StoreExpression("x*(y+x)-sin(x)"));
    const auto t = p.table();
    ASSERT_EQ(t.size(), 5U); // *, +, -, sin
    // Counts the rows whose result goes to no other row. There must be exactly one, the row that
    // gives the value of the whole expression.
    int last = 0;
    for (std::size_t r = 1; r < t.size(); ++r) {
        if (t[r].ArgOf == 0) {
            ++last;
            continue;
        }
        const auto& target = t[static_cast<std::size_t>(t[r].ArgOf)];
        // A slot that receives a result must have no variable index, or it would have two sources.
        // In this text an x stands next to a row whose result is used instead, so the compiler has
        // to avoid or remove such a link.
        EXPECT_EQ(target.Arg[static_cast<std::size_t>(t[r].ArgIdx - 1)].Idx, 0);
    }
    EXPECT_EQ(last, 1);
    EXPECT_EQ(p.argName(1, 1), "x");
    EXPECT_EQ(p.argName(2, 1), "y");
    EXPECT_EQ(p.argName(2, 2), "x");
    EXPECT_EQ(p.argName(1, 2), "");
    EXPECT_EQ(t[4].fun(), "sin");
    EXPECT_EQ(t[4].ArgTop, 1);
    EXPECT_EQ(t[4].PriLvl, 10);
    // Order: +, sin, *, -
    EXPECT_EQ(t[1].PriIdx, 2);
    // PriIdx in entry k names the row that runs k-th; it is not the rank of that entry's own row.
    // Read in turn, the entries give 2, 4, 1, 3: sin is row 4 and runs second, yet entry 4 holds
    // 3.
    EXPECT_EQ(t[2].PriIdx, 4);
    EXPECT_EQ(t[3].PriIdx, 1);
    EXPECT_EQ(t[4].PriIdx, 3);
    p.setVarValue(1, 2);
    p.setVarValue(2, 3);
    EXPECT_NEAR(p.Eval(), 10 - std::sin(2.0), 1e-15);
}

// Rows keep the text as written; the Id comes from the lower-cased name.
TEST(Table, FunctionTextAndIds) {
    clsExprParser p;
    ASSERT_TRUE(p.StoreExpression("GammaLn(2)+1=<2"));
    const auto t = p.table();
    ASSERT_EQ(t.size(), 4U);
    EXPECT_EQ(t[1].fun(), "GammaLn");
    EXPECT_EQ(t[1].Id, 48);
    EXPECT_EQ(t[2].Id, 0);
    EXPECT_EQ(t[3].fun(), "=<");
    EXPECT_EQ(t[3].Id, 39);
    EXPECT_EQ(t[3].PriLvl, 1);
    // For an operator of two characters the position is that of the second: in "GammaLn(2)+1=<2"
    // the "=" is character 13 and the "<" is 14.
    EXPECT_EQ(t[3].PosInExpr, 14);
    ASSERT_TRUE(p.StoreExpression("1==2"));
    // An operator pair without a meaning still compiles, with Id -1, and fails when it is
    // evaluated, as "1==2" does in the failure table.
    EXPECT_EQ(p.table()[1].Id, -1);
    ASSERT_TRUE(p.StoreExpression("7"));
    // A text of one operand has no operator, yet the walk needs a row, so the compiler makes a
    // plus. That is why the message for "1e400" reads 0 + 1.#INF.
    EXPECT_EQ(p.table()[1].fun(), "+");
    EXPECT_EQ(p.table()[1].PriLvl, 1);
}

} // namespace

namespace {

// The table's fields that an evaluation writes, for comparing two parsers.
std::vector<double> tableValues(const clsExprParser& p) {
    // Three numbers per row, the result and both slots, with the entry at index 0 included.
    // Reading the table also makes a parser whose plan has run bring it up to date, so calling
    // this changes what the next step of a test starts from.
    std::vector<double> v;
    for (const parser::EtRow& row : p.table()) {
        v.insert(v.end(), {row.Value, row.Arg[0].Value, row.Arg[1].Value});
    }
    return v;
}

// The walk forced on once the plan runs, and off again: every evaluation
// and the table it leaves are those of a parser that always walks, also
// when a variable changed after the evaluation before the switch.
TEST(ForcedWalk, OnAndOffBetweenEvaluations) {
    clsExprParser p;
    ASSERT_TRUE(p.StoreExpression("(x+1)*2+1/y"));
    // The copy is made before any evaluation and walks throughout, so it is the reference for p,
    // which walks at 0, uses the plan from 1 to 3, walks at 4 and 5 and may plan again from 6.
    clsExprParser walker = p;
    walker.forceWalk(true);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        if (i == 4) { // the walk fails at once: rows after 1/y keep the plan's last run
            p.forceWalk(true);
        } else if (i == 6) {
            p.forceWalk(false);
        }
        for (clsExprParser* q : {&p, &walker}) {
            q->setVarValue(1, i);
            q->setVarValue(2, i % 4 == 0 ? 0 : i); // 1/y fails at 0, 4 and 8
        }
        EXPECT_EQ(evaluated(p), evaluated(walker));
        // Changes x after the evaluation in both parsers. The table has to show the evaluation
        // with x = i; one rebuilt from the current variables would show -1 + 1 = 0 in the first
        // row instead of i + 1.
        p.setVarValue(1, -1);
        walker.setVarValue(1, -1);
        // Skipping the read at 3 leaves p's table behind its plan when the walk is forced at 4.
        // forceWalk itself then has to fill the table from the inputs it held, x = 3 and y = 3,
        // and not from the -1 set since.
        if (i != 3) { // read before the switch, the table would catch up by itself
            EXPECT_EQ(tableValues(p), tableValues(walker));
        }
    }
}

// Repeated evaluations of one table take a derived plan; each must give what
// the walk of a freshly compiled table gives for the same inputs: the value,
// the failure and its message, and the table a success leaves.
TEST(RepeatedEvaluation, AgreesWithAFreshWalk) {
    const char* const expressions[] = {
        "x*(y+x)",
        "(x+1)*(x-1)/(x*x+1)+y^2-3*x*y",
        "sqr(x)+ln(y+1)+exp(-x)",
        "x+1+x+2+x+3",
        "1/(x-y)",
        "sqr(x-2)*2",
        "ln(x)+y",
        "exp(x*100)/exp(y)",
        "atn(1/(x-1))",
        "x^y^2",
        "max(x;y)-min(x;-y)",
        "-(x+y)*|x-y|",
        "1/(1/(x-2))",
        "sin(x)^2+cos(y)^2",
        "x\\y",
        "x<y",
        // Two rows feed acos's slot ("a" and "cos" make one name); the later one counts.
        "sin(x+a)cos()+x",
        // The same with a failing row ("==" is no operator) whose result
        // the later feeder overwrites: the walk still stops at it.
        "sin(x+c)os(x==y)",
        // Both rows of "abs(x+)" and of "cos(...)" feed one slot; the walk still fails on the
        // result that is overwritten.
        "abs(x+)cos(1/(x-2))+x",
        // Over 32 steps, so that the plan reuses its copies of each operation, with
        // failures (ln(0), a division by 0, the square root of -1) past that point.
        "x+1+x+2+x+3+x+4+x+5+x+6+x+7+x+8+x+9+x+10+x+11+x+12+x+13+x+14+x+15+x+16+x+17"
        "+ln(x)*sqr(y)-exp(-y)/(x-2)+sin(x)^2",
    };
    // The points share one parser per expression: the first is walked, the second makes the plan
    // and the others use it. (2, 2) makes x-y and x-2 zero, (0, 1) gives ln(0) and 1e200 overflows
    // when squared. The last point repeats the first, so anything a failure left behind would
    // show.
    const double points[][2] = {{1.5, 0.5}, {2, 2},         {0, 1},    {1, 3},
                                {2, -1},    {1e200, 1e200}, {1.5, 0.5}};
    for (const char* e : expressions) {
        clsExprParser p;
        ASSERT_TRUE(p.StoreExpression(e)) << e;
        for (const auto& xy : points) {
            SCOPED_TRACE(std::string(e) + " at " + std::to_string(xy[0]) + ", " +
                         std::to_string(xy[1]));
            // A new parser for each point, so that the expected outcome cannot depend on an
            // earlier evaluation.
            clsExprParser fresh;
            fresh.forceWalk(true);
            ASSERT_TRUE(fresh.StoreExpression(e));
            for (clsExprParser* q : {&p, &fresh}) {
                q->setVarValue(1, xy[0]);
                // Some expressions have x alone; setting variable 2 is then ignored in both
                // parsers. Where there is a third variable it stays 0.
                q->setVarValue(2, xy[1]);
            }
            const double got = p.Eval();
            const double want = fresh.Eval();
            // Equal bits and not merely equal numbers: the plan has to apply the same operations
            // in the same order as the walk, down to the sign of a zero.
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got << " " << want;
            EXPECT_EQ(p.lastError().number, fresh.lastError().number);
            EXPECT_EQ(p.lastError().description, fresh.lastError().description);
            // After a failure the tables may rightly differ: p keeps the rows of its earlier
            // evaluations where the walk did not reach, while the new parser has no earlier
            // evaluation to keep.
            if (fresh.lastError().number == 0) {
                EXPECT_EQ(tableValues(p), tableValues(fresh));
            }
        }
    }
}

// What the table shows after evaluations that did not write it: the last
// evaluation, whatever changed since; and a failure leaves the rows it does
// not reach as the evaluation before left them.
TEST(RepeatedEvaluation, TableShowsTheLastEvaluation) {
    clsExprParser p;
    ASSERT_TRUE(p.StoreExpression("(x+1)*2+1/y"));
    clsExprParser walked = p; // the walk alone: a fresh copy per evaluation
    const auto evalBoth = [&](double x, double y) {
        p.setVarValue(1, x);
        p.setVarValue(2, y);
        clsExprParser once = walked;
        once.setVarValue(1, x);
        once.setVarValue(2, y);
        EXPECT_EQ(p.Eval(), once.Eval());
        EXPECT_EQ(p.ErrorDescription(), once.ErrorDescription());
        // Takes the evaluated table back as the next starting point. Without it the rows that a
        // failing walk does not reach would hold the compiled values and not those of the
        // evaluation before.
        walked = once;
    };
    // Three evaluations bring p past its first walk and the making of its plan to a run of the
    // finished plan, which leaves the table unwritten.
    evalBoth(1, 2);
    evalBoth(3, 4);
    evalBoth(5, 8);
    p.setVarValue(1, 100); // after the evaluation: the table keeps x = 5
    EXPECT_EQ(tableValues(p), tableValues(walked));
    evalBoth(6, 0); // fails at 1/y; the rows after it keep x = 5's values
    EXPECT_EQ(tableValues(p), tableValues(walked));
    evalBoth(7, 2);
    EXPECT_EQ(p.Eval1(1), 0); // two variables
    ASSERT_TRUE(p.StoreExpression("x*2+1"));
    EXPECT_EQ(p.Eval1(3), 7);
    // Eval1 has to hold its own argument for the table: row 1 must later show 4*2 = 8, although
    // the variable itself is still 0.
    EXPECT_EQ(p.Eval1(4), 9);
    EXPECT_EQ(p.VarValue(1), 0);
    EXPECT_EQ(p.table()[1].Value, 8); // the last evaluation, with x = 4
    p.setVarValue(1, 10);
    // The stored 10 and the argument 5 must not mix: the value is 5*2 + 1 = 11, the table shows
    // 5*2 = 10, and x is still 10 afterwards. The Eval that follows uses it and gives 21.
    EXPECT_EQ(p.Eval1(5), 11);
    EXPECT_EQ(p.VarValue(1), 10);
    EXPECT_EQ(p.table()[1].Value, 10);
    p.setAngleUnit("deg");
    EXPECT_EQ(p.Eval(), 21);
    // A plan made in one angle unit follows a later change of the unit.
    ASSERT_TRUE(p.StoreExpression("sin(x)+cos(x)"));
    // Copied before any evaluation, so that its single Eval1 in the new unit can serve as the
    // reference.
    clsExprParser fresh = p;
    // Written as a comparison, but the two calls also serve to get the plan made while the unit is
    // still RAD.
    EXPECT_EQ(p.Eval1(30), p.Eval1(30));
    p.setAngleUnit("deg");
    fresh.setAngleUnit("deg");
    // Each step reads the angle factor from the parser when it runs, so the existing plan gives
    // the new unit's values without being made again.
    EXPECT_EQ(p.Eval1(30), fresh.Eval1(30));
}

// More than two variables, whose inputs are kept out of line: after a later
// change of every variable the table shows what a fresh walk gives.
TEST(RepeatedEvaluation, TableKeepsTheInputsOfManyVariables) {
    clsExprParser p;
    ASSERT_TRUE(p.StoreExpression("a*x+b*y+1/c"));
    ASSERT_EQ(p.VarTop(), 5);
    // The 0 makes 1/c fail on the fourth turn, after the plan has been made; the 8 then checks
    // that the plan recovers. With c = 1 the variables are 2, 3, 4, 5 and 1, and the value is 2*3
    // + 4*5 + 1 = 27.
    for (const double c : {1.0, 2.0, 4.0, 0.0, 8.0}) {
        clsExprParser fresh;
        ASSERT_TRUE(fresh.StoreExpression("a*x+b*y+1/c"));
        for (clsExprParser* q : {&p, &fresh}) {
            for (std::int32_t v = 1; v <= 4; ++v) {
                q->setVarValue(v, v + c);
            }
            q->setVarValue(5, c);
        }
        EXPECT_EQ(p.Eval(), fresh.Eval());
        EXPECT_EQ(p.lastError().number, fresh.lastError().number);
        for (std::int32_t v = 1; v <= 5; ++v) {
            // Overwrites every input before the table is read. A table rebuilt from the current
            // variables would end in 1 + 1 - 1 = 1 and not in the 27 of the first turn, so an
            // input that was not held shows at once.
            p.setVarValue(v, -1);
        }
        if (fresh.lastError().number == 0) {
            EXPECT_EQ(tableValues(p), tableValues(fresh)) << c;
        }
    }
}

} // namespace
