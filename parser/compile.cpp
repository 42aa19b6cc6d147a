// The compiler: one left-to-right pass over the characters builds the rows,
// then the rows are ordered by priority and linked to their consumers.
#include "parser/clsExprParser.h"
#include "parser/codes.h"
#include "parser/detail.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

namespace parser {

using detail::Chars;

namespace {

// The characters that have a class of their own in Compiler::character; all
// others (non-ASCII ones too) only extend the token.
constexpr auto special = [] {
    std::array<bool, 128> t{};
    for (const char c : std::string_view(" ([{)]}+-*/\\^!%;|=<>xyzXYZ")) {
        t[static_cast<unsigned char>(c)] = true;
    }
    return t;
}();

bool ordinary(char32_t c) {
    return c >= 128 || !special[c];
}

// Longer texts could overflow the 32-bit positions and levels.
constexpr std::size_t maxTextLength = 100'000'000;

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
    return " " + std::to_string(pos);
}

using Fun = std::array<char, 8>;

// A row's text, NUL-padded: one store into the row.
Fun padded(std::string_view text) {
    Fun f{};
    std::copy(text.begin(), text.end(), f.begin());
    return f;
}

constexpr Fun oneCharacter(char32_t c) {
    return {static_cast<char>(c)};
}

struct SmallName {
    std::array<char, 8> text{};
    std::size_t size = 0;
    std::string_view view() const { return {text.data(), size}; }
    bool empty() const { return size == 0; }
    // A listed name is ASCII and at most 7 characters.
    void assign(Chars name) {
        size = name.size();
        std::transform(name.begin(), name.end(), text.begin(),
                       [](char32_t ch) { return static_cast<char>(ch); });
    }
};

// Byte offset of a slot's Value in the table: the walk writes through it
// with one add.
std::uint32_t slotOffset(std::int32_t row, std::size_t slot) {
    return static_cast<std::uint32_t>(static_cast<std::size_t>(row) * sizeof(EtRow) +
                                      offsetof(EtRow, Arg) + slot * sizeof(ArgSlot) +
                                      offsetof(ArgSlot, Value));
}

// Field by field: a whole-row assignment compiles to a block store whose
// start-up costs more than these few stores.
void clearRow(EtRow& row) {
    row.Fun.fill('\0');
    row.Id = 0;
    row.Arg[0] = ArgSlot{};
    row.Arg[1] = ArgSlot{};
    row.ArgTop = 0;
    row.ArgOf = 0;
    row.ArgIdx = 0;
    row.Value = 0;
    row.PosInExpr = 0;
    row.PriLvl = 0;
    row.PriIdx = 0;
}

// The characters collected since the last operator: a slice of the text
// while they stand together there (blanks are never part of it), else in a
// buffer of the parser's own.
class Token {
  public:
    explicit Token(std::u32string& buffer) : buffer_(buffer) {}
    Chars view() const { return {at_, size_}; }
    operator Chars() const { return view(); }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    // Characters that stay in place while the token is in use.
    void refer(Chars text) {
        at_ = text.data();
        size_ = text.size();
    }
    // The n characters at `from`, a place in the text.
    void append(const char32_t* from, std::size_t n) {
        if (size_ == 0) {
            at_ = from;
            size_ = n;
        } else if (at_ + size_ == from) {
            size_ += n;
        } else {
            if (at_ != buffer_.data()) {
                buffer_.assign(at_, size_);
            }
            buffer_.append(from, n);
            at_ = buffer_.data();
            size_ = buffer_.size();
        }
    }

  private:
    std::u32string& buffer_;
    const char32_t* at_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace

namespace detail {

// One compile of the parser's stored expression into its table. Signs get a
// bracket level of their own: a sign and its operand are levelled as if both
// stood in a further pair of brackets that closes where the operand ends, so
// "-(2+3)" and "--2" negate the whole operand before any operator takes it.
// For a sign before a plain operand this is the usual level 10(d + 1) + 2.
class Compiler {
  public:
    explicit Compiler(clsExprParser& parser) : p_(parser), token_(parser.token_) {}

    [[nodiscard]] bool run();

  private:
    // What the loop does after a character: the next one, or the same again.
    enum class Read : std::uint8_t { failed, next, again };

