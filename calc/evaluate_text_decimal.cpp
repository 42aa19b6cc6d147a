// The decimal fast path's digits: an integer path for magnitudes from 1E-05
// to 1E+15 (a third of the time of std::to_chars with a precision, measured
// in bench/results/digits_printer.md), the standard library's text beyond.
#include "calc/evaluate_text_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>

namespace calc::decimal {

namespace {

// Within this decimal exponent a double is normal, so a decimal of up to 15
// digits reads into a double whose shortest form and whose text both give
// those digits back: the rounding can work on the decimal digits alone.
constexpr long long kSafeExponent = 300;

bool isSafe(const Decimal& d) {
    return d.count == 0 || (d.exponent >= -kSafeExponent && d.exponent <= kSafeExponent);
}

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kLow = 100'000'000'000'000; // 10^14, the least 15-digit integer

// Plain notation from 1E-04 (0.0001) up; below it, and from 1E+15, the
// text has an exponent.
constexpr long long kPlainLowestX = -4;

// The decimal exponents the integer path takes: magnitudes from 1E-05 to
// below 1E+15, which it writes in plain notation.
constexpr int kLowestX = -5;
constexpr int kHighestX = kDigits - 1;

// A double's fields: the significand's stored bits and the exponent's bias.
constexpr int kFractionBits = std::numeric_limits<double>::digits - 1;
constexpr int kExponentBias = std::numeric_limits<double>::max_exponent - 1;

// log10(2) in fixed point (78913 / 2^18 = 0.3010292...): n x kLog10Of2 >>
// kLog10Of2Shift is floor(n x log10(2)) for every binary exponent n of a
// double.
constexpr int kLog10Of2 = 78913;
constexpr int kLog10Of2Shift = 18;

constexpr auto kTensOf = [] {
    std::array<std::uint64_t, kDigits + 1> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) {
        t[i] = t[i - 1] * 10;
    }
    return t;
}();

// "00" to "99", for writing two digits at a time.
constexpr auto kPairs = [] {
    std::array<char, 200> p{};
    for (std::size_t i = 0; i < 100; ++i) {
        p[2 * i] = static_cast<char>('0' + i / 10);
        p[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return p;
}();

// The 8 decimal digits of v < 10^8, with leading zeros, two at a time.
void writeEight(char* p, std::uint32_t v) {
    const std::uint32_t high = v / 10'000;
    const std::uint32_t low = v % 10'000;
    std::memcpy(p, &kPairs[2 * (high / 100)], 2);
    std::memcpy(p + 2, &kPairs[2 * (high % 100)], 2);
    std::memcpy(p + 4, &kPairs[2 * (low / 100)], 2);
    std::memcpy(p + 6, &kPairs[2 * (low % 100)], 2);
}

// The 16 decimal digits of v < 10^16, with leading zeros.
void writeSixteen(char* p, std::uint64_t v) {
    constexpr std::uint64_t eight = 100'000'000;
    writeEight(p, static_cast<std::uint32_t>(v / eight));
    writeEight(p + 8, static_cast<std::uint32_t>(v % eight));
}

// The number of '0' at the end of 16 digits that are not all '0': a byte
// that is '0' becomes 0, and on a little-endian machine the last digit is
// the highest byte of the second word.
int trailingZeros(const char* digits) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t zeros = 0x3030'3030'3030'3030;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::memcpy(&first, digits, 8);
    std::memcpy(&second, digits + 8, 8);
    first ^= zeros;
    second ^= zeros;
    return second != 0 ? std::countl_zero(second) / 8 : 8 + std::countl_zero(first) / 8;
}

// A magnitude's 15 significant digits as one integer: the magnitude is
// about q x 10^(x - 14), q from 10^14 to 10^15 - 1, or q is 0 for zero.
struct Significand {
    std::uint64_t q = 0;
    int x = 0;
};

// m x 2^e x 10^k as its whole part and whether that rounds up (halves to
// even); the product m x 5^k x 2^(e+k) fits 128 bits for every k the
// integer path needs, 0 to kHighestX - kLowestX.
struct Scaled {
    Wide whole;
    bool up;
};
Scaled scaleByTens(std::uint64_t m, int e, int k) {
    static constexpr auto fives = [] {
        std::array<std::uint64_t, kHighestX - kLowestX + 1> f{};
        f[0] = 1;
        for (std::size_t i = 1; i < f.size(); ++i) {
            f[i] = f[i - 1] * 5;
        }
        return f;
    }();
    const Wide scaled = Wide{m} * fives[static_cast<std::size_t>(k)];
    const int shift = e + k;
    if (shift >= 0) {
        return {scaled << shift, false};
    }
    // The bits shifted out, moved to the top, against one half there.
    const int right = -shift;
    const Wide whole = scaled >> right;
    const Wide fraction = scaled << (128 - right);
    const Wide half = Wide{1} << 127;
    return {whole, fraction > half || (fraction == half && (whole & 1) != 0)};
}

// The 15 significant digits of a magnitude from 1E-05 to 1E+15, rounded
// exactly (halves to even) as the text of a value rounds them, with integer
// arithmetic.
bool exactSignificand(double a, Significand& s) {
    // 10^x for x from kLowestX to kHighestX, at tens[x - kLowestX].
    static constexpr double tens[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,
                                      1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14};
    static_assert(std::size(tens) == kHighestX - kLowestX + 1);
    if (!(a >= tens[0] && a < 10 * tens[kHighestX - kLowestX])) {
        return false;
    }
    // a = m x 2^e, m with its hidden bit.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const std::uint64_t hidden = std::uint64_t{1} << kFractionBits;
    const std::uint64_t m = (bits & (hidden - 1)) | hidden;
    const int e = static_cast<int>(bits >> kFractionBits) - kExponentBias - kFractionBits;
    // The decimal exponent x of a: from the binary one (floor of its
    // logarithm to base 10 is that or one more), then put right by the size
    // of the scaled integer.
    int x = std::clamp(((e + kFractionBits) * kLog10Of2) >> kLog10Of2Shift, kLowestX, kHighestX);
    if (x < kHighestX && tens[x + 1 - kLowestX] <= a) {
        ++x;
    }
    for (;;) {
        const Scaled r = scaleByTens(m, e, kHighestX - x);
        if (r.whole < kLow && x > kLowestX) {
            --x;
        } else if (r.whole >= 10 * kLow && x < kHighestX) {
            ++x;
        } else {
            const std::uint64_t q = static_cast<std::uint64_t>(r.whole) + (r.up ? 1 : 0);
            // 10^15 comes of rounding 999999999999999.5 up.
            s = q == 10 * kLow ? Significand{kLow, x + 1} : Significand{q, x};
            return true;
        }
    }
}

// The digits a rounding keeps, as an integer: the value is
// digits x 10^(x + 1 - count), count 0 for zero.
struct Kept {
    std::uint64_t digits = 0;
    int count = 0;
    int x = 0;
};

// Halves to the even digit, as roundDecimal does on written digits.
Kept rounded(const Significand& s, int places) {
    const int keep = std::min(s.x + 1 + places, kDigits);
    if (keep >= kDigits) {
        return {s.q, kDigits, s.x};
    }
    if (keep < 0) {
        return {};
    }
    const std::uint64_t unit = kTensOf[static_cast<std::size_t>(kDigits - keep)];
    const std::uint64_t rest = s.q % unit;
    Kept k{s.q / unit, keep, s.x};
    if (rest > unit / 2 || (rest == unit / 2 && (k.digits & 1) != 0)) {
        ++k.digits;
    }
    if (k.digits == 0) {
        return {};
    }
    // Rounded up to a power of ten: one digit more before the point.
    if (k.digits == kTensOf[static_cast<std::size_t>(keep)]) {
        return {1, 1, s.x + 1};
    }
    return k;
}

// The tidy text of n digits in plain form (-4 <= x < 15), written at p with
// room to spare: blocks of 16 are copied whole from digits, which has 16
// bytes readable past its 15th.
char* writePlain(bool negative, const char* digits, int n, int x, char* p) {
    if (negative) {
        *p++ = '-';
    }
    if (x < 0) {
        std::memcpy(p, "0.0000", 6);
        p += 1 - x;
        std::memcpy(p, digits, 16);
        return p + n;
    }
    const int whole = x + 1;
    std::memcpy(p, digits, 16);
    if (n <= whole) {
        std::memset(p + n, '0', 16);
        return p + whole;
    }
    p += whole;
    *p = '.';
    std::memcpy(p + 1, digits + whole, 16);
    return p + 1 + (n - whole);
}

// The value's 15 significant digits from the standard library's text of
// it, for magnitudes outside the range of exactSignificand.
bool digitsByText(double value, Decimal& d) {
    char buf[32]; // "-d.ddddddddddddddde+XXX"
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kDigits - 1);
    if (ec != std::errc()) {
        return false;
    }
    // "d.", 14 digits, "e", sign, two or three digits
    const char* p = buf;
    d.negative = *p == '-';
    p += d.negative ? 1 : 0;
    d.digits[0] = p[0];
    std::copy(p + 2, p + kDigits + 1, d.digits + 1);
    int n = kDigits;
    while (n > 0 && d.digits[n - 1] == '0') {
        --n;
    }
    d.count = n;
    p += kDigits + 1;
    const bool negativeExponent = p[1] == '-';
    int exponent = 0;
    for (p += 2; p < end; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    d.exponent = negativeExponent ? -exponent : exponent;
    return isSafe(d);
}

// Reads a text as controls::valueOf does: blanks are skipped anywhere.
class BlankSkipper {
  public:
    explicit BlankSkipper(std::u32string_view t) : text(t) {}
    char32_t peek() {
        while (i < text.size() && controls::isBlankForValue(text[i])) {
            ++i;
        }
        return i < text.size() ? text[i] : U'\0';
    }
    void skip() { ++i; }

  private:
    std::u32string_view text;
    std::size_t i = 0;
};

// The digits and point of a number into d: count 0 for zero or no digit;
// false when a digit other than 0 lies past the 15th significant one.
bool readMantissa(BlankSkipper& in, Decimal& d) {
    bool point = false;
    long long intDigits = 0;   // significant digits before the point
    long long zerosAfter = 0;  // zeros after the point before the first significant digit
    long long significant = 0; // digits from the first non-zero one on
    int count = 0;
    for (char32_t c = in.peek();; in.skip(), c = in.peek()) {
        if (c == U'.' && !point) {
            point = true;
            continue;
        }
        if (c < U'0' || c > U'9') {
            break;
        }
        if (significant == 0 && c == U'0') {
            zerosAfter += point ? 1 : 0;
            continue;
        }
        intDigits += point ? 0 : 1;
        if (significant < kDigits) {
            d.digits[significant] = static_cast<char>(c);
        } else if (c != U'0') {
            return false;
        }
        ++significant;
        if (c != U'0') {
            count = static_cast<int>(significant);
        }
    }
    d.count = count;
    d.exponent = intDigits > 0 ? intDigits - 1 : -(zerosAfter + 1);
    return true;
}

// The exponent that E, e, D or d brings, 0 without one; capped far past
// any exponent the fast path takes, so that no sum overflows.
long long readExponent(BlankSkipper& in) {
    const char32_t c = in.peek();
    if (c != U'E' && c != U'e' && c != U'D' && c != U'd') {
        return 0;
    }
    in.skip();
    char32_t e = in.peek();
    bool negative = false;
    if (e == U'+' || e == U'-') {
        negative = e == U'-';
        in.skip();
        e = in.peek();
    }
    long long exponent = 0;
    for (; e >= U'0' && e <= U'9'; in.skip(), e = in.peek()) {
        exponent = std::min<long long>(exponent * 10 + (e - U'0'), 1'000'000);
    }
    return negative ? -exponent : exponent;
}

} // namespace

bool readDecimal(std::u32string_view text, Decimal& d) {
    BlankSkipper in(text);
    const char32_t c = in.peek();
    if (c == U'&') {
        in.skip();
        const char32_t base = in.peek();
        if (base == U'H' || base == U'h' || base == U'O' || base == U'o') {
            return false;
        }
        d.count = 0;
        return true;
    }
    if (c == U'+' || c == U'-') {
        d.negative = c == U'-';
        in.skip();
    }
    if (!readMantissa(in, d)) {
        return false;
    }
    if (d.count == 0) {
        return true;
    }
    d.exponent += readExponent(in);
    return isSafe(d);
}

char* writeRounded(double value, int places, char* p) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    Decimal d;
    d.negative = std::signbit(value);
    Significand s;
    if (value == 0.0) {
        d.count = 0;
    } else if (exactSignificand(std::fabs(value), s)) {
        const Kept k = rounded(s, places);
        if (k.count == 0) {
            d.count = 0;
            return writeTidy(d, p);
        }
        char text[32] = {};
        writeSixteen(text, k.digits);
        const char* digits = text + 16 - k.count;
        const int n = k.count - trailingZeros(text);
        if (k.x >= kPlainLowestX && k.x < kDigits) {
            return writePlain(d.negative, digits, n, k.x, p);
        }
        d.count = n;
        d.exponent = k.x;
        std::copy(digits, digits + n, d.digits);
    } else if (digitsByText(value, d)) {
        roundDecimal(d, places);
    } else {
        return nullptr;
    }
    return writeTidy(d, p);
}

