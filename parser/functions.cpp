// The function library: names and codes, integer conversions and the
// numerical methods of the special functions.
#include "parser/clsExprParser.h"
#include "parser/codes.h"
#include "parser/detail.h"
#include "parser/function_names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace parser::detail {

namespace {

using functionNames::lookupKey;
using functionNames::packName;

// NaN is how the double routines below report failure: the evaluator tests each row's value with
// isfinite and turns a failure into its error text. An infinity ends the same way, so a case such
// as csc at 0 needs no test of its own.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

bool finite(double v) {
    return std::isfinite(v);
}

// Both exponentials must be finite, so this fails once |x| passes about 709.78, for either sign.
// csch takes the reciprocal and then fails too instead of returning 0.
double sinhOf(double x) {
    const double ep = std::exp(x);
    const double em = std::exp(-x);
    return finite(ep) && finite(em) ? (ep - em) / 2 : nan;
}

double coshOf(double x) {
    const double ep = std::exp(x);
    const double em = std::exp(-x);
    return finite(ep) && finite(em) ? (ep + em) / 2 : nan;
}

double tanhOf(double x) {
    const double ep = std::exp(x);
    const double em = std::exp(-x);
    return finite(ep) && finite(em) ? (ep - em) / (ep + em) : nan;
}

// No domain test is needed: for x below 1 the root or the logarithm gets an argument outside its
// domain, and the result is not finite.
double acoshOf(double x) {
    const double sq = x * x;
    return finite(sq) ? std::log(x + std::sqrt(sq - 1)) : nan;
}

double asinhOf(double x) {
    const double sq = x * x;
    return finite(sq) ? std::log(x + std::sqrt(sq + 1)) : nan;
}

double atanhOf(double x) {
    return std::log((1 + x) / (1 - x)) / 2;
}

// The ends are answered first because the general formula divides by sqrt(1 - x * x), which is 0
// there. Beyond them the root of a negative number gives NaN.
double arcCos(double x) {
    if (x == 1) {
        return 0;
    }
    if (x == -1) {
        return pi;
    }
    return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

double arcSin(double x) {
    if (x == 1 || x == -1) {
        return x * pi / 2;
    }
    return std::atan(x / std::sqrt(1 - x * x));
}

// An infinite x would give a plausible 0, so it is made a failure. Zero gives infinity, which the
// inverse functions called with it turn into NaN.
double recip(double x) {
    return finite(x) ? 1 / x : nan;
}

double sgn(double x) {
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

} // namespace

// An empty name, one over 7 characters or one with an unlistable character packs to 0, which
// lookupKey rejects, giving kind none. Operators are not listed either; setEvalError relies on
// that to write "1 / 0" but "mod(1 , 0)".
FunctionInfo lookupFunction(std::string_view name) {
    return lookupKey(packName(name));
}

// Operators are tried before names, and the two-character comparisons are accepted in either order
// of their signs. Text that matches nothing ends as code::none.
std::int32_t FunctionId(std::string_view text) {
    if (text.size() == 1) {
        const std::int32_t id = operatorCode(static_cast<unsigned char>(text[0]));
        if (id != code::none) {
            return id;
        }
    } else if (text == ">=" || text == "=>") {
        return code::greaterEqual;
    } else if (text == "<=" || text == "=<") {
        return code::lessEqual;
    } else if (text == "<>") {
        return code::notEqual;
    }
    return lookupFunction(text).id;
}

bool toInt32(double x, std::int32_t& out) {
    const double r = std::nearbyint(x); // halves to even
    // The negated test also rejects NaN, and it must precede the cast, which is undefined out of
    // range. It looks at the rounded value: 2147483647.4 passes, 2147483647.5 does not. On failure
    // out keeps its old value.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        return false;
    }
    out = static_cast<std::int32_t>(r);
    return true;
}

bool toInt16(double x, std::int32_t& out) {
    const double r = std::nearbyint(x);
    if (!(r >= -32768.0 && r <= 32767.0)) {
        return false;
    }
    out = static_cast<std::int32_t>(r);
    return true;
}

bool floorToInt32(double x, std::int32_t& out) {
    const double r = std::floor(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        return false;
    }
    out = static_cast<std::int32_t>(r);
    return true;
}

// The argument is rounded first, so 4.6 gives 5! = 120. Any n below 2 skips the loop and gives 1.
double fact(double x) {
    std::int32_t n = 0;
    if (!toInt32(x, n)) {
        return nan;
    }
    double p = 1;
    for (std::int32_t i = 2; i <= n; ++i) {
        p *= i;
        // Leaving here also bounds the loop, since n may be as large as 2147483647.
        if (!finite(p)) {
            return nan; // 171 and above
        }
    }
    return p;
}

double comb(double x, double y) {
    std::int32_t n = 0;
    std::int32_t k = 0;
    if (!floorToInt32(x, n) || !floorToInt32(y, k)) {
        return nan;
    }
    // A k outside 1..n counts as 0 and gives 1. This also covers every negative n, so n is
    // positive below.
    if (k < 1 || k > n) {
        k = 0;
    }
    if (n == 0 || k == 0 || k == n) {
        return 1;
    }
    // C(n, k) equals C(n, n - k), so the smaller of the two sets the number of rounds: n = 5, k =
    // 3 gives m = 2.
    const std::int32_t m = n / 2 >= k ? k : n - k;
    std::int64_t r = n;
    for (std::int32_t i = 2; i <= m; ++i) {
        // After round i, r is C(n, i), so the division is exact: for n = 5, r goes 5, then 5 * 4 /
        // 2 = 10. The 32-bit limit applies to the product before the division, so a coefficient
        // that would itself fit can still fail.
        const std::int64_t product = r * (std::int64_t{n} + 1 - i);
        if (product < INT32_MIN || product > INT32_MAX) {
            return nan;
        }
        std::int32_t q = 0;
        if (!toInt32(static_cast<double>(product) / i, q)) {
            return nan;
        }
        r = q;
    }
    return static_cast<double>(r);
}

double gcd(double x, double y) {
    std::int32_t ia = 0;
    std::int32_t ib = 0;
    if (!toInt32(x, ia) || !toInt32(y, ib)) {
        return nan;
    }
    // 64 bits: the remainder of -2^31 by -1 is defined there.
    std::int64_t a = ia;
    std::int64_t b = ib;
    // Euclid's algorithm: 12 and 18 become (18, 12), (12, 6), (6, 0), giving 6. The first round
    // swaps a smaller a into place, and y = 0 returns the rounded x.
    while (b != 0) {
        const std::int64_t t = a % b;
        a = b;
        b = t;
    }
    return static_cast<double>(a);
}

// Only the divisor is computed from rounded values; the product uses x and y as given. With both 0
// the division is 0 / 0, which is NaN.
double lcm(double x, double y) {
    const double g = gcd(x, y);
    return finite(g) ? x * y / g : nan;
}

// y counts decimal places and may be negative: 1234 with -2 is scaled to 12.34, cut to 12 and
// scaled back to 1200.
double roundTo(double x, double y) {
    std::int32_t d = 0;
    if (!toInt16(y, d)) {
        return nan;
    }
    const double p = std::pow(10.0, d);
    // Large |y| makes the power infinite or 0, and the final division by p would then be
    // meaningless.
    if (!finite(p) || p == 0) {
        return nan;
    }
    const double c = p * x;
    if (!finite(c)) {
        return nan;
    }
    double i = std::floor(c);
    // A fraction of exactly one half stays at the floor: 2.5 gives 2 and -2.5 gives -3 for y = 0.
    if (c - i > 0.5) {
        i += 1;
    }
    return i / p;
}

double erf(double x) {
    // Odd: below -2 the series reaches its term limit long before it
    // converges (erf(-15) would read -0.046), so the continued fraction
    // serves both sides.
    if (x < -2) {
        return -erf(-x);
    }
    const double sqrtPi = std::sqrt(pi);
    const double x2 = x * x;
    if (!finite(x2)) {
        return nan;
    }
    if (x > 2) {
        double p1 = 1;
        double q1 = 0;
        double p2 = 0;
        double q2 = 1;
        double prev = 0;
        double f = 0;
        // Evaluates a continued fraction from the front: r / s is the k-th convergent, built from
        // the two before it, held in p1, q1 and p2, q2. The factor c alternates 1, 2, so the first
        // convergent is 1 / x. The loop stops when two neighbours agree to 1e-15.
        for (int k = 1; k <= 400; ++k) {
            const double c = 2 - (k % 2);
            const double r = c * x * p2 + k * p1;
            const double s = c * x * q2 + k * q1;
            f = r / s;
            if (!finite(r) || !finite(s) || !finite(f)) {
                return nan;
            }
            if (std::fabs(f - prev) < 1e-15) {
                break;
            }
            p1 = p2;
            q1 = q2;
            p2 = r;
            q2 = s;
            prev = f;
        }
        return 1 - 2 * std::exp(-x2) / (2 * x + f) / sqrtPi;
    }
    // Here |x| is at most 2. The terms are t/3, t^2/(3*5), t^3/(3*5*7) and so on, all positive, so
    // nothing cancels; for x = 1 they start 2/3, 4/15.
    const double t = 2 * x2;
    double term = 1;
    double sum = 1;
    int k = 3;
    for (;;) {
        term = t * term / k;
        sum += term;
        if (!finite(term) || !finite(sum)) {
            return nan;
        }
        if (term < 1e-15) {
            break;
        }
        k += 2;
        if (k > 400) {
            break;
        }
    }
    return 2 * sum * x * std::exp(-x2) / sqrtPi;
}

// Gives gamma(x) as m * 10^e, so that gammaln can work where the value itself overflows a double;
// gamma(5) = 24 is m = 2.4, e = 1. False means no usable value, and m may have been written by
// then.
bool GammaParts(double x, double& m, std::int32_t& e) {
    static constexpr double c[15] = {
        0.999999999999997,     57.1562356658629,       -59.5979603554755,
        14.1360979747417,      -0.49191381609762,      0.0000339946499848119,
        0.0000465236289270486, -0.0000983744753048796, 0.000158088703224912,
        -0.000210264441724105, 0.000217439618115213,   -0.000164318106536764,
        0.0000844182239838528, -0.0000261908384015814, 0.00000368991826595316};
    constexpr double g = 4.7421875;
    // The gamma function is negative here; the approximation below would
    // give a positive value in part of this range.
    if (x < 0 && x != std::floor(x) && std::fmod(std::floor(x), 2.0) != 0) {
        // For x = -0.5 the floor is -1, odd, so it is refused; -1.5 has floor -2 and goes on. fmod
        // keeps the sign of its first argument, hence the comparison with 0 rather than 1.
        return false;
    }
    const double z = x - 1;
    double s = c[0];
    for (int i = 1; i <= 14; ++i) {
        const double d = z + i;
        // Zero here means x = 1 - i, one of the poles 0, -1, -2 and so on.
        if (d == 0) {
            return false;
        }
        s += c[i] / d;
    }
    // The formula's factor e^-(z + g + 0.5) is split: e^-g goes in here, the rest through the
    // division by e in arg.
    s = s / (std::exp(g) / std::sqrt(6.28318530717959));
    const double arg = (z + g + 0.5) / std::exp(1.0);
    if (!(arg > 0)) {
        return false;
    }
    // The power arg^(z + 0.5) is held as its decimal logarithm so that it cannot overflow. The
    // whole part goes to the exponent and the fraction to m; floor keeps that fraction in [0, 1)
    // for negative t as well.
    double t = std::log(arg) * (z + 0.5) / std::log(10.0);
    if (!finite(t) || !finite(s)) {
        return false;
    }
    std::int32_t big = 0;
    if (!floorToInt32(t, big)) {
        return false;
    }
    t -= std::floor(t);
    m = std::pow(10.0, t) * s;
    if (!(m > 0) || !finite(m)) {
        return false;
    }
    // The factor s can push m out of 1..10, so the surplus power of ten moves to the exponent: 24
    // becomes 2.4 with g2 = 1.
    const double g2 = std::floor(std::log(m) / std::log(10.0));
    m = m * std::pow(10.0, -g2);
    return toInt32(big + g2, e);
}

double gamma(double x) {
    double m = 0;
    std::int32_t e = 0;
    if (!GammaParts(x, m, e)) {
        return nan;
    }
    return m * std::pow(10.0, e);
}

double gammaln(double x) {
    double m = 0;
    std::int32_t e = 0;
    if (!GammaParts(x, m, e)) {
        return nan;
    }
    // Stays finite where gamma overflows: for x = 172, about 1.24e309, this is log(1.24) + 309 *
    // log(10), about 711.7.
    return std::log(m) + e * std::log(10.0);
}

// gamma(x) * gamma(y) / gamma(x + y), taken through logarithms so that large arguments do not
// overflow on the way. A failure in any of the three spreads as NaN.
double beta(double x, double y) {
    return std::exp(gammaln(y) + gammaln(x) - gammaln(x + y));
}

namespace {

double digammaSeries(double x) {
    static constexpr double bernoulli[11] = {
        1.0 / 6, -1.0 / 30,     1.0 / 42,      -1.0 / 30,       5.0 / 66,      -691.0 / 2730,
        7.0 / 6, -3617.0 / 510, 43867.0 / 798, -174611.0 / 330, 854513.0 / 138};
    // The expansion is accurate only for large y, so a small x is moved up by 8 and the loop below
    // undoes the move by subtracting 1 / (x + j). For x = 1, y is 8 and 1/1 to 1/8 are taken off.
    const double y = x > 8 ? x - 1 : x + 7;
    double sum = 0;
    double power = 1;
    const double y2 = y * y;
    for (int i = 1; i <= 11; ++i) {
        power *= y2;
        if (!finite(power)) {
            return nan; // y^(2i) overflows
        }
        sum += (bernoulli[i - 1] / i) / power;
    }
    double r = std::log(y) + (1 / y - sum) * 0.5;
    if (x <= 8) {
        for (int j = 0; j < 8; ++j) {
            r -= 1 / (x + j);
        }
    }
    return r;
}

} // namespace

double digamma(double x) {
    // Zero and the negative integers are poles; the reflection below would divide by a tangent
    // near 0 there.
    if (x <= 0 && x == std::floor(x)) {
        return nan;
    }
    if (x < 0) {
        // Reflection: the shifted series is wrong for negative x.
        return digammaSeries(1 - x) - pi / std::tan(pi * x);
    }
    return digammaSeries(x);
}

double zeta(double x) {
    // (j + 1)^x is the same in every round: computed once, as far as needed.
    std::array<double, 1002> powers; // written before read
    int known = 0;
    double total = 0;
    int i = 0;
    // Round i adds an alternating binomial sum over j = 0..i, divided by 2^(i + 1).
    for (;;) {
        double inner = 0;
        double b = 1;
        for (int j = 0; j <= i; ++j) {
            if (j > 0) {
                // Steps along a row of Pascal's triangle without factorials: for i = 3, b runs 1,
                // 3, 3, 1.
                b = b * (i - j + 1) / j;
            }
            // Each round needs just one new power, at j = i. The last possible round has i = 1000,
            // so the index stays inside the array.
            if (j == known) {
                const double power = std::pow(j + 1.0, x);
                if (!finite(power)) {
                    return nan; // (j + 1)^x overflows
                }
                powers[static_cast<std::size_t>(known++)] = power;
            }
            const double power = powers[static_cast<std::size_t>(j)];
            const double term = (j % 2 == 0 ? b : -b) / power;
            inner += term;
            if (!finite(term) || !finite(inner)) {
                return nan;
            }
        }
        ++i;
        // i has already been advanced, so the first round divides by 2^1.
        const double c = inner / std::pow(2.0, i);
        total += c;
        if (std::fabs(c) < 1e-16 || i > 1000) {
            break;
        }
    }
    // At x = 1 the divisor is 0 and the result infinite, which callers see as a failure.
    return total / (1 - std::pow(2.0, 1 - x));
}

double ei(double x) {
    if (x <= 0) {
        return 0;
    }
    if (x < 1e-30) {
        return std::log(x) + eulerConst;
    }
    // Above about 34.5 the series of i! / x^i is used. Its terms shrink only until i reaches about
    // x.
    if (x > -std::log(1e-15)) {
        double f = 1;
        double sum = 0;
        for (int i = 1; i <= 100; ++i) {
            const double prev = f;
            f = i * f / x;
            if (f < 1e-15) {
                break;
            }
            // The terms have begun to grow, so the sum is cut here and the last term added is
            // taken back.
            if (f >= prev) {
                sum -= prev;
                break;
            }
            sum += f;
        }
        return std::exp(x) * (sum + 1) / x;
    }
    double f = 1;
    double sum = 0;
    for (int i = 1; i <= 100; ++i) {
        f = f * x / i;
        // f is x^i / i! and the term is f / i: for x = 2 the terms are 2, 1, 4/9.
        const double term = f / i;
        sum += term;
        if (term < sum * 1e-15) {
            break;
        }
    }
    return sum + std::log(x) + eulerConst;
}

// One dense switch over the codes, read best whole.
double callFunction(std::int32_t id, double a, double b, double f) {
    // f is the size of the current angle unit in radians: angles are multiplied by it on the way
    // in, and angle results divided by it on the way out.
    switch (id) {
    case code::atn:
        return std::atan(a) / f;
    case code::fix:
        return std::trunc(a);
    case code::floorInt:
        return std::floor(a);
    case code::log:
        return std::log(a) / std::log(10.0);
    case code::sgn:
        return sgn(a);
    case code::tan:
        return std::tan(a * f);
    case code::acos:
        return arcCos(a) / f;
    case code::asin:
        return arcSin(a) / f;
    case code::cosh:
        return coshOf(a);
    case code::sinh:
        return sinhOf(a);
    case code::tanh:
        return tanhOf(a);
    case code::acosh:
        return acoshOf(a);
    case code::asinh:
        return asinhOf(a);
    case code::atanh:
        return atanhOf(a);
    case code::fact:
        return fact(a);
    case code::comb:
        return comb(a, b);
    case code::min:
        return a >= b ? b : a;
    case code::max:
        return a > b ? a : b;
    case code::gcd:
        return gcd(a, b);
    case code::lcm:
        return lcm(a, b);
    case code::erf:
        return erf(a);
    case code::gamma:
        return gamma(a);
    case code::gammaln:
        return gammaln(a);
    case code::digamma:
        return digamma(a);
    case code::beta:
        return beta(a, b);
    case code::zeta:
        return zeta(a);
    case code::ei:
        return ei(a);
    case code::csc:
        return 1 / std::sin(a * f);
    case code::sec:
        return 1 / std::cos(a * f);
    case code::cot:
        return 1 / std::tan(a * f);
    case code::acsc:
        return arcSin(recip(a)) / f;
    case code::asec:
        return arcCos(recip(a)) / f;
    case code::acot:
        // Taken from pi / 2 rather than as atan(1 / a), so it is defined at 0 and does not jump
        // there: acot(-1) is 3 * pi / 4.
        return (pi / 2 - std::atan(a)) / f;
    case code::csch:
        return recip(sinhOf(a));
    case code::sech:
        return recip(coshOf(a));
    case code::coth:
        return recip(tanhOf(a));
    case code::acsch:
        return asinhOf(recip(a));
    case code::asech:
        return acoshOf(recip(a));
    case code::acoth:
        return atanhOf(recip(a));
    case code::cbr:
        return std::pow(a, 1.0 / 3.0);
    case code::root:
        // Without the test 1 / b would be infinite, and pow could return a finite value, such as 0
        // for a = 0.5, hiding the failure.
        return b == 0 ? nan : std::pow(a, 1 / b);
    case code::dec:
        return a - std::trunc(a);
    case code::rad:
        return a / f;
    case code::deg:
        // Takes a as degrees and returns the current unit: 180 gives pi when f is 1, and 180 when
        // f is pi / 180.
        return a / f * pi / 180;
    case code::round:
        return roundTo(a, b);
    case code::grad:
        return a / f * pi / 200;
    default:
        return nan;
    }
}

} // namespace parser::detail

namespace parser {

// Unlike a zeta row in an expression, which reports failure as NaN, this entry throws, so its
// callers must handle ArithmeticError.
double clsExprParser::Zeta_(double x) {
    const double v = detail::zeta(x);
    if (!std::isfinite(v)) {
        throw ArithmeticError(x == 1 ? "Division by zero" : "Overflow");
    }
    return v;
}

} // namespace parser
