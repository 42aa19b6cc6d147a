// The compiler's last steps: each row's result linked to the slot of its
// consumer, the rows ordered by priority into PriIdx and the evaluation
// steps, and the slots fed by variables listed.
#include "parser/clsExprParser.h"
#include "parser/codes.h"
#include "parser/compiler.h"

#include <algorithm>
#include <cstddef>

namespace parser::detail {

namespace {

// Byte offset of a slot's Value in the table: the walk writes through it
// with one add.
std::uint32_t slotOffset(std::int32_t row, std::size_t slot) {
    return static_cast<std::uint32_t>(static_cast<std::size_t>(row) * sizeof(EtRow) +
                                      offsetof(EtRow, Arg) + slot * sizeof(ArgSlot) +
                                      offsetof(ArgSlot, Value));
}

} // namespace

// Each row's last slot takes the operand that follows it in the text (the
// first slot of the row after it, as the pass left it; the last row's stays
// empty). Then rows are taken highest level first, in text order within a
// level, and a row's result goes to the nearer of its neighbours not taken
// yet with the higher level, to the left one on a tie, so equal operators
// associate to the left. Those neighbours are the nearest row to the left
// with a lower level and the nearest to the right with a level not higher,
// which one pass with a stack of rows of rising levels finds. The receiving
// slot loses its variable link: no variable may be copied over a result.
// Before that, the operand before the operator ahead of each percent row is
// kept.
inline void Compiler::linkRows(const ArgSlot& afterLast, Levels& level) {
    auto& et = p_.ET;
    const std::int32_t top = p_.ETTop;
    const auto row = [&et](std::int32_t r) -> EtRow& { return et[static_cast<std::size_t>(r)]; };
    // The stack's rows with their levels above row 0 of level -1, which
    // stands for no neighbour: a row's left neighbour is the one below it.
    std::array<std::int32_t, clsExprParser::tableSize + 2> stack; // written before read
    std::array<std::int32_t, clsExprParser::tableSize + 2> stackLevel;
    stack[0] = 0;
    stackLevel[0] = -1;
    std::size_t height = 1;
    const auto link = [&](std::int32_t r, std::int32_t left, std::int32_t right) {
        EtRow& cur = row(r);
        if (right == 0) {
            cur.ArgOf = left;
            cur.ArgIdx = row(left).ArgTop;
        } else {
            cur.ArgOf = right;
            cur.ArgIdx = 1;
        }
        row(cur.ArgOf).Arg[static_cast<std::size_t>(cur.ArgIdx - 1)].Idx = 0;
    };
    // Each row in text order onto the stack, after the rows it takes from.
    const auto push = [&](std::int32_t r, std::int32_t lvl) {
        level[static_cast<std::size_t>(r)] = lvl;
        while (stackLevel[height - 1] >= lvl) {
            --height;
            // To the left one when its level is not lower, else to r.
            const std::int32_t left = stack[height - 1];
            link(stack[height], left, stackLevel[height - 1] >= lvl ? 0 : r);
        }
        stack[height] = r;
        stackLevel[height++] = lvl;
    };
    std::int32_t bases = 0;
    for (std::int32_t r = 1; r < top; ++r) {
        EtRow& cur = row(r);
        const EtRow& next = row(r + 1);
        copySlot(cur.Arg[static_cast<std::size_t>(cur.ArgTop - 1)],
                 r + 1 < top ? next.Arg[0] : afterLast);
        if (next.Id == code::percent && code::isArithmetic(cur.Id)) [[unlikely]] {
            clsExprParser::PercentBase& base = p_.percentBases_[static_cast<std::size_t>(bases++)];
            base.row = r;
            copySlot(base.operand, cur.Arg[0]);
        }
        push(r, cur.PriLvl);
    }
    push(top, row(top).PriLvl);
    p_.percentBaseCount_ = bases;
    // The rest have no right neighbour; the one without a left neighbour is
    // the last row in evaluation order.
    for (; height > 2; --height) {
        link(stack[height - 1], stack[height - 2], 0);
    }
}

// Few rows by insertion of keys that put the level above the row number
// (counted down, so that text order comes first within a level); keys[0]
// stops the search.
inline void Compiler::orderFewRows(FewKeys& keys, const Levels& level) {
    const auto top = static_cast<std::size_t>(p_.ETTop);
    keys[0] = ~std::uint64_t{0};
    for (std::size_t r = 1; r <= top; ++r) {
        const std::uint64_t key =
            (std::uint64_t{static_cast<std::uint32_t>(level[r])} << 32U) | (0xFFFFFFFFU - r);
        std::size_t k = r;
        for (; keys[k - 1] < key; --k) {
            keys[k] = keys[k - 1];
        }
        keys[k] = key;
    }
}

// A sort of keys that put the level above the row number.
void Compiler::orderByLevels(Order& order) {
    auto& et = p_.ET;
    const std::int32_t top = p_.ETTop;
    std::array<std::uint64_t, clsExprParser::tableSize> keys; // written before read
    for (std::int32_t r = 1; r <= top; ++r) {
        const auto lvl = static_cast<std::uint32_t>(et[static_cast<std::size_t>(r)].PriLvl);
        keys[static_cast<std::size_t>(r - 1)] =
            (std::uint64_t{0xFFFFFFFFU - lvl} << 32U) | static_cast<std::uint32_t>(r);
    }
    std::sort(keys.begin(), keys.begin() + top);
    for (std::int32_t k = 1; k <= top; ++k) {
        order[static_cast<std::size_t>(k)] =
            static_cast<std::int32_t>(keys[static_cast<std::size_t>(k - 1)] & 0xFFFFFFFFU);
    }
}

// Stable sort of the row numbers by level, highest first (levels are >= 0):
// many rows mostly come in a few levels, then one pass per level in text
// order; else the key sort.
inline void Compiler::orderRows(Order& order, const Levels& level) {
    const auto top = static_cast<std::size_t>(p_.ETTop);
    std::array<std::int32_t, 8> levels; // distinct, highest first; written before read
    std::size_t count = 0;
    for (std::size_t r = 1; r <= top; ++r) {
        const std::int32_t lvl = level[r];
        std::size_t at = 0;
        while (at < count && levels[at] > lvl) {
            ++at;
        }
        if (at < count && levels[at] == lvl) {
            continue;
        }
        if (count == levels.size()) {
            orderByLevels(order);
            return;
        }
        std::copy_backward(levels.begin() + static_cast<std::ptrdiff_t>(at),
                           levels.begin() + static_cast<std::ptrdiff_t>(count),
                           levels.begin() + static_cast<std::ptrdiff_t>(count + 1));
        levels[at] = lvl;
        ++count;
    }
    std::size_t k = 1;
    for (std::size_t l = 0; l < count; ++l) {
        for (std::size_t r = 1; r <= top; ++r) {
            if (level[r] == levels[l]) {
                order[k++] = static_cast<std::int32_t>(r);
            }
        }
    }
}

// PriIdx and the steps in evaluation order with the slot each result goes
// to (none for the last); the slots fed by variables, for the copy at each
// evaluation.
template <class RowAt> inline void Compiler::writeSteps(RowAt rowAt) {
    EtRow* const et = p_.ET.data();
    clsExprParser::Step* const steps = p_.steps_.data();
    clsExprParser::VarSlot* const fed = p_.varSlots_.data();
    const auto top = static_cast<std::size_t>(p_.ETTop);
    std::size_t count = 0;
    for (std::size_t k = 1; k <= top; ++k) {
        const std::int32_t r = rowAt(k);
        const EtRow& cur = et[r];
        et[k].PriIdx = r;
        steps[k - 1] = {
            cur.Id, static_cast<std::uint32_t>(r),
            cur.ArgOf == 0 ? 0U : slotOffset(cur.ArgOf, static_cast<std::size_t>(cur.ArgIdx - 1))};
        const std::int32_t a = cur.Arg[0].Idx;
        const std::int32_t b = cur.Arg[1].Idx;
        if (a > 0) {
            fed[count++] = {slotOffset(r, 0), static_cast<std::uint32_t>(a)};
        }
        if (b > 0) {
            fed[count++] = {slotOffset(r, 1), static_cast<std::uint32_t>(b)};
        }
    }
    p_.varSlotCount_ = static_cast<std::int32_t>(count);
}

// The rule of linkRows for a table of one or two rows, the commonest: the
// first row's result goes to the second when its level is not lower, else
// the second's to the first.
inline void Compiler::linkOneOrTwoRows(const ArgSlot& afterLast) {
    EtRow& first = p_.ET[1];
    p_.percentBaseCount_ = 0;
    if (p_.ETTop == 1) {
        writeSteps([](std::size_t) { return 1; });
        return;
    }
    EtRow& second = p_.ET[2];
    ArgSlot& firstLast = first.Arg[static_cast<std::size_t>(first.ArgTop - 1)];
    copySlot(firstLast, afterLast);
    if (second.Id == code::percent && code::isArithmetic(first.Id)) [[unlikely]] {
        clsExprParser::PercentBase& base = p_.percentBases_[0];
        base.row = 1;
        copySlot(base.operand, first.Arg[0]);
        p_.percentBaseCount_ = 1;
    }
    if (first.PriLvl >= second.PriLvl) {
        first.ArgOf = 2;
        first.ArgIdx = 1;
        second.Arg[0].Idx = 0;
        writeSteps([](std::size_t k) { return static_cast<std::int32_t>(k); });
    } else {
        second.ArgOf = 1;
        second.ArgIdx = first.ArgTop;
        firstLast.Idx = 0;
        writeSteps([](std::size_t k) { return static_cast<std::int32_t>(3 - k); });
    }
}

bool Compiler::linkTable(const ArgSlot& afterLast) {
    if (p_.ETTop <= 2) {
        linkOneOrTwoRows(afterLast);
        return true;
    }
    Levels level; // written before read
    linkRows(afterLast, level);
    if (p_.ETTop < static_cast<std::int32_t>(fewRows)) {
        FewKeys keys; // written before read
        orderFewRows(keys, level);
        writeSteps([&keys](std::size_t k) {
            return static_cast<std::int32_t>(0xFFFFFFFFU - (keys[k] & 0xFFFFFFFFU));
        });
    } else {
        Order order; // written before read
        orderRows(order, level);
        writeSteps([&order](std::size_t k) { return order[k]; });
    }
    return true;
}

} // namespace parser::detail