    clsExprParser& p_;
    Token token_;
    const char32_t* text_ = nullptr;
    std::int64_t depth_ = 0;
    SmallName pendingFun_;
    SmallName cmpOp_;
    bool operandPending_ = false;
    struct Sign {
        std::int64_t depth;
        std::int32_t row;
    };
    std::array<Sign, clsExprParser::maxRows> signs_; // written before read
    std::int32_t signCount_ = 0;

    std::int64_t level() const { return 10 * (depth_ + signCount_); }
    // The operand of every sign at this depth or deeper ends here.
    void endSigns(std::int64_t atDepth) {
        while (signCount_ > 0 &&
               signs_[static_cast<std::size_t>(signCount_ - 1)].depth >= atDepth) {
            --signCount_;
        }
    }
    EtRow& newest() { return p_.ET[static_cast<std::size_t>(p_.ETTop)]; }
    static Read done(bool ok) { return ok ? Read::next : Read::failed; }

    void reset();
    [[nodiscard]] Read character(char32_t c, std::int32_t pos);
    [[nodiscard]] bool openBracket(std::int32_t pos);
    [[nodiscard]] bool closeBracket(std::int32_t pos);
    [[nodiscard]] bool addOrSign(char32_t c, std::int32_t pos);
    [[nodiscard]] bool operatorRow(char32_t c, std::int32_t pos);
    [[nodiscard]] bool secondArgument(std::int32_t pos);
    [[nodiscard]] bool bar(std::int32_t pos);
    [[nodiscard]] bool comparison(char32_t c, std::int32_t pos);
    [[nodiscard]] Read impliedProduct(std::int32_t pos);
    [[nodiscard]] bool takeOperand();
    [[nodiscard]] bool finish();

    [[nodiscard]] bool fail(std::string message);
    [[nodiscard]] bool createRow(const Fun& fun, std::int32_t argTop, std::int64_t priLvl,
                                 std::int32_t pos, std::int32_t id);
    // Into slot (1 or 2) of the newest row; a name links that slot.
    [[nodiscard]] bool StoreOperand(std::int32_t slot);
    [[nodiscard]] bool AddVariable(std::u32string_view name, std::int32_t slot);

