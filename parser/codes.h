// The codes of the expression table's rows (EtRow::Id): the operators, the
// comparisons, the logical operations and the functions of the library.
#pragma once

#include <cstdint>

namespace parser::code {

// Unscoped, so a code compares with a row's 32-bit Id as it is.
enum Code : std::int32_t {
    none = -1, // a text that is no operator or function; the row fails
    add = 0,
    subtract = 1,
    multiply = 2,
    divide = 3,
    percent = 4,
    intDivide = 5, // "\"
    power = 6,
    abs = 7,
    atn = 8,
    cos = 9,
    // 10 is not assigned
    sin = 11,
    exp = 12,
    fix = 13,
    floorInt = 14, // "Int"
    ln = 15,
    log = 16,
    rnd = 17,
    sgn = 18,
    sqr = 19,
    tan = 20,
    acos = 21,
    asin = 22,
    cosh = 23,
    sinh = 24,
    tanh = 25,
    acosh = 26,
    asinh = 27,
    atanh = 28,
    mod = 29,
    fact = 30, // also "!"
    comb = 31,
    min = 32,
    max = 33,
    gcd = 34, // also "Mcd"
    lcm = 35, // also "Mcm"
    greater = 36,
    greaterEqual = 37, // ">=" and "=>"
    less = 38,
    lessEqual = 39, // "<=" and "=<"
    equal = 40,
    notEqual = 41,
    logicAnd = 42,
    logicOr = 43,
    logicNot = 44,
    logicXor = 45,
    erf = 46,
    gamma = 47,
    gammaln = 48,
    digamma = 49,
    beta = 50,
    zeta = 51,
    ei = 52,
    csc = 53,
    sec = 54,
    cot = 55,
    acsc = 56,
    asec = 57,
    acot = 58,
    csch = 59,
    sech = 60,
    coth = 61,
    acsch = 62,
    asech = 63,
    acoth = 64,
    cbr = 65,
    root = 66,
    dec = 67,
    rad = 68,
    deg = 69,
    round = 70,
    grad = 71,
    logicNand = 72,
    logicNor = 73,
    logicNxor = 74,
};

// "+", "-", "*", "/": the operators whose left operand a percentage scales.
constexpr bool isArithmetic(std::int32_t id) {
    return id >= add && id <= divide;
}

} // namespace parser::code
