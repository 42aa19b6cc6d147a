// Any bytes as an expression, then every evaluating and variable member.
#include "parser/clsExprParser.h"
#include "parser/codes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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
    const double v = p.Eval();
    (void)p.lastError();
    const double again = p.Eval();
    bool random = false;
    for (const parser::EtRow& row : p.table()) {
        random = random || row.Id == parser::code::rnd;
    }
    if (!random && p.lastError().number == 0 && std::memcmp(&v, &again, sizeof v) != 0) {
        __builtin_trap(); // a repeated Eval must agree
    }
    (void)p.Eval1(static_cast<double>(shift) * 0.75);
    parser::clsExprParser copy = p;
    (void)copy.Eval();
    (void)p.ErrorDescription();
    p.ET_Dump(0);
    return 0;
}
