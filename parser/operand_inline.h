// The compiler's commonest operands inline: a number of one or two digits,
// a plain number, a known ASCII name; the other readings are in operands.cpp.
#pragma once

#include "parser/codes.h"
#include "parser/compiler.h"
#include "parser/detail.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace parser::detail {

namespace operand {

enum class NameKind : std::uint8_t { other, ascii, wide };

// The first characters of such a name: a letter other than E and e, or "_".
inline constexpr auto nameStarts = [] {
    std::array<bool, 128> t{};
    for (char32_t c = 'a'; c <= 'z'; ++c) {
        t[c] = t[c - 'a' + 'A'] = c != 'e';
    }
    t['_'] = true;
    return t;
}();

// A name that only a variable can be: no unit reading starts with a letter
// other than E or e, and only the marks make an angle.
template <class CharT> NameKind plainName(std::basic_string_view<CharT> token) {
    const char32_t first = codeOf(token[0]);
    if (first >= 128 || !nameStarts[first] || token.size() == 2) {
        return NameKind::other;
    }
    if (token.size() == 1) {
        return NameKind::ascii;
    }
    NameKind kind = NameKind::ascii;
    for (const CharT ch : token) {
        const char32_t c = codeOf(ch);
        if (c >= 0x80 || c == '\'' || c == '"') {
            if (c == U'\u00B0' || c == '\'' || c == '"') {
                return NameKind::other;
            }
            kind = NameKind::wide;
        }
    }
    return kind;
}

// The first 8 characters of an ASCII name, one per byte.
template <class CharT> std::uint64_t packAscii(std::basic_string_view<CharT> name) {
    std::uint64_t key = 0;
    const std::size_t n = name.size() < 8 ? name.size() : 8;
    for (std::size_t i = 0; i < n; ++i) {
        key |= std::uint64_t{codeOf(name[i])} << (8 * i);
    }
    return key;
}

// An ASCII name against a stored one.
template <class CharT> bool sameAscii(std::basic_string_view<CharT> name, std::string_view stored) {
    if (stored.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (codeOf(name[i]) != static_cast<unsigned char>(stored[i])) {
            return false;
        }
    }
    return true;
}

} // namespace operand

template <class CharT> inline bool Pass<CharT>::storeOperand(std::int32_t slot) {
    ArgSlot& target = newest().Arg[static_cast<std::size_t>(slot - 1)];
    const View token = token_.view();
    const char32_t first = codeOf(token[0]);
    if (isDigit(first) || first == '.') {
        // Numbers of one or two digits at once; a plain number takes no
        // unit reading and no other reading.
        if (token.size() == 1 && first != '.') {
            target.Value = static_cast<double>(first - '0');
            return true;
        }
        const char32_t second = token.size() == 2 ? codeOf(token[1]) : 0;
        if (isDigit(first) && isDigit(second)) {
            target.Value = static_cast<double>((first - '0') * 10 + (second - '0'));
            return true;
        }
        double value = 0;
        if (readNumber(token, value)) {
            target.Value = value;
            return true;
        }
    } else {
        const operand::NameKind kind = operand::plainName(token);
        if (kind == operand::NameKind::ascii) {
            // Names of up to 8 characters are equal when their keys are.
            const std::uint64_t key = operand::packAscii(token);
            for (std::int32_t v = 1; v <= p_.varTop_; ++v) {
                const clsExprParser::Variable& var = p_.Vars[static_cast<std::size_t>(v)];
                if (var.key == key && var.size == token.size() &&
                    (token.size() <= 8 || operand::sameAscii(token, p_.variableName(v)))) {
                    target.Idx = v;
                    return true;
                }
            }
            return newAsciiName(target, token, key);
        }
        if constexpr (sizeof(CharT) > 1) {
            if (kind == operand::NameKind::wide) {
                return AddVariable(token, slot);
            }
        }
    }
    return storeOtherOf(target, token, slot);
}

// Inline: one call per new name less (measured: 5 % fewer instructions for a
// short text of two names, 1 % more for long texts of many rows).
template <class CharT>
inline bool Pass<CharT>::newAsciiName(ArgSlot& target, View name, std::uint64_t key) {
    const std::int32_t top = p_.varTop_;
    if (top >= clsExprParser::tableSize) {
        return fail("too many Vars");
    }
    clsExprParser::Variable& var = p_.Vars[static_cast<std::size_t>(top + 1)];
    const auto size = static_cast<std::uint32_t>(name.size());
    const auto start = reinterpret_cast<std::uintptr_t>(text_.data());
    const auto from = reinterpret_cast<std::uintptr_t>(name.data());
    const std::size_t at = from - start; // huge when before the text
    if (sizeof(CharT) == 1 && from >= start && at + name.size() <= text_.size()) {
        var = {static_cast<std::uint32_t>(at), size, true, key};
    } else {
        copyAsciiName(var, name, key);
    }
    p_.varTop_ = top + 1;
    target.Idx = top + 1;
    return true;
}

// An ASCII name that is no slice of the text appended to the parser's own
// names.
template <class CharT>
[[gnu::noinline]] void Pass<CharT>::copyAsciiName(clsExprParser::Variable& var, View name,
                                                  std::uint64_t key) {
    std::string& names = p_.varNames_;
    const std::size_t end = names.size();
    for (const CharT c : name) {
        names.push_back(static_cast<char>(c));
    }
    var = {static_cast<std::uint32_t>(end), static_cast<std::uint32_t>(name.size()), false, key};
}

// The rarer readings take decoded characters: a byte token is widened.
template <class CharT>
[[gnu::noinline]] bool Pass<CharT>::storeOtherOf(ArgSlot& target, View token, std::int32_t slot) {
    if constexpr (sizeof(CharT) == 1) {
        std::u32string& wide = p_.wideToken_;
        wide.resize(token.size());
        for (std::size_t i = 0; i < token.size(); ++i) {
            wide[i] = codeOf(token[i]);
        }
        return storeOther(target, wide, slot);
    } else {
        return storeOther(target, token, slot);
    }
}

// Inline in each handler that makes a row: a call per row less (measured:
// 2-7 % of the instructions of a compile).
template <class CharT> [[gnu::always_inline]] inline bool Pass<CharT>::takeOperand(bool postfix) {
    if (token_.empty()) {
        return fail("missing argument");
    }
    if (!storeOperand(1)) {
        return false;
    }
    token_.clear();
    // The operand of a postfix row also stands before whatever follows.
    if (postfix) {
        token_.refer(savedToken_);
    }
    return true;
}

} // namespace parser::detail
