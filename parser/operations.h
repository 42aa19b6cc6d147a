// The operations that the walk and the plan both run without the dispatch
// of rowValue's switch: for each its row code, how many operands it takes
// and whether a failure passes through it. rowValue's first branches, the
// plan's operations and the plan's finite checks all come from this list.
#pragma once

#include "parser/codes.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace parser::detail {

// In the order of rowValue's branches: the commonest rows first. `any` is
// every other code, through rowValue.
enum class Op : std::uint8_t {
    add,
    multiply,
    subtract,
    divide,
    power,
    sqr,
    ln,
    exp,
    sin,
    cos,
    any
};

struct OpRow {
    std::int32_t code;
    std::uint8_t operands;
    // Whether a value that is not finite in operand 1 or 2 always gives a
    // result that is not finite: then the check can wait for the consumer.
    // x / inf is 0, 1 ^ nan is 1, exp(-inf) is 0.
    std::array<bool, 2> passesFailure;
};

inline constexpr std::array<OpRow, static_cast<std::size_t>(Op::any)> opRows = {{
    {code::add, 2, {true, true}},
    {code::multiply, 2, {true, true}},
    {code::subtract, 2, {true, true}},
    {code::divide, 2, {true, false}},
    {code::power, 2, {false, false}},
    {code::sqr, 1, {true, false}},
    {code::ln, 1, {true, false}},
    {code::exp, 1, {false, false}},
    {code::sin, 1, {true, false}}, // the argument times a finite, non-zero angle factor
    {code::cos, 1, {true, false}},
}};

// How many operands an operation takes (two for any other code).
constexpr std::uint8_t operandsOf(Op op) {
    return op == Op::any ? 2 : opRows[static_cast<std::size_t>(op)].operands;
}

// The operation of a row code.
constexpr Op opOf(std::int32_t id) {
    for (std::size_t i = 0; i < opRows.size(); ++i) {
        if (opRows[i].code == id) {
            return static_cast<Op>(i);
        }
    }
    return Op::any;
}

// Whether a value that is not finite in this slot (0 or 1) of a row with
// this code always gives a result that is not finite.
constexpr bool passesFailure(std::int32_t id, std::size_t slot) {
    const Op op = opOf(id);
    return op != Op::any && opRows[static_cast<std::size_t>(op)].passesFailure[slot];
}

// The operation on its operands (b unused by a one-operand operation), f
// being the angle factor.
template <Op op> inline double apply(double a, double b, double f) {
    if constexpr (op == Op::add) {
        return a + b;
    } else if constexpr (op == Op::multiply) {
        return a * b;
    } else if constexpr (op == Op::subtract) {
        return a - b;
    } else if constexpr (op == Op::divide) {
        return a / b;
    } else if constexpr (op == Op::power) {
        return b == 2 ? a * a : std::pow(a, b); // a square is one correctly rounded product
    } else if constexpr (op == Op::sqr) {
        return std::sqrt(a);
    } else if constexpr (op == Op::ln) {
        return std::log(a);
    } else if constexpr (op == Op::exp) {
        return std::exp(a);
    } else if constexpr (op == Op::sin) {
        return std::sin(a * f);
    } else {
        static_assert(op == Op::cos);
        return std::cos(a * f);
    }
}

// The value of a row whose code has an operation here, by conditional
// branches in the list's order; false for any other code.
inline bool listedValue(std::int32_t id, double a, double b, double f, double& v) {
    return [&]<std::size_t... i>(std::index_sequence<i...>) {
        return ((id == opRows[i].code && (v = apply<static_cast<Op>(i)>(a, b, f), true)) || ...);
    }
    (std::make_index_sequence<opRows.size()>{});
}

} // namespace parser::detail
