// StoreExpression and the compiler's pass over the characters: each
// character class makes or extends a row, and a row made at a character takes
// the token before it as its first operand.
#include "parser/clsExprParser.h"
#include "parser/codes.h"
#include "parser/compiler.h"
#include "parser/detail.h"
#include "parser/function_names.h"
#include "parser/operand_inline.h"

#include <algorithm>
#include <exception>
#include <string>

namespace parser {

namespace {

// The character classes of the pass; every character not listed (non-ASCII
// ones too) only extends the token.
enum Class : std::uint8_t {
    ordinary,
    blank,
    open,
    close,
    addSub,
    operation,
    semicolon,
    absBar,
    compare,
    letterXyz,
};

constexpr auto classes = [] {
    std::array<Class, 256> t{};
    const auto set = [&t](std::string_view chars, Class k) {
        for (const char c : chars) {
            t[static_cast<unsigned char>(c)] = k;
        }
    };
    set(" ", blank);
    set("([{", open);
    set(")]}", close);
    set("+-", addSub);
    set("*/\\^!%", operation);
    set(";", semicolon);
    set("|", absBar);
    set("=<>", compare);
    set("xyzXYZ", letterXyz);
    return t;
}();

Class classOf(char c) {
    return classes[static_cast<unsigned char>(c)];
}

Class classOf(char32_t c) {
    return c < 128 ? classes[c] : ordinary;
}

// Longer texts could overflow the 32-bit positions and levels.
constexpr std::size_t maxTextLength = 100'000'000;

constexpr std::size_t shortText = 4096;

constexpr const char* barsMismatchText = "abs symbols |.| mismatch";

template <class CharT> std::size_t barsIn(std::basic_string_view<CharT> text) {
    std::size_t bars = 0;
    for (const CharT c : text) {
        bars += c == '|' ? 1 : 0;
    }
    return bars;
}

// The rank of an operator within its bracket level (10 per level).
namespace rank {
constexpr std::int64_t comparison = 1;
constexpr std::int64_t adding = 2;
constexpr std::int64_t sign = 10 + adding; // as if in a further bracket
constexpr std::int64_t multiplying = 3;
constexpr std::int64_t power = 4;
constexpr std::int64_t postfix = 9;
} // namespace rank

// The level of the one row of an expression without operators.
constexpr std::int64_t loneOperandLevel = 1;

std::string posText(std::int32_t pos) {
    std::string text(1, ' ');
    text += std::to_string(pos);
    return text;
}

constexpr detail::RowText oneCharacter(char32_t c) {
    return c & 0xFFU;
}

} // namespace

namespace detail {

[[gnu::cold, gnu::noinline]] bool Compiler::fail(const char* message) {
    p_.errorDescription_ = message;
    return false;
}

[[gnu::cold, gnu::noinline]] bool Compiler::failAt(const char* message, std::int32_t pos) {
    return fail(message + posText(pos));
}

[[gnu::cold, gnu::noinline]] bool Compiler::fail(std::string message) {
    p_.errorDescription_ = std::move(message);
    return false;
}

[[gnu::cold, gnu::noinline]] bool Compiler::tooManyRows() {
    return fail("expression too long: more than " + std::to_string(clsExprParser::maxRows) +
                " operations");
}

inline bool Compiler::createRow(RowText text, std::int32_t argTop, std::int64_t priLvl,
                                std::int32_t pos, std::int32_t id) {
    if (p_.ETTop >= clsExprParser::maxRows) [[unlikely]] {
        return tooManyRows();
    }
    EtRow& row = p_.ET[static_cast<std::size_t>(++p_.ETTop)];
    storeRowText(row.Fun, text);
    row.Id = id;
    row.Arg[0] = ArgSlot{};
    row.Arg[1] = ArgSlot{};
    row.ArgTop = argTop;
    row.ArgOf = 0;
    row.ArgIdx = 0;
    row.Value = 0;
    row.PosInExpr = pos;
    row.PriLvl = static_cast<std::int32_t>(priLvl);
    row.PriIdx = 0;
    return true;
}

inline void Compiler::reset() {
    // Rows are initialised as they are created; only the variables of the
    // last compile need clearing.
    p_.cells_[0] = 0;
    p_.cells_[1] = 0;
    p_.cells_[2] = 0;
    for (std::int32_t v = 3; v <= p_.varTop_; ++v) {
        p_.cells_[static_cast<std::size_t>(v)] = 0;
    }
    p_.ETTop = 0;
    p_.varTop_ = 0;
    p_.varNames_.clear();
    p_.varSlotCount_ = 0;
    p_.percentBaseCount_ = 0;
    p_.planState_ = clsExprParser::PlanState::fresh;
    std::string& unit = p_.angleUnit_;
    if (unit.size() != 3 || unit[0] != 'R' || unit[1] != 'A' || unit[2] != 'D') {
        unit = "RAD";
    }
    p_.AngleFactor = 1;
    p_.errorDescription_.clear();
}

bool Compiler::run(clsExprParser& parser) {
    const std::string& bytes = parser.expression_;
    if (unicode::isAscii(bytes)) {
        return Pass<char>(parser, bytes, parser.byteToken_, parser.savedByteToken_).compile();
    }
    unicode::decodeUtf8(bytes, parser.text_);
    return Pass<char32_t>(parser, parser.text_, parser.token_, parser.savedToken_).compile();
}

bool Compiler::barsMismatch() {
    // As if the pass had not run.
    p_.ETTop = 0;
    p_.varTop_ = 0;
    p_.varNames_.clear();
    return fail(barsMismatchText);
}

template <class CharT> bool Pass<CharT>::compile() {
    reset();
    const std::size_t n = text_.size();
    if (n > maxTextLength) {
        return fail("expression too long");
    }
    // The bars of a short text are counted as the pass meets them; any
    // other text is counted first.
    bars_ = n <= shortText ? 0 : barsIn(text_);
    if (bars_ % 2 != 0) {
        return fail(barsMismatchText);
    }
    const bool scanned = scan();
    if (n <= shortText) {
        if (!scanned) {
            bars_ = barsIn(text_);
        }
        if (bars_ % 2 != 0) {
            return barsMismatch();
        }
    }
    return scanned && finishPass();
}

// One step per character by its class (a dense dispatch that reads best
// whole). A character that makes a row taking an operand keeps a comparison
// operator open for the next one; any other ends it. A run of characters
// that only extend the token goes in at once: after each of them the step
// would only end a comparison operator.
template <class CharT> bool Pass<CharT>::scan() {
    const CharT* const text = text_.data();
    const std::size_t n = text_.size();
    std::size_t i = 0;
    while (i < n) {
        const CharT c = text[i];
        const auto pos = static_cast<std::int32_t>(i + 1);
        bool ok = true;
        bool keepsComparison = false; // a row that takes an operand
        switch (classOf(c)) {
        case ordinary: {
            std::size_t end = i + 1;
            while (end < n && classOf(text[end]) == ordinary) {
                ++end;
            }
            token_.append(text + i, end - i);
            i = end - 1;
            break;
        }
        case blank:
            break;
        case open:
            if (token_.empty()) {
                ++depth_;
            } else {
                ok = openBracket(pos);
            }
            break;
        case close:
            ok = closeBracket(pos);
            break;
        case absBar:
            ok = bar(pos);
            break;
        case addSub:
            ok = addOrSign(codeOf(c), pos);
            keepsComparison = true;
            break;
        case operation:
            ok = operatorRow(codeOf(c), pos);
            keepsComparison = true;
            break;
        case semicolon:
            ok = secondArgument(pos);
            keepsComparison = true;
            break;
        case compare:
            ok = comparison(codeOf(c), pos);
            keepsComparison = true;
            break;
        case letterXyz:
            if (token_.empty()) {
                token_.append(text + i, 1);
            } else if (impliedProduct(pos, ok)) {
                continue; // the letter again, after the implied "*"
            }
            break;
        }
        if (!ok) {
            return false;
        }
        if (!keepsComparison) {
            cmpOp_.size = 0;
        }
        ++i;
    }
    return true;
}

// After a name: a function row, or the name of a two-argument function
// kept for its ";".
template <class CharT> inline bool Pass<CharT>::openBracket(std::int32_t pos) {
    ++depth_;
    // The row's text as written and the name folded for the lookup in one
    // pass; a listed name is ASCII and at most 7 characters.
    const View token = token_.view();
    RowText name = 0;
    std::uint64_t key = 0;
    if (token.size() <= 7) {
        for (std::size_t i = 0; i < token.size(); ++i) {
            const char32_t c = codeOf(token[i]);
            const std::uint64_t packed = functionNames::packedChar(c);
            if (packed == 0) {
                key = 0;
                break;
            }
            name |= RowText{c} << (8 * i);
            key |= packed << (8 * i);
        }
    }
    const FunctionInfo f = functionNames::lookupKey(key);
    if (f.kind == FunctionKind::oneArg) {
        if (!createRow(name, 1, level(), pos, f.id)) {
            return false;
        }
    } else if (f.kind == FunctionKind::twoArg) {
        pendingFun_.assign(token_.view());
    } else {
        return unknownFunction(pos);
    }
    token_.clear();
    return true;
}

template <class CharT> bool Pass<CharT>::unknownFunction(std::int32_t pos) {
    std::string message = "Function <";
    if constexpr (sizeof(CharT) == 1) {
        message.append(token_.view());
    } else {
        unicode::appendUtf8(token_.view(), message);
    }
    return fail(message + "> unknown at pos " + posText(pos));
}

inline bool Compiler::closeBracket(std::int32_t pos) {
    --depth_;
    if (depth_ < 0) {
        return failAt("Too many closing brackets at pos ", pos);
    }
    endSigns(depth_ + 1);
    return true;
}

template <class CharT> inline bool Pass<CharT>::addOrSign(char32_t c, std::int32_t pos) {
    const std::size_t size = token_.size();
    const char32_t last = size >= 2 ? codeOf(token_.data()[size - 1]) : 0;
    if ((last == 'E' || last == 'e') && ExponentSignPending(token_.view())) {
        token_.append(text_.data() + pos - 1, 1);
        cmpOp_.size = 0;
        return true;
    }
    const std::int32_t id = c == '+' ? code::add : code::subtract;
    if (!token_.empty()) {
        endSigns(depth_);
        return createRow(oneCharacter(c), 2, level() + rank::adding, pos, id) && takeOperand();
    }
    if (!createRow(oneCharacter(c), 2, level() + rank::sign, pos, id)) {
        return false;
    }
    signs_[static_cast<std::size_t>(signCount_++)] = {depth_, p_.ETTop};
    // The row computes 0 + x or 0 - x: its first slot, as made, holds 0.
    return true;
}

// "*", "/", "\", "^" and the postfix "!" and "%".
template <class CharT> inline bool Pass<CharT>::operatorRow(char32_t c, std::int32_t pos) {
    endSigns(depth_);
    const bool postfix = c == '!' || c == '%';
    const std::int64_t r = c == '^' ? rank::power : (postfix ? rank::postfix : rank::multiplying);
    if (!createRow(oneCharacter(c), postfix ? 1 : 2, level() + r, pos, operatorCode(c))) {
        return false;
    }
    if (postfix) {
        savedToken_.assign(token_.view());
    }
    return takeOperand(postfix);
}

// ";": the row of the pending two-argument function.
template <class CharT> inline bool Pass<CharT>::secondArgument(std::int32_t pos) {
    if (pendingFun_.empty()) {
        return failAt("syntax error at pos:", pos);
    }
    endSigns(depth_);
    if (!createRow(rowText(pendingFun_.view()), 2, level(), pos, FunctionId(pendingFun_.view()))) {
        return false;
    }
    pendingFun_.size = 0;
    return takeOperand();
}

// A bar after an operand closes, any other opens an "abs" row.
template <class CharT> inline bool Pass<CharT>::bar(std::int32_t pos) {
    ++bars_;
    if (!token_.empty()) {
        return closeBracket(pos);
    }
    ++depth_;
    return createRow(rowText("abs"), 1, level(), pos, code::abs);
}

// The first comparison character makes the row; a second one directly
// after it extends the operator.
template <class CharT> inline bool Pass<CharT>::comparison(char32_t c, std::int32_t pos) {
    const bool first = cmpOp_.empty();
    if (first) {
        endSigns(depth_);
        if (!createRow(0, 2, 0, pos, code::none)) {
            return false;
        }
    } else if (signCount_ > 0 && signs_[static_cast<std::size_t>(signCount_ - 1)].row == p_.ETTop) {
        --signCount_; // the sign's row becomes the comparison
    }
    if (cmpOp_.size < 2) {
        cmpOp_.text[cmpOp_.size++] = static_cast<char>(c);
    }
    EtRow& row = newest();
    row.Fun.fill('\0');
    std::copy_n(cmpOp_.text.begin(), cmpOp_.size, row.Fun.begin());
    row.Id = FunctionId(cmpOp_.view());
    row.PosInExpr = pos;
    row.ArgTop = 2;
    row.PriLvl = static_cast<std::int32_t>(level() + rank::comparison);
    if (first) {
        return takeOperand();
    }
    cmpOp_.size = 0;
    return true;
}

// x, y or z after a number: "*" is implied and the letter read again.
template <class CharT> inline bool Pass<CharT>::impliedProduct(std::int32_t pos, bool& ok) {
    // Only a digit or a point starts a number.
    const char32_t first = codeOf(token_.data()[0]);
    if (!((first >= '0' && first <= '9') || first == '.') || !IsNumber(token_.view())) {
        token_.append(text_.data() + pos - 1, 1);
        return false;
    }
    endSigns(depth_);
    ok = createRow(oneCharacter('*'), 2, level() + rank::multiplying, pos, code::multiply) &&
         takeOperand();
    return ok;
}

template <class CharT> inline bool Pass<CharT>::finishPass() {
    if (depth_ > 0) {
        return fail("Not enough closing brackets");
    }
    if (p_.ETTop < 1) {
        if (!createRow(oneCharacter('+'), 2, loneOperandLevel, 1, code::add)) {
            return false;
        }
    }
    // The token left at the end goes to the last row's last slot.
    EtRow& last = newest();
    ArgSlot afterLast;
    copySlot(afterLast, last.Arg[0]);
    last.Arg[static_cast<std::size_t>(last.ArgTop - 1)] = ArgSlot{};
    if (!token_.empty() && !storeOperand(last.ArgTop)) {
        return false;
    }
    return linkTable(afterLast);
}

} // namespace detail

bool clsExprParser::StoreExpression(std::string_view strExpr) {
    try {
        std::size_t b = 0;
        std::size_t e = strExpr.size();
        while (b < e && strExpr[b] == ' ') {
            ++b;
        }
        while (e > b && strExpr[e - 1] == ' ') {
            --e;
        }
        expression_.assign(strExpr.substr(b, e - b));
        Compiled = Compile();
    } catch (const std::exception&) {
        // Out of memory for a huge text: the table stays unusable.
        Compiled = false;
        planState_ = PlanState::fresh;
        errorDescription_ = "expression too long";
    }
    return Compiled;
}

bool clsExprParser::Compile() {
    return detail::Compiler::run(*this);
}

} // namespace parser
