#include "calc/evaluate_text_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

bool isBlankForValue(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n';
}

__extension__ typedef unsigned __int128 Wide;

// n decimal digits of v, with leading zeros.
void writeDigits(char* p, std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i, v /= 10) {
        p[i] = static_cast<char>('0' + v % 10);
    }
}

// The 15 significant digits of a magnitude from 1E-05 to 1E+15, rounded
// exactly (halves to even) as the text of a value rounds them, with integer
// arithmetic: a = m * 2^e, and a * 10^k = m * 5^k * 2^(e+k) fits 128 bits.
bool exactDigits(double a, Decimal& d) {
    if (!(a >= 1e-5 && a < 1e15)) {
        return false;
    }
    static constexpr double tens[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,
                                      1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14};
    static constexpr auto fives = [] {
        std::array<std::uint64_t, 20> f{};
        f[0] = 1;
        for (std::size_t i = 1; i < f.size(); ++i) {
            f[i] = f[i - 1] * 5;
        }
        return f;
    }();
    constexpr std::uint64_t low = 100'000'000'000'000; // 10^14
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>(bits >> 52) - 1075;
    // The decimal exponent x of a: from the binary one (floor of its
    // logarithm to base 10 is that or one more), then put right by the size
    // of the scaled integer; a is above 10^-5 and below 10^15.
    int x = std::clamp(((e + 52) * 78913) >> 18, -5, 14);
    if (x < 14 && tens[x + 6] <= a) {
        ++x;
    }
    for (;;) {
        const int k = 14 - x;
        const int shift = e + k;
        const Wide scaled = Wide{m} * fives[static_cast<std::size_t>(k)];
        Wide whole = 0;
        bool up = false;
        if (shift >= 0) {
            whole = scaled << shift;
        } else {
            const int right = -shift;
            whole = scaled >> right;
            const Wide rest = scaled & ((Wide{1} << right) - 1);
            const Wide half = Wide{1} << (right - 1);
            up = rest > half || (rest == half && (whole & 1) != 0);
        }
        if (whole < low && x > -5) {
            --x;
            continue;
        }
        if (whole >= 10 * low && x < 14) {
            ++x;
            continue;
        }
        auto q = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
        if (q == 10 * low) {
            q = low;
            ++x;
        }
        // Two halves of 32 bits divide by 10 more cheaply than the whole.
        writeDigits(d.digits + 7, static_cast<std::uint32_t>(q % 100'000'000), 8);
        writeDigits(d.digits, static_cast<std::uint32_t>(q / 100'000'000), 7);
        int n = kDigits;
        while (n > 0 && d.digits[n - 1] == '0') {
            --n;
        }
        d.count = n;
        d.exponent = x;
        return true;
    }
}

} // namespace

bool readDecimal(std::u32string_view text, Decimal& d) {
    std::size_t i = 0;
    const auto peek = [&]() -> char32_t {
        while (i < text.size() && isBlankForValue(text[i])) {
            ++i;
        }
        return i < text.size() ? text[i] : U'\0';
    };
    char32_t c = peek();
    if (c == U'&') {
        ++i;
        const char32_t base = peek();
        if (base == U'H' || base == U'h' || base == U'O' || base == U'o') {
            return false;
        }
        d.count = 0;
        return true;
    }
    if (c == U'+' || c == U'-') {
        d.negative = c == U'-';
        ++i;
        c = peek();
    }
    bool anyDigit = false;
    bool point = false;
    long long intDigits = 0;   // significant digits before the point
    long long zerosAfter = 0;  // zeros after the point before the first significant digit
    long long significant = 0; // digits from the first non-zero one on
    int count = 0;
    for (;; ++i, c = peek()) {
        if (c >= U'0' && c <= U'9') {
            anyDigit = true;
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
        } else if (c == U'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    d.count = count;
    if (!anyDigit || count == 0) {
        d.count = 0;
        return true;
    }
    d.exponent = intDigits > 0 ? intDigits - 1 : -(zerosAfter + 1);
    if (c == U'E' || c == U'e' || c == U'D' || c == U'd') {
        ++i;
        char32_t e = peek();
        bool negativeExponent = false;
        if (e == U'+' || e == U'-') {
            negativeExponent = e == U'-';
            ++i;
            e = peek();
        }
        long long exponent = 0;
        for (; e >= U'0' && e <= U'9'; ++i, e = peek()) {
            exponent = std::min<long long>(exponent * 10 + (e - U'0'), 1'000'000);
        }
        d.exponent += negativeExponent ? -exponent : exponent;
    }
    return isSafe(d);
}

bool decimalOf(double value, Decimal& d) {
    if (!std::isfinite(value)) {
        return false;
    }
    if (value == 0.0) {
        d.count = 0;
        return true;
    }
    d.negative = std::signbit(value);
    if (exactDigits(std::fabs(value), d)) {
        return true;
    }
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
    if (x < -4 || x >= kDigits) {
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
