// The size of the expression table, shared by the parser and its plan.
#pragma once

#include <cstdint>

namespace parser::detail {

inline constexpr std::int32_t tableSize = 100; // rows and variables 1..100
inline constexpr std::int32_t maxRows = 99;    // compiling needs one free row

} // namespace parser::detail
