// Any bytes as an expression, then every evaluating and variable member.
// Each evaluation is repeated by a copy forced to walk the table: the two
// must agree on the value, the failure's number and its message.
#include "parser/clsExprParser.h"
#include "parser/codes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

struct Outcome {
    double value;
    const parser::clsExprParser& p;
};

// The same value bits, last error and message.
bool same(const Outcome& a, const Outcome& b) {
    return std::memcmp(&a.value, &b.value, sizeof a.value) == 0 &&
           a.p.lastError().number == b.p.lastError().number &&
           a.p.lastError().description == b.p.lastError().description &&
           a.p.ErrorDescription() == b.p.ErrorDescription();
}

void expectSame(const Outcome& a, const Outcome& b) {
    if (!same(a, b)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks indices and the angle unit; the rest is the text.
    const std::uint8_t control = size > 0 ? data[0] : 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                                size > 0 ? size - 1 : 0);
    parser::clsExprParser p;
    (void)p.StoreExpression(text);
    static const char* const units[] = {"RAD", "deg", "Grad", "turns"};
    p.setAngleUnit(units[control & 3U]);
    (void)p.AngleUnit();

    const std::int32_t top = p.VarTop();
    const std::int32_t shift = static_cast<std::int32_t>(control >> 4U) - 8; // -8..7
    for (std::int32_t i = -2; i <= top + 2; ++i) {
        (void)p.VarName(i + shift);
        p.setVarValue(i, static_cast<double>(i) * 1.5 - static_cast<double>(shift));
        (void)p.VarValue(i);
    }
    // The walker draws the same random numbers: it starts from the same state.
    parser::clsExprParser walker = p;
    walker.forceWalk(true);
    const double v = p.Eval(); // the walk
    expectSame({v, p}, {walker.Eval(), walker});
    const parser::LastError first = p.lastError();
    const double again = p.Eval(); // the plan, where one is made
    expectSame({again, p}, {walker.Eval(), walker});
    bool random = false;
    for (const parser::EtRow& row : p.table()) {
        random = random || row.Id == parser::code::rnd;
    }
    // A repeated Eval must agree, failures included.
    if (!random &&
        (std::memcmp(&v, &again, sizeof v) != 0 || first.number != p.lastError().number ||
         first.description != p.lastError().description)) {
        __builtin_trap();
    }
    const double x = static_cast<double>(shift) * 0.75;
    expectSame({p.Eval1(x), p}, {walker.Eval1(x), walker});
    parser::clsExprParser copy = p;
    parser::clsExprParser walkerCopy = walker;
    expectSame({copy.Eval(), copy}, {walkerCopy.Eval(), walkerCopy});
    (void)p.ErrorDescription();
    p.ET_Dump(0);
    return 0;
}
