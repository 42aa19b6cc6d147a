// The compiler's operands: a token read as a number, a constant, a unit or
// an angle literal, or linked to a variable.
#include "parser/clsExprParser.h"
#include "parser/codes.h"
#include "parser/compiler.h"
#include "parser/detail.h"

#include <cstdint>
#include <string>

namespace parser::detail {

namespace {

// The first 8 bytes of a stored name.
std::uint64_t packBytes(std::string_view name) {
    std::uint64_t key = 0;
    const std::size_t n = name.size() < 8 ? name.size() : 8;
    for (std::size_t i = 0; i < n; ++i) {
        key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    }
    return key;
}

} // namespace

// The readings in their order for a token that is neither a plain number
// nor a plain name.
bool Compiler::storeOther(ArgSlot& target, Chars token, std::int32_t slot) {
    double value = 0;
    if (ParseUnitNumber(token, value, p_.errorDescription_)) {
        target.Value = value;
        return true;
    }
    if (token.size() == 2) {
        const char32_t c0 = foldCase(token[0]);
        const char32_t c1 = foldCase(token[1]);
        if (c0 == 'p' && c1 == 'i') {
            target.Value = pi;
            return true;
        }
        if (c0 == 'e' && c1 == 'u') {
            target.Value = eulerConst;
            return true;
        }
    }
    if (IsNumber(token)) {
        target.Value = leadingNumber(token);
        return true;
    }
    if (ParseAngleDMS(token, value)) {
        target.Value = value;
        return true;
    }
    if (IsLetter(token)) {
        return AddVariable(token, slot);
    }
    std::string message = "variable name must start with a letter: ";
    unicode::appendUtf8(token, message);
    return fail(std::move(message));
}

// Any other name, compared through its UTF-8 form.
bool Compiler::AddVariable(Chars name, std::int32_t slot) {
    std::string& utf8 = p_.nameBuf_;
    utf8.clear();
    unicode::appendUtf8(name, utf8);
    std::int32_t idx = 0;
    for (std::int32_t v = 1; v <= p_.varTop_ && idx == 0; ++v) {
        idx = p_.variableName(v) == utf8 ? v : 0;
    }
    if (idx == 0) {
        if (p_.varTop_ >= clsExprParser::tableSize) {
            return fail("too many Vars");
        }
        idx = ++p_.varTop_;
        copyName(p_.Vars[static_cast<std::size_t>(idx)], name);
    }
    newest().Arg[static_cast<std::size_t>(slot - 1)].Idx = idx;
    return true;
}

// The name's UTF-8 form appended to the parser's own names.
void Compiler::copyName(clsExprParser::Variable& var, Chars name) {
    const std::size_t end = p_.varNames_.size();
    unicode::appendUtf8(name, p_.varNames_);
    const std::string_view bytes = std::string_view(p_.varNames_).substr(end);
    var = {static_cast<std::uint32_t>(end), static_cast<std::uint32_t>(bytes.size()), false,
           packBytes(bytes)};
}

} // namespace parser::detail
