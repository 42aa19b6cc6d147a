// The compiler's commonest operands inline: a number of one or two digits,
// a plain number, a known ASCII name; the other readings are in operands.cpp.
#pragma once

#include "parser/codes.h"
#include "parser/compiler.h"
#include "parser/detail.h"

#include <cstdint>
#include <string_view>

namespace parser::detail {

namespace operand {

inline bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

enum class NameKind : std::uint8_t { other, ascii, wide };

// A name that only a variable can be: no unit reading starts with a letter
// other than E or e, and only the marks make an angle.
inline NameKind plainName(Chars token) {
    const char32_t first = token[0];
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_') ||
        first == 'e' || first == 'E' || token.size() == 2) {
        return NameKind::other;
    }
    NameKind kind = NameKind::ascii;
    for (const char32_t c : token) {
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
inline std::uint64_t packAscii(Chars name) {
    std::uint64_t key = 0;
    const std::size_t n = name.size() < 8 ? name.size() : 8;
    for (std::size_t i = 0; i < n; ++i) {
        key |= std::uint64_t{name[i]} << (8 * i);
    }
    return key;
}

// An ASCII name against a stored one.
inline bool sameAscii(Chars name, std::string_view stored) {
    if (stored.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != static_cast<unsigned char>(stored[i])) {
            return false;
        }
    }
    return true;
}

} // namespace operand

inline bool Compiler::storeOperand(std::int32_t slot) {
    ArgSlot& target = newest().Arg[static_cast<std::size_t>(slot - 1)];
    const Chars token = token_.view();
    const char32_t first = token[0];
    if (operand::isDigit(first) || first == '.') {
        // Numbers of one or two digits at once; a plain number takes no
        // unit reading and no other reading.
        if (token.size() == 1 && first != '.') {
            target.Value = static_cast<double>(first - '0');
            return true;
        }
        if (token.size() == 2 && operand::isDigit(first) && operand::isDigit(token[1])) {
            target.Value = static_cast<double>((first - '0') * 10 + (token[1] - '0'));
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
            return addAsciiName(target, token, key);
        }
        if (kind == operand::NameKind::wide) {
            return AddVariable(token, slot);
        }
    }
    return storeOther(target, token, slot);
}

// Inline in each handler that makes a row: a call per row less (measured:
// 2-7 % of the instructions of a compile).
[[gnu::always_inline]] inline bool Compiler::takeOperand() {
    if (token_.empty()) {
        return fail("missing argument");
    }
    if (!storeOperand(1)) {
        return false;
    }
    token_.clear();
    // The operand of a postfix row also stands before whatever follows.
    const std::int32_t id = newest().Id;
    if (id == code::percent || id == code::fact) {
        token_.refer(p_.savedToken_);
    }
    return true;
}

} // namespace parser::detail
