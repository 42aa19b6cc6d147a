// The names of the two function lists with their codes, and their lookup
// by a name folded to lower case and packed into a word (inline in the
// compiler's pass).
#pragma once

#include "parser/codes.h"
#include "parser/detail.h"

#include <cstdint>
#include <iterator>
#include <string_view>

namespace parser::detail {

namespace functionNames {

struct Name {
    std::string_view text; // lower case
    std::int32_t id;
    FunctionKind kind;
};

using K = FunctionKind;
namespace C = code;
// Both lists in their order; the only place the names live.
inline constexpr Name names[] = {
    {"abs", C::abs, K::oneArg},         {"atn", C::atn, K::oneArg},
    {"cos", C::cos, K::oneArg},         {"exp", C::exp, K::oneArg},
    {"fix", C::fix, K::oneArg},         {"int", C::floorInt, K::oneArg},
    {"ln", C::ln, K::oneArg},           {"log", C::log, K::oneArg},
    {"rnd", C::rnd, K::oneArg},         {"sgn", C::sgn, K::oneArg},
    {"sin", C::sin, K::oneArg},         {"sqr", C::sqr, K::oneArg},
    {"cbr", C::cbr, K::oneArg},         {"tan", C::tan, K::oneArg},
    {"acos", C::acos, K::oneArg},       {"asin", C::asin, K::oneArg},
    {"cosh", C::cosh, K::oneArg},       {"sinh", C::sinh, K::oneArg},
    {"tanh", C::tanh, K::oneArg},       {"acosh", C::acosh, K::oneArg},
    {"asinh", C::asinh, K::oneArg},     {"atanh", C::atanh, K::oneArg},
    {"fact", C::fact, K::oneArg},       {"not", C::logicNot, K::oneArg},
    {"erf", C::erf, K::oneArg},         {"gamma", C::gamma, K::oneArg},
    {"gammaln", C::gammaln, K::oneArg}, {"digamma", C::digamma, K::oneArg},
    {"zeta", C::zeta, K::oneArg},       {"ei", C::ei, K::oneArg},
    {"csc", C::csc, K::oneArg},         {"sec", C::sec, K::oneArg},
    {"cot", C::cot, K::oneArg},         {"acsc", C::acsc, K::oneArg},
    {"asec", C::asec, K::oneArg},       {"acot", C::acot, K::oneArg},
    {"csch", C::csch, K::oneArg},       {"sech", C::sech, K::oneArg},
    {"coth", C::coth, K::oneArg},       {"acsch", C::acsch, K::oneArg},
    {"asech", C::asech, K::oneArg},     {"acoth", C::acoth, K::oneArg},
    {"dec", C::dec, K::oneArg},         {"rad", C::rad, K::oneArg},
    {"deg", C::deg, K::oneArg},         {"grad", C::grad, K::oneArg},
    {"comb", C::comb, K::twoArg},       {"max", C::max, K::twoArg},
    {"min", C::min, K::twoArg},         {"mcm", C::lcm, K::twoArg},
    {"mcd", C::gcd, K::twoArg},         {"lcm", C::lcm, K::twoArg},
    {"gcd", C::gcd, K::twoArg},         {"mod", C::mod, K::twoArg},
    {"and", C::logicAnd, K::twoArg},    {"or", C::logicOr, K::twoArg},
    {"xor", C::logicXor, K::twoArg},    {"beta", C::beta, K::twoArg},
    {"root", C::root, K::twoArg},       {"round", C::round, K::twoArg},
    {"nand", C::logicNand, K::twoArg},  {"nor", C::logicNor, K::twoArg},
    {"nxor", C::logicNxor, K::twoArg},
};

// A character of a name as it goes into a packed name: folded to lower
// case; 0 for one that no listed name holds (a blank, a control, non-ASCII).
constexpr std::uint64_t packedChar(char32_t c) {
    const char32_t folded = foldCase(c);
    return folded <= ' ' || folded >= 0x7F ? 0 : folded;
}

// A name folded to lower case and packed into a word, the first character
// in the lowest byte. 0 when it cannot be a listed name.
template <class CharT> std::uint64_t packName(std::basic_string_view<CharT> s) {
    if (s.empty() || s.size() > 7) {
        return 0;
    }
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::uint64_t c = packedChar(codeOf(s[i]));
        if (c == 0) {
            return 0;
        }
        key |= c << (8 * i);
    }
    return key;
}

// The packed names in a perfect hash: a multiplier that sends every name
// to its own cell is searched for at compile time.
struct Keys {
    static constexpr int bits = 9;
    struct Entry {
        std::uint64_t key;
        FunctionInfo info;
    };
    Entry entry[std::size(names)];
    std::uint8_t cell[1U << bits]; // index + 1 into entry, 0 = empty
    std::uint64_t multiplier = 0;

    static constexpr std::size_t hash(std::uint64_t key, std::uint64_t m) {
        return static_cast<std::size_t>((key * m) >> (64 - bits));
    }

    constexpr Keys() : entry{}, cell{} {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            std::uint64_t k = 0;
            for (std::size_t j = 0; j < names[i].text.size(); ++j) {
                k |= std::uint64_t{static_cast<unsigned char>(names[i].text[j])} << (8 * j);
            }
            entry[i] = {k, {names[i].kind, names[i].id}};
        }
        for (std::uint64_t m = 0x9E3779B97F4A7C15ULL;; m += 0x2545F4914F6CDD1EULL) {
            bool clash = false;
            for (auto& c : cell) {
                c = 0;
            }
            for (std::size_t i = 0; i < std::size(names) && !clash; ++i) {
                std::uint8_t& c = cell[hash(entry[i].key, m)];
                clash = c != 0;
                c = static_cast<std::uint8_t>(i + 1);
            }
            if (!clash) {
                multiplier = m;
                break;
            }
        }
    }
};
inline constexpr Keys keys;

inline FunctionInfo lookupKey(std::uint64_t key) {
    const std::uint8_t c = keys.cell[Keys::hash(key, keys.multiplier)];
    if (key != 0 && c != 0 && keys.entry[c - 1].key == key) {
        return keys.entry[c - 1].info;
    }
    return {};
}

} // namespace functionNames

} // namespace parser::detail