void roundDecimal(Decimal& d, int places) {
    if (d.count == 0) {
        return;
    }
    const long long keep = d.exponent + 1 + places;
    if (keep >= d.count) {
        return;
    }
    if (keep < 0) {
        d.count = 0;
        return;
    }
    const auto k = static_cast<int>(keep);
    const char next = d.digits[k];
    const bool restNonZero = k + 1 < d.count; // no trailing zeros
    const bool lastOdd = k > 0 && (d.digits[k - 1] - '0') % 2 == 1;
    const bool up = next > '5' || (next == '5' && (restNonZero || lastOdd));
    int n = k;
    if (up) {
        while (n > 0 && d.digits[n - 1] == '9') {
            --n;
        }
        if (n == 0) {
            d.digits[0] = '1';
            n = 1;
            ++d.exponent;
        } else {
            ++d.digits[n - 1];
        }
    }
    while (n > 0 && d.digits[n - 1] == '0') {
        --n;
    }
    d.count = n;
}

char* writeTidy(const Decimal& d, char* p) {
    if (d.count == 0) {
        *p++ = '0';
        return p;
    }
    if (d.negative) {
        *p++ = '-';
    }
    const long long x = d.exponent;
    if (x < kPlainLowestX || x >= kDigits) {
        *p++ = d.digits[0];
        if (d.count > 1) {
            *p++ = '.';
            p = std::copy(d.digits + 1, d.digits + d.count, p);
        }
        *p++ = 'E';
        *p++ = x < 0 ? '-' : '+';
        const long long magnitude = x < 0 ? -x : x;
        if (magnitude < 10) {
            *p++ = '0';
        }
        return std::to_chars(p, p + 4, magnitude).ptr;
    }
    if (x < 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -x - 1, '0');
        return std::copy(d.digits, d.digits + d.count, p);
    }
    const int whole = static_cast<int>(x) + 1;
    if (d.count <= whole) {
        p = std::copy(d.digits, d.digits + d.count, p);
        return std::fill_n(p, whole - d.count, '0');
    }
    p = std::copy(d.digits, d.digits + whole, p);
    *p++ = '.';
    return std::copy(d.digits + whole, d.digits + d.count, p);
}

} // namespace calc::decimal
