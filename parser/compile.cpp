// The compiler: one left-to-right pass over the characters builds the rows,
// then the rows are ordered by priority and linked to their consumers.
#include "parser/clsExprParser.h"
#include "parser/detail.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

namespace parser {

using detail::Chars;

namespace {

// Longer texts could overflow the 32-bit positions and levels.
constexpr std::size_t maxTextLength = 100'000'000;

std::string posText(std::int32_t pos) {
    return " " + std::to_string(pos);
}

struct SmallName {
    std::array<char, 8> text{};
    std::size_t size = 0;
    std::string_view view() const { return {text.data(), size}; }
    bool empty() const { return size == 0; }
};

// Byte offset of a slot's Value in the table: the walk writes through it
// with one add.
std::size_t slotOffset(std::int32_t row, std::size_t slot) {
    return static_cast<std::size_t>(row) * sizeof(EtRow) + offsetof(EtRow, Arg) +
           slot * sizeof(ArgSlot) + offsetof(ArgSlot, Value);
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

} // namespace

// State of one compile. Signs get a bracket level of their own: a sign and
// its operand are levelled as if both stood in a further pair of brackets
// that closes where the operand ends, so "-(2+3)" and "--2" negate the
// whole operand before any operator takes it. For a sign before a plain
// operand this is the usual level 10(d + 1) + 2.
struct clsExprParser::CompileState {
    std::int64_t depth = 0;
    SmallName pendingFun;
    SmallName cmpOp;
    bool operandPending = false;
    struct Sign {
        std::int64_t depth;
        std::int32_t row;
    };
    std::array<Sign, maxRows> signs; // written before read
    std::int32_t signCount = 0;

