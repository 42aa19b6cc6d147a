// The text of a value: at most 15 significant digits, "." as decimal point,
// no "0" before the point of values between -1 and 1, no trailing zeros or
// point, exponent form (1E+15, 1E-05) for very large and very small
// magnitudes. Independent of the locale.
#pragma once

#include <string>

namespace parser {

// Without a leading blank: "5", ".5", "-.25", "1E+15".
std::string numberText(double value);

// With the blank that values of 0 or more carry: " 5", " .5", "-.25".
std::string signedNumberText(double value);

} // namespace parser
