// The evaluator: one pass over the rows in their precomputed order. A
// result that is not finite marks the failing row; only then is text built.
#include "parser/clsExprParser.h"
#include "parser/codes.h"
#include "parser/detail.h"
#include "parser/number_text.h"
#include "parser/operations.h"

#include <cmath>
#include <exception>
#include <limits>

namespace parser {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

double truth(bool b) {
    return b ? 1.0 : 0.0;
}

double integerDivision(double a, double b, bool remainder) {
    std::int32_t ia = 0;
    std::int32_t ib = 0;
    if (!detail::toInt32(a, ia) || !detail::toInt32(b, ib) || ib == 0) {
        return nan;
    }
    // 64 bits keep -2^31 by -1 defined.
    const std::int64_t x = ia;
    const std::int64_t y = ib;
    return static_cast<double>(remainder ? x % y : x / y);
}

} // namespace

double clsExprParser::PercentOf(std::int32_t r) const {
    const EtRow& row = ET[static_cast<std::size_t>(r)];
    double v = row.Arg[0].Value / 100;
    if (r > 1) {
        const EtRow& before = ET[static_cast<std::size_t>(r - 1)];
        const double c = before.Arg[0].Value;
        if (code::isArithmetic(before.Id) && c != 0) {
            v = c * v;
        }
    }
    return v;
}

double clsExprParser::nextRandom() {
    // splitmix64; 53 bits give a double in [0, 1).
    std::uint64_t z = (rndState_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

void clsExprParser::CopyVariables(const double* inputs) {
    for (std::int32_t i = 0; i < varSlotCount_; ++i) {
        const VarSlot s = varSlots_[static_cast<std::size_t>(i)];
        *reinterpret_cast<double*>(reinterpret_cast<char*>(ET.data()) + s.dest) = inputs[s.var];
    }
}

void clsExprParser::restorePercentBases(const double* inputs) {
    for (std::int32_t i = 0; i < percentBaseCount_; ++i) {
        const PercentBase& base = percentBases_[static_cast<std::size_t>(i)];
        const double v = base.operand.Idx > 0 ? inputs[base.operand.Idx] : base.operand.Value;
        ET[static_cast<std::size_t>(base.row)].Arg[0].Value = v;
    }
}

// The operations of the evaluator itself (operators, comparisons, logic);
// the functions come from the library. The listed operations first, then
// one dense switch, read best whole.
double clsExprParser::rowValue(std::int32_t id, std::uint32_t r, double a, double b) {
    const double f = AngleFactor;
    double v = 0;
    if (detail::listedValue(id, a, b, f, v)) {
        return v;
    }
    switch (id) {
    case code::percent:
        return PercentOf(static_cast<std::int32_t>(r));
    case code::intDivide:
        return integerDivision(a, b, false);
    case code::abs:
        return std::fabs(a);
    case code::rnd:
        return a * nextRandom();
    case code::mod:
        return integerDivision(a, b, true);
    case code::greater:
        return truth(a > b);
    case code::greaterEqual:
        return truth(a >= b);
    case code::less:
        return truth(a < b);
    case code::lessEqual:
        return truth(a <= b);
    case code::equal:
        return truth(a == b);
    case code::notEqual:
        return truth(a != b);
    case code::logicAnd:
        return truth(a != 0 && b != 0);
    case code::logicOr:
        return truth(a != 0 || b != 0);
    case code::logicNot:
        return truth(a == 0);
    case code::logicXor:
        return truth((a != 0) != (b != 0));
    case code::logicNand:
        return truth(a == 0 || b == 0);
    case code::logicNor:
        return truth(a == 0 && b == 0);
    case code::logicNxor:
        return truth((a != 0) == (b != 0));
    default:
        return detail::callFunction(id, a, b, f);
    }
}

bool clsExprParser::EvaluateTable(double& result) {
    EtRow* const rows = ET.data();
    const Step* const steps = steps_.data();
    const std::int32_t top = ETTop;
    for (std::int32_t k = 0; k < top; ++k) {
        const Step step = steps[k];
        EtRow& row = rows[step.row];
        const double v = rowValue(step.id, step.row, row.Arg[0].Value, row.Arg[1].Value);
        if (!std::isfinite(v)) [[unlikely]] {
            setEvalError(row);
            result = 0;
            return false;
        }
        row.Value = v;
        if (step.dest == 0) {
            result = v;
            return true;
        }
        // The offset names a double inside the table: one add, no index
        // arithmetic.
        *reinterpret_cast<double*>(reinterpret_cast<char*>(rows) + step.dest) = v;
    }
    result = 0;
    return true;
}

void clsExprParser::setEvalError(const EtRow& row) noexcept {
    try {
        const std::string fun(row.fun());
        const std::string a = numberText(row.Arg[0].Value);
        const std::string b = numberText(row.Arg[1].Value);
        std::string op;
        if (row.ArgTop == 1) {
            op = fun + "(" + a + ")";
        } else if (detail::lookupFunction(row.fun()).kind == detail::FunctionKind::twoArg) {
            op = fun + "(" + a + " , " + b + ")";
        } else {
            op = a + " " + fun + " " + b;
        }
        errorDescription_ =
            "Evaluation error <" + op + "> at pos: " + std::to_string(row.PosInExpr);
    } catch (const std::exception&) {
        // Out of memory for the message: the failure itself still stands.
        errorDescription_.clear();
    }
}

void clsExprParser::reportFailure(std::int32_t number) noexcept {
    lastError_.number = number;
    lastError_.source = "ExprParser"; // fits the short-string buffer
    try {
        lastError_.description = errorDescription_;
    } catch (const std::exception&) {
        lastError_.description.clear();
    }
}

void clsExprParser::clearLastError() {
    lastError_.number = 0;
    lastError_.source.clear();
    lastError_.description.clear();
}

bool clsExprParser::walkTable(const double* inputs, double& result) {
    CopyVariables(inputs);
    if (percentBaseCount_ > 0) {
        restorePercentBases(inputs);
    }
    return EvaluateTable(result);
}

// Eval when the plan is not ready or a failure is to be cleared first.
double clsExprParser::evalChecked() {
    if (lastError_.number != 0) {
        clearLastError();
    }
    if (!Compiled) {
        reportFailure(evalErrorNumber);
        return 0;
    }
    return evaluate(evalErrorNumber);
}

double clsExprParser::Eval1(double x) {
    if (lastError_.number != 0) {
        clearLastError();
    }
    if (!Compiled) {
        reportFailure(eval1ErrorNumber);
        return 0;
    }
    if (varTop_ > 1) {
        errorDescription_ = "too many variables";
        reportFailure(eval1ErrorNumber);
        return 0;
    }
    // Every variable slot takes x; the variable's own value stays. With one
    // variable at most, the plan's evaluation holds its inputs itself.
    const double own = cells_[1];
    cells_[1] = x;
    const double v = evaluate(eval1ErrorNumber);
    cells_[1] = own;
    return v;
}

} // namespace parser
