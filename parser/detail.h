// Internals of clsExprParser shared by its source files: literal readings,
// the function names and the numerical routines.
#pragma once

#include "parser/codes.h"
#include "unicode/utf8.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace parser::detail {

using Chars = std::u32string_view;

// A character's code, whichever kind of text it comes from.
constexpr char32_t codeOf(char c) {
    return static_cast<unsigned char>(c);
}
constexpr char32_t codeOf(char32_t c) {
    return c;
}
// A decimal digit, whichever kind of text it comes from.
constexpr bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Names are matched without regard to case: A-Z folded to a-z.
constexpr char32_t foldCase(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

inline constexpr double pi = 3.14159265358979;
// Euler's constant to 15 digits: the value of "eu", and in ei's series.
inline constexpr double eulerConst = 0.577215664901533;

// literals.cpp
[[nodiscard]] bool IsLetter(Chars text);
// Each reading of decoded characters has a twin for the bytes of an ASCII
// text where the compiler's pass needs it.
[[nodiscard]] bool IsNumber(Chars text);
[[nodiscard]] bool IsNumber(std::string_view text);
// Value of the longest leading part of the text that follows the number
// syntax; 0 when there is none.
double leadingNumber(Chars text);
// IsNumber and the value in one pass.
[[nodiscard]] bool readNumber(Chars text, double& value);
[[nodiscard]] bool readNumber(std::string_view text, double& value);
[[nodiscard]] bool ExponentSignPending(Chars token);
[[nodiscard]] bool ExponentSignPending(std::string_view token);
// On a unit missing from the unit table, sets error to the unit message.
[[nodiscard]] bool ParseUnitNumber(Chars text, double& value, std::string& error);
[[nodiscard]] bool ParseAngleDMS(Chars text, double& value);

// functions.cpp
enum class FunctionKind : std::uint8_t { none, oneArg, twoArg };
struct FunctionInfo {
    FunctionKind kind = FunctionKind::none;
    std::int32_t id = code::none;
};
// A name of the two function lists, matched without regard to case.
FunctionInfo lookupFunction(std::string_view name);
std::int32_t FunctionId(std::string_view text);
// The code of an operator written as one character; code::none for any
// other character.
constexpr std::int32_t operatorCode(char32_t c) {
    switch (c) {
    case '+':
        return code::add;
    case '-':
        return code::subtract;
    case '*':
        return code::multiply;
    case '/':
        return code::divide;
    case '%':
        return code::percent;
    case '\\':
        return code::intDivide;
    case '^':
        return code::power;
    case '!':
        return code::fact;
    case '>':
        return code::greater;
    case '<':
        return code::less;
    case '=':
        return code::equal;
    default:
        return code::none;
    }
}

// Integer conversions, to the nearest (halves to even) or down; false when
// the value leaves the range (NaN too).
[[nodiscard]] bool toInt32(double x, std::int32_t& out);
[[nodiscard]] bool toInt16(double x, std::int32_t& out);
[[nodiscard]] bool floorToInt32(double x, std::int32_t& out);

// The special functions; each returns NaN where it fails.
double fact(double x);
double comb(double x, double y);
double gcd(double x, double y);
double lcm(double x, double y);
double roundTo(double x, double y);
double erf(double x);
[[nodiscard]] bool GammaParts(double x, double& m, std::int32_t& e);
double gamma(double x);
double gammaln(double x);
double beta(double x, double y);
double digamma(double x);
double zeta(double x);
double ei(double x);
// The function of a row whose code the evaluator's own operations do not
// cover, with the angle factor f; NaN for a code of no function.
double callFunction(std::int32_t id, double a, double b, double f);

} // namespace parser::detail