    std::int64_t level() const { return 10 * (depth + signCount); }
    // The operand of every sign at this depth or deeper ends here.
    void endSigns(std::int64_t atDepth) {
        while (signCount > 0 && signs[static_cast<std::size_t>(signCount - 1)].depth >= atDepth) {
            --signCount;
        }
    }
};

bool clsExprParser::fail(std::string message) {
    errorDescription_ = std::move(message);
    return false;
}

bool clsExprParser::createRow(std::string_view fun, std::int32_t argTop, std::int64_t priLvl,
                              std::int32_t pos, std::int32_t id) {
    if (ETTop >= maxRows) {
        return fail("expression too long: more than " + std::to_string(maxRows) + " operations");
    }
    ++ETTop;
    EtRow& row = ET[static_cast<std::size_t>(ETTop)];
    clearRow(row);
    std::copy(fun.begin(), fun.end(), row.Fun.begin());
    row.Id = id;
    row.ArgTop = argTop;
    row.PriLvl = static_cast<std::int32_t>(priLvl);
    row.PosInExpr = pos;
    return true;
}

bool clsExprParser::AddVariable(std::u32string_view name, std::int32_t slot) {
    nameBuf_.clear();
    detail::appendUtf8(name, nameBuf_);
    std::int32_t idx = 0;
    for (std::int32_t v = 1; v <= varTop_; ++v) {
        if (Vars[static_cast<std::size_t>(v)].Name == nameBuf_) {
            idx = v;
            break;
        }
    }
    if (idx == 0) {
        if (varTop_ >= tableSize) {
            return fail("too many Vars");
        }
        idx = ++varTop_;
        Vars[static_cast<std::size_t>(idx)].Name = nameBuf_;
    }
    ET[static_cast<std::size_t>(ETTop)].Arg[static_cast<std::size_t>(slot - 1)].Idx = idx;
    return true;
}

bool clsExprParser::StoreOperand(std::int32_t slot) {
    ArgSlot& target = ET[static_cast<std::size_t>(ETTop)].Arg[static_cast<std::size_t>(slot - 1)];
    const Chars token = token_;
    double value = 0;
    // A name: no unit reading can start with a letter other than E or e,
    // and only the marks make an angle.
    const char32_t first = token[0];
    if (((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_') &&
        first != 'e' && first != 'E' && token.size() != 2 &&
        token.find_first_of(U"\u00B0'\"") == Chars::npos) {
        return AddVariable(token, slot);
    }
    if (detail::ParseUnitNumber(token, value, errorDescription_)) {
        target.Value = value;
        return true;
    }
    if (token.size() == 2) {
        const auto lower = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        const char32_t c0 = lower(token[0]);
        const char32_t c1 = lower(token[1]);
        if (c0 == 'p' && c1 == 'i') {
            target.Value = detail::pi;
            return true;
        }
        if (c0 == 'e' && c1 == 'u') {
            target.Value = detail::eulerConst;
            return true;
        }
    }
    if (detail::IsNumber(token)) {
        target.Value = detail::leadingNumber(token);
        return true;
    }
    if (detail::ParseAngleDMS(token, value)) {
        target.Value = value;
        return true;
    }
    if (detail::IsLetter(token)) {
        return AddVariable(token, slot);
    }
    std::string message = "variable name must start with a letter: ";
    detail::appendUtf8(token, message);
    return fail(std::move(message));
}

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
        errorDescription_ = "expression too long";
    }
    return Compiled;
}

bool clsExprParser::Compile() {
    // Rows are initialised as they are created; only the variables of the
    // last compile need clearing.
    for (std::int32_t v = 1; v <= varTop_; ++v) {
        Vars[static_cast<std::size_t>(v)].Name.clear();
        varValues_[static_cast<std::size_t>(v)] = 0;
    }
    varValues_[0] = 0;
    ETTop = 0;
    varTop_ = 0;
    varSlotCount_ = 0;
    percentBaseCount_ = 0;
    angleUnit_ = "RAD";
    AngleFactor = 1;
    errorDescription_.clear();
    token_.clear();
    savedToken_.clear();

    detail::decodeUtf8(expression_, text_);
    const std::size_t n = text_.size();
    if (n > maxTextLength) {
        return fail("expression too long");
    }
    if (std::count(text_.begin(), text_.end(), U'|') % 2 != 0) {
        return fail("abs symbols |.| mismatch");
    }

    CompileState st;
    std::size_t i = 0;
    while (i < n) {
        const char32_t c = text_[i];
        const auto pos = static_cast<std::int32_t>(i + 1);
        bool advance = true;
        switch (c) {
        case ' ':
            break;
        case '(':
        case '[':
        case '{':
            ++st.depth;
            if (!token_.empty()) {
                const detail::FunctionInfo f = detail::lookupFunction(Chars(token_));
                if (f.kind == detail::FunctionKind::oneArg) {
                    // A listed name is ASCII and at most 7 characters.
                    SmallName name;
                    name.size = token_.size();
                    std::transform(token_.begin(), token_.end(), name.text.begin(),
                                   [](char32_t ch) { return static_cast<char>(ch); });
                    if (!createRow(name.view(), 1, st.level(), pos, f.id)) {
                        return false;
                    }
                } else if (f.kind == detail::FunctionKind::twoArg) {
                    st.pendingFun.size = token_.size();
                    std::transform(token_.begin(), token_.end(), st.pendingFun.text.begin(),
                                   [](char32_t ch) { return static_cast<char>(ch); });
                } else {
                    std::string message = "Function <";
                    detail::appendUtf8(token_, message);
                    return fail(message + "> unknown at pos " + posText(pos));
                }
                token_.clear();
            }
            break;
        case ')':
        case ']':
        case '}':
            --st.depth;
            if (st.depth < 0) {
                return fail("Too many closing brackets at pos " + posText(pos));
            }
            st.endSigns(st.depth + 1);
            break;
        case '+':
        case '-': {
            if (detail::ExponentSignPending(token_)) {
                token_.push_back(c);
                break;
            }
            const char fun[2] = {static_cast<char>(c), '\0'};
            if (!token_.empty()) {
                st.endSigns(st.depth);
                if (!createRow({fun, 1}, 2, st.level() + 2, pos, c == '+' ? 0 : 1)) {
                    return false;
                }
            } else {
                if (!createRow({fun, 1}, 2, st.level() + 12, pos, c == '+' ? 0 : 1)) {
                    return false;
                }
                st.signs[static_cast<std::size_t>(st.signCount++)] = {st.depth, ETTop};
                token_.assign(U"0"); // the row computes 0 + x or 0 - x
            }
            st.operandPending = true;
            break;
        }
        case '*':
        case '/':
        case '\\':
        case '^':
        case '!':
        case '%': {
            st.endSigns(st.depth);
            const char fun[2] = {static_cast<char>(c), '\0'};
            const bool postfix = c == '!' || c == '%';
            const std::int64_t rank = c == '^' ? 4 : (postfix ? 9 : 3);
            if (!createRow({fun, 1}, postfix ? 1 : 2, st.level() + rank, pos,
                           detail::FunctionId({fun, 1}))) {
                return false;
            }
            st.operandPending = true;
            if (postfix) {
                savedToken_ = token_;
            }
            break;
        }
        case ';':
            if (st.pendingFun.empty()) {
                return fail("syntax error at pos:" + posText(pos));
            }
            st.endSigns(st.depth);
            if (!createRow(st.pendingFun.view(), 2, st.level(), pos,
                           detail::FunctionId(st.pendingFun.view()))) {
                return false;
            }
            st.operandPending = true;
            st.pendingFun.size = 0;
            break;
        case '|':
            if (!token_.empty()) {
                --st.depth;
                if (st.depth < 0) {
                    return fail("Too many closing brackets at pos " + posText(pos));
                }
                st.endSigns(st.depth + 1);
            } else {
                ++st.depth;
                if (!createRow("abs", 1, st.level(), pos, 7)) {
                    return false;
                }
            }
            break;
        case '=':
        case '<':
        case '>': {
            if (st.cmpOp.empty()) {
                st.endSigns(st.depth);
                if (!createRow("", 2, 0, pos, -1)) {
                    return false;
                }
                st.operandPending = true;
            } else if (st.signCount > 0 &&
                       st.signs[static_cast<std::size_t>(st.signCount - 1)].row == ETTop) {
                --st.signCount; // the sign's row becomes the comparison
            }
            if (st.cmpOp.size < 2) {
                st.cmpOp.text[st.cmpOp.size++] = static_cast<char>(c);
            }
            EtRow& row = ET[static_cast<std::size_t>(ETTop)];
            row.Fun.fill('\0');
            std::copy_n(st.cmpOp.text.begin(), st.cmpOp.size, row.Fun.begin());
            row.Id = detail::FunctionId(st.cmpOp.view());
            row.PosInExpr = pos;
            row.ArgTop = 2;
            row.PriLvl = static_cast<std::int32_t>(st.level() + 1);
            break;
        }
        case 'x':
        case 'y':
        case 'z':
        case 'X':
        case 'Y':
        case 'Z':
            if (detail::IsNumber(token_)) {
                st.endSigns(st.depth);
                if (!createRow("*", 2, st.level() + 3, pos, 2)) {
                    return false;
                }
                st.operandPending = true;
                advance = false; // the letter is read again as a name
            } else {
                token_.push_back(c);
            }
            break;
        default:
            token_.push_back(c);
            break;
        }

        if (st.operandPending) {
            if (token_.empty()) {
                return fail("missing argument");
            }
            if (!StoreOperand(1)) {
                return false;
            }
            token_.clear();
            st.operandPending = false;
            // Only "%" and "!" make a row with these codes at this point.
            const std::int32_t id = ET[static_cast<std::size_t>(ETTop)].Id;
            if (id == 4 || id == 30) {
                token_ = savedToken_;
            }
        } else {
            st.cmpOp.size = 0;
        }
        if (advance) {
            ++i;
        }
    }

    if (st.depth > 0) {
        return fail("Not enough closing brackets");
    }
    if (ETTop < 1) {
        if (!createRow("+", 2, 1, 1, 0)) {
            return false;
        }
    }
    // Each row's last slot takes the operand that follows it in the text;
    // row ETTop + 1 is the empty row beyond the last.
    clearRow(ET[static_cast<std::size_t>(ETTop) + 1]);
    for (std::int32_t d = 1; d <= ETTop; ++d) {
        EtRow& row = ET[static_cast<std::size_t>(d)];
        row.Arg[static_cast<std::size_t>(row.ArgTop - 1)] =
            ET[static_cast<std::size_t>(d + 1)].Arg[0];
    }
    if (!token_.empty()) {
        if (!StoreOperand(ET[static_cast<std::size_t>(ETTop)].ArgTop)) {
            return false;
        }
    }
    orderAndLink();
    return true;
}

void clsExprParser::orderAndLink() {
    const auto row = [this](std::int32_t r) -> EtRow& { return ET[static_cast<std::size_t>(r)]; };
    // Stable sort of the row numbers by level, highest first: the key puts
    // the level above the row number.
    std::array<std::uint64_t, tableSize> keys; // written before read
    for (std::int32_t r = 1; r <= ETTop; ++r) {
        const auto lvl = static_cast<std::uint32_t>(row(r).PriLvl); // levels are >= 0
        keys[static_cast<std::size_t>(r - 1)] =
            (std::uint64_t{0xFFFFFFFFU - lvl} << 32U) | static_cast<std::uint32_t>(r);
    }
    std::sort(keys.begin(), keys.begin() + ETTop);
    std::array<std::int32_t, tableSize + 1> order; // written before read
    for (std::int32_t k = 1; k <= ETTop; ++k) {
        order[static_cast<std::size_t>(k)] =
            static_cast<std::int32_t>(keys[static_cast<std::size_t>(k - 1)] & 0xFFFFFFFFU);
        row(k).PriIdx = order[static_cast<std::size_t>(k)];
    }

    // Before the links clear the receiving slots.
    percentBaseCount_ = 0;
    for (std::int32_t r = 2; r <= ETTop; ++r) {
        const EtRow& before = row(r - 1);
        if (row(r).Id == 4 && before.Id >= 0 && before.Id <= 3) {
            percentBases_[static_cast<std::size_t>(percentBaseCount_++)] = {r - 1, before.Arg[0]};
        }
    }

    // A result goes to the unlinked neighbour with the higher level, to the
    // left one on a tie, so equal operators associate to the left. The rows
    // not linked yet form a list, so each neighbour is found at once. The
    // receiving slot loses its variable link: no variable may be copied over
    // a result.
    std::array<std::int32_t, tableSize + 2> prev; // written before read
    std::array<std::int32_t, tableSize + 2> next;
    for (std::int32_t r = 0; r <= ETTop + 1; ++r) {
        prev[static_cast<std::size_t>(r)] = r - 1;
        next[static_cast<std::size_t>(r)] = r + 1;
    }
    for (std::int32_t k = 1; k <= ETTop; ++k) {
        const std::int32_t r = order[static_cast<std::size_t>(k)];
        const std::int32_t p = prev[static_cast<std::size_t>(r)];
        const std::int32_t q = next[static_cast<std::size_t>(r)];
        const bool hasQ = q <= ETTop;
        EtRow& cur = row(r);
        if (p == 0 && !hasQ) {
            steps_[static_cast<std::size_t>(k - 1)] = {cur.Id, static_cast<std::uint32_t>(r), 0};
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
        steps_[static_cast<std::size_t>(k - 1)] = {
            cur.Id, static_cast<std::uint32_t>(r),
            static_cast<std::uint32_t>(slotOffset(cur.ArgOf, slot))};
        next[static_cast<std::size_t>(p)] = q;
        prev[static_cast<std::size_t>(q)] = p;
    }

    varSlotCount_ = 0;
    for (std::int32_t m = 1; m <= ETTop; ++m) {
        for (std::size_t s = 0; s < 2; ++s) {
            if (row(m).Arg[s].Idx > 0) {
                varSlots_[static_cast<std::size_t>(varSlotCount_++)] = {
                    static_cast<std::uint32_t>(slotOffset(m, s)),
                    static_cast<std::uint32_t>(row(m).Arg[s].Idx)};
            }
        }
    }
}

} // namespace parser