    void orderRows(std::array<std::int32_t, clsExprParser::tableSize + 1>& order);
    void orderFewRows(std::array<std::int32_t, clsExprParser::tableSize + 1>& order);
    void keepPercentBases();
    void linkRows(const std::array<std::int32_t, clsExprParser::tableSize + 1>& order);
    void collectVariableSlots();
};

bool Compiler::fail(std::string message) {
    p_.errorDescription_ = std::move(message);
    return false;
}

bool Compiler::createRow(const Fun& fun, std::int32_t argTop, std::int64_t priLvl, std::int32_t pos,
                         std::int32_t id) {
    if (p_.ETTop >= clsExprParser::maxRows) {
        return fail("expression too long: more than " + std::to_string(clsExprParser::maxRows) +
                    " operations");
    }
    ++p_.ETTop;
    EtRow& row = newest();
    clearRow(row);
    row.Fun = fun;
    row.Id = id;
    row.ArgTop = argTop;
    row.PriLvl = static_cast<std::int32_t>(priLvl);
    row.PosInExpr = pos;
    return true;
}

namespace {

// A stored name (UTF-8) against a token; an ASCII token compares in place,
// any other through its UTF-8 form in buffer (made once per lookup).
bool sameName(const std::string& stored, Chars token, std::string& buffer) {
    bool ascii = true;
    if (stored.size() == token.size()) {
        for (std::size_t i = 0; i < token.size(); ++i) {
            if (token[i] >= 0x80) {
                ascii = false;
                break;
            }
            if (static_cast<unsigned char>(stored[i]) != token[i]) {
                return false;
            }
        }
        if (ascii) {
            return true;
        }
    } else {
        ascii = std::all_of(token.begin(), token.end(), [](char32_t c) { return c < 0x80; });
        if (ascii) {
            return false; // one byte per character: the lengths differ
        }
    }
    if (buffer.empty()) {
        unicode::appendUtf8(token, buffer);
    }
    return stored == buffer;
}

} // namespace

bool Compiler::AddVariable(std::u32string_view name, std::int32_t slot) {
    std::string& nameBuf = p_.nameBuf_;
    nameBuf.clear();
    std::int32_t idx = 0;
    for (std::int32_t v = 1; v <= p_.varTop_; ++v) {
        if (sameName(p_.Vars[static_cast<std::size_t>(v)].Name, name, nameBuf)) {
            idx = v;
            break;
        }
    }
    if (idx == 0) {
        if (p_.varTop_ >= clsExprParser::tableSize) {
            return fail("too many Vars");
        }
        idx = ++p_.varTop_;
        std::string& stored = p_.Vars[static_cast<std::size_t>(idx)].Name;
        stored.clear();
        unicode::appendUtf8(name, stored);
    }
    newest().Arg[static_cast<std::size_t>(slot - 1)].Idx = idx;
    return true;
}

bool Compiler::StoreOperand(std::int32_t slot) {
    ArgSlot& target = newest().Arg[static_cast<std::size_t>(slot - 1)];
    const Chars token = token_.view();
    double value = 0;
    // A name: no unit reading can start with a letter other than E or e,
    // and only the marks make an angle.
    const char32_t first = token[0];
    // A plain number: no unit reading and no other reading takes it.
    if (((first >= '0' && first <= '9') || first == '.') && readNumber(token, value)) {
        target.Value = value;
        return true;
    }
    if (((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_') &&
        first != 'e' && first != 'E' && token.size() != 2 &&
        std::none_of(token.begin(), token.end(),
                     [](char32_t c) { return c == U'\u00B0' || c == '\'' || c == '"'; })) {
        return AddVariable(token, slot);
    }
    if (ParseUnitNumber(token, value, p_.errorDescription_)) {
        target.Value = value;
        return true;
    }
    if (token.size() == 2) {
        const auto lower = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        const char32_t c0 = lower(token[0]);
        const char32_t c1 = lower(token[1]);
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

void Compiler::reset() {
    // Rows are initialised as they are created; only the variables of the
    // last compile need clearing.
    for (std::int32_t v = 1; v <= p_.varTop_; ++v) {
        p_.Vars[static_cast<std::size_t>(v)].Name.clear();
        p_.cells_[static_cast<std::size_t>(v)] = 0;
    }
    p_.cells_[0] = 0;
    p_.ETTop = 0;
    p_.varTop_ = 0;
    p_.varSlotCount_ = 0;
    p_.percentBaseCount_ = 0;
    p_.planState_ = clsExprParser::PlanState::fresh;
    p_.tableState_ = clsExprParser::TableState::current;
    p_.angleUnit_ = "RAD";
    p_.AngleFactor = 1;
    p_.errorDescription_.clear();
    token_.clear();
    p_.savedToken_.clear();
}

bool Compiler::run() {
    reset();
    std::u32string& text = p_.text_;
    unicode::decodeUtf8(p_.expression_, text);
    text_ = text.data();
    const std::size_t n = text.size();
    if (n > maxTextLength) {
        return fail("expression too long");
    }
    if (std::count(text.begin(), text.end(), U'|') % 2 != 0) {
        return fail("abs symbols |.| mismatch");
    }
    std::size_t i = 0;
    while (i < n) {
        // A run of characters that only extend the token goes in at once;
        // after each of them the step would only end a comparison.
        if (ordinary(text[i])) {
            std::size_t end = i + 1;
            while (end < n && ordinary(text[end])) {
                ++end;
            }
            token_.append(text.data() + i, end - i);
            cmpOp_.size = 0;
            i = end;
            continue;
        }
        const Read r = character(text[i], static_cast<std::int32_t>(i + 1));
        if (r == Read::failed) {
            return false;
        }
        if (!operandPending_) {
            cmpOp_.size = 0; // any other character ends a comparison operator
        } else if (!takeOperand()) {
            return false;
        }
        if (r == Read::next) {
            ++i;
        }
    }
    return finish();
}

// One character by its class; then takeOperand.
Compiler::Read Compiler::character(char32_t c, std::int32_t pos) {
    switch (c) {
    case ' ':
        return Read::next;
    case '(':
    case '[':
    case '{':
        return done(openBracket(pos));
    case ')':
    case ']':
    case '}':
        return done(closeBracket(pos));
    case '+':
    case '-':
        return done(addOrSign(c, pos));
    case '*':
    case '/':
    case '\\':
    case '^':
    case '!':
    case '%':
        return done(operatorRow(c, pos));
    case ';':
        return done(secondArgument(pos));
    case '|':
        return done(bar(pos));
    case '=':
    case '<':
    case '>':
        return done(comparison(c, pos));
    case 'x':
    case 'y':
    case 'z':
    case 'X':
    case 'Y':
    case 'Z':
        return impliedProduct(pos);
    default:
        token_.append(text_ + pos - 1, 1);
        return Read::next;
    }
}

bool Compiler::openBracket(std::int32_t pos) {
    ++depth_;
    if (token_.empty()) {
        return true;
    }
    const FunctionInfo f = lookupFunction(token_.view());
    if (f.kind == FunctionKind::oneArg) {
        SmallName name;
        name.assign(token_.view());
        if (!createRow(padded(name.view()), 1, level(), pos, f.id)) {
            return false;
        }
    } else if (f.kind == FunctionKind::twoArg) {
        pendingFun_.assign(token_.view());
    } else {
        std::string message = "Function <";
        unicode::appendUtf8(token_.view(), message);
        return fail(message + "> unknown at pos " + posText(pos));
    }
    token_.clear();
    return true;
}

bool Compiler::closeBracket(std::int32_t pos) {
    --depth_;
    if (depth_ < 0) {
        return fail("Too many closing brackets at pos " + posText(pos));
    }
    endSigns(depth_ + 1);
    return true;
}

bool Compiler::addOrSign(char32_t c, std::int32_t pos) {
    if (ExponentSignPending(token_)) {
        token_.append(text_ + pos - 1, 1);
        return true;
    }
    const std::int32_t id = c == '+' ? code::add : code::subtract;
    if (!token_.empty()) {
        endSigns(depth_);
        if (!createRow(oneCharacter(c), 2, level() + rank::adding, pos, id)) {
            return false;
        }
    } else {
        if (!createRow(oneCharacter(c), 2, level() + rank::sign, pos, id)) {
            return false;
        }
        signs_[static_cast<std::size_t>(signCount_++)] = {depth_, p_.ETTop};
        token_.refer(U"0"); // the row computes 0 + x or 0 - x
    }
    operandPending_ = true;
    return true;
}

// "*", "/", "\", "^" and the postfix "!" and "%".
bool Compiler::operatorRow(char32_t c, std::int32_t pos) {
    endSigns(depth_);
    const char fun[2] = {static_cast<char>(c), '\0'};
    const bool postfix = c == '!' || c == '%';
    const std::int64_t r = c == '^' ? rank::power : (postfix ? rank::postfix : rank::multiplying);
    if (!createRow(oneCharacter(c), postfix ? 1 : 2, level() + r, pos, FunctionId({fun, 1}))) {
        return false;
    }
    operandPending_ = true;
    if (postfix) {
        p_.savedToken_.assign(token_.view());
    }
    return true;
}

// ";": the row of the pending two-argument function.
bool Compiler::secondArgument(std::int32_t pos) {
    if (pendingFun_.empty()) {
        return fail("syntax error at pos:" + posText(pos));
    }
    endSigns(depth_);
    if (!createRow(padded(pendingFun_.view()), 2, level(), pos, FunctionId(pendingFun_.view()))) {
        return false;
    }
    operandPending_ = true;
    pendingFun_.size = 0;
    return true;
}

// A bar after an operand closes, any other opens an "abs" row.
bool Compiler::bar(std::int32_t pos) {
    if (!token_.empty()) {
        return closeBracket(pos);
    }
    ++depth_;
    return createRow(padded("abs"), 1, level(), pos, code::abs);
}

// The first comparison character makes the row; a second one directly
// after it extends the operator.
bool Compiler::comparison(char32_t c, std::int32_t pos) {
    if (cmpOp_.empty()) {
        endSigns(depth_);
        if (!createRow(Fun{}, 2, 0, pos, code::none)) {
            return false;
        }
        operandPending_ = true;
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
    return true;
}

// x, y or z after a number: "*" is implied and the letter read again.
Compiler::Read Compiler::impliedProduct(std::int32_t pos) {
    if (!IsNumber(token_)) {
        token_.append(text_ + pos - 1, 1);
        return Read::next;
    }
    endSigns(depth_);
    if (!createRow(oneCharacter('*'), 2, level() + rank::multiplying, pos, code::multiply)) {
        return Read::failed;
    }
    operandPending_ = true;
    return Read::again;
}

// A row made at this character takes the token as its first operand.
bool Compiler::takeOperand() {
    if (token_.empty()) {
        return fail("missing argument");
    }
    if (!StoreOperand(1)) {
        return false;
    }
    token_.clear();
    operandPending_ = false;
    // The operand of a postfix row also stands before whatever follows.
    const std::int32_t id = newest().Id;
    if (id == code::percent || id == code::fact) {
        token_.refer(p_.savedToken_);
    }
    return true;
}

bool Compiler::finish() {
    if (depth_ > 0) {
        return fail("Not enough closing brackets");
    }
    if (p_.ETTop < 1) {
        if (!createRow(oneCharacter('+'), 2, loneOperandLevel, 1, code::add)) {
            return false;
        }
    }
    // Each row's last slot takes the operand that follows it in the text;
    // row ETTop + 1 is the empty row beyond the last.
    auto& et = p_.ET;
    clearRow(et[static_cast<std::size_t>(p_.ETTop) + 1]);
    for (std::int32_t d = 1; d <= p_.ETTop; ++d) {
        EtRow& row = et[static_cast<std::size_t>(d)];
        row.Arg[static_cast<std::size_t>(row.ArgTop - 1)] =
            et[static_cast<std::size_t>(d + 1)].Arg[0];
    }
    if (!token_.empty()) {
        if (!StoreOperand(newest().ArgTop)) {
            return false;
        }
    }
    std::array<std::int32_t, clsExprParser::tableSize + 1> order; // written before read
    orderRows(order);
    keepPercentBases();
    linkRows(order);
    collectVariableSlots();
    return true;
}

// Few rows by insertion, which keeps the text order within a level.
void Compiler::orderFewRows(std::array<std::int32_t, clsExprParser::tableSize + 1>& order) {
    auto& et = p_.ET;
    const auto level = [&et](std::int32_t r) { return et[static_cast<std::size_t>(r)].PriLvl; };
    for (std::int32_t r = 1; r <= p_.ETTop; ++r) {
        const std::int32_t lvl = level(r);
        std::int32_t k = r;
        for (; k > 1 && level(order[static_cast<std::size_t>(k - 1)]) < lvl; --k) {
            order[static_cast<std::size_t>(k)] = order[static_cast<std::size_t>(k - 1)];
        }
        order[static_cast<std::size_t>(k)] = r;
    }
    for (std::int32_t k = 1; k <= p_.ETTop; ++k) {
        et[static_cast<std::size_t>(k)].PriIdx = order[static_cast<std::size_t>(k)];
    }
}

// Stable sort of the row numbers by level, highest first, into PriIdx: few
// rows by insertion; more rows mostly come in a few levels, then one pass
// per level in text order; else a sort of keys that put the level above the
// row number.
void Compiler::orderRows(std::array<std::int32_t, clsExprParser::tableSize + 1>& order) {
    auto& et = p_.ET;
    const std::int32_t top = p_.ETTop;
    const auto level = [&et](std::int32_t r) { return et[static_cast<std::size_t>(r)].PriLvl; };
    if (top <= 16) {
        orderFewRows(order);
        return;
    }
    std::array<std::int32_t, 8> levels; // distinct, highest first; written before read
    std::size_t count = 0;
    for (std::int32_t r = 1; r <= top && count <= levels.size(); ++r) {
        const std::int32_t lvl = level(r);
        std::size_t at = 0;
        while (at < count && levels[at] > lvl) {
            ++at;
        }
        if (at < count && levels[at] == lvl) {
            continue;
        }
        if (count == levels.size()) {
            count = levels.size() + 1; // too many
            break;
        }
        std::copy_backward(levels.begin() + static_cast<std::ptrdiff_t>(at),
                           levels.begin() + static_cast<std::ptrdiff_t>(count),
                           levels.begin() + static_cast<std::ptrdiff_t>(count + 1));
        levels[at] = lvl;
        ++count;
    }
    if (count <= levels.size()) {
        std::int32_t k = 1;
        for (std::size_t l = 0; l < count; ++l) {
            for (std::int32_t r = 1; r <= top; ++r) {
                if (level(r) == levels[l]) {
                    order[static_cast<std::size_t>(k++)] = r;
                }
            }
        }
    } else {
        std::array<std::uint64_t, clsExprParser::tableSize> keys; // written before read
        for (std::int32_t r = 1; r <= top; ++r) {
            const auto lvl = static_cast<std::uint32_t>(level(r)); // levels are >= 0
            keys[static_cast<std::size_t>(r - 1)] =
                (std::uint64_t{0xFFFFFFFFU - lvl} << 32U) | static_cast<std::uint32_t>(r);
        }
        std::sort(keys.begin(), keys.begin() + top);
        for (std::int32_t k = 1; k <= top; ++k) {
            order[static_cast<std::size_t>(k)] =
                static_cast<std::int32_t>(keys[static_cast<std::size_t>(k - 1)] & 0xFFFFFFFFU);
        }
    }
    for (std::int32_t k = 1; k <= top; ++k) {
        et[static_cast<std::size_t>(k)].PriIdx = order[static_cast<std::size_t>(k)];
    }
}

// The operand before the operator ahead of each percent row, kept before
// the links clear the receiving slots.
void Compiler::keepPercentBases() {
    auto& et = p_.ET;
    p_.percentBaseCount_ = 0;
    for (std::int32_t r = 2; r <= p_.ETTop; ++r) {
        const EtRow& before = et[static_cast<std::size_t>(r - 1)];
        if (et[static_cast<std::size_t>(r)].Id == code::percent && code::isArithmetic(before.Id)) {
            p_.percentBases_[static_cast<std::size_t>(p_.percentBaseCount_++)] = {r - 1,
                                                                                  before.Arg[0]};
        }
    }
}

// A result goes to the unlinked neighbour with the higher level, to the
// left one on a tie, so equal operators associate to the left. The rows not
// linked yet form a list, so each neighbour is found at once. The receiving
// slot loses its variable link: no variable may be copied over a result.
void Compiler::linkRows(const std::array<std::int32_t, clsExprParser::tableSize + 1>& order) {
    const auto row = [this](std::int32_t r) -> EtRow& {
        return p_.ET[static_cast<std::size_t>(r)];
    };
    const std::int32_t top = p_.ETTop;
    std::array<std::int32_t, clsExprParser::tableSize + 2> prev; // written before read
    std::array<std::int32_t, clsExprParser::tableSize + 2> next;
    for (std::int32_t r = 0; r <= top + 1; ++r) {
        prev[static_cast<std::size_t>(r)] = r - 1;
        next[static_cast<std::size_t>(r)] = r + 1;
    }
    for (std::int32_t k = 1; k <= top; ++k) {
        const std::int32_t r = order[static_cast<std::size_t>(k)];
        const std::int32_t p = prev[static_cast<std::size_t>(r)];
        const std::int32_t q = next[static_cast<std::size_t>(r)];
        const bool hasQ = q <= top;
        EtRow& cur = row(r);
        auto& step = p_.steps_[static_cast<std::size_t>(k - 1)];
        if (p == 0 && !hasQ) {
            step = {cur.Id, static_cast<std::uint32_t>(r), 0};
            break; // the last row in evaluation order
        }
        if (p == 0) {
            cur.ArgOf = q;
            cur.ArgIdx = 1;
        } else if (!hasQ || row(p).PriLvl >= row(q).PriLvl) {
            cur.ArgOf = p;
            cur.ArgIdx = row(p).ArgTop;
        } else {
            cur.ArgOf = q;
            cur.ArgIdx = 1;
        }
        const auto slot = static_cast<std::size_t>(cur.ArgIdx - 1);
        row(cur.ArgOf).Arg[slot].Idx = 0;
        step = {cur.Id, static_cast<std::uint32_t>(r), slotOffset(cur.ArgOf, slot)};
        next[static_cast<std::size_t>(p)] = q;
        prev[static_cast<std::size_t>(q)] = p;
    }
}

// The slots fed by variables, for the copy at each evaluation.
void Compiler::collectVariableSlots() {
    p_.varSlotCount_ = 0;
    for (std::int32_t m = 1; m <= p_.ETTop; ++m) {
        const EtRow& row = p_.ET[static_cast<std::size_t>(m)];
        for (std::size_t s = 0; s < 2; ++s) {
            if (row.Arg[s].Idx > 0) {
                p_.varSlots_[static_cast<std::size_t>(p_.varSlotCount_++)] = {
                    slotOffset(m, s), static_cast<std::uint32_t>(row.Arg[s].Idx)};
            }
        }
    }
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
        tableState_ = TableState::current;
        errorDescription_ = "expression too long";
    }
    return Compiled;
}

bool clsExprParser::Compile() {
    return detail::Compiler(*this).run();
}

} // namespace parser
