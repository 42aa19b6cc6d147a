// The evaluator: one pass over the rows in their precomputed order. A
// result that is not finite marks the failing row; only then is text built.
#include "parser/clsExprParser.h"
#include "parser/detail.h"
#include "parser/number_text.h"

#include <bit>
#include <cmath>
#include <exception>
#include <limits>

namespace parser {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

double truth(bool b) {
    return b ? 1.0 : 0.0;
}

double intDivide(double a, double b, bool remainder) {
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
        if (before.Id >= 0 && before.Id <= 3 && c != 0) {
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

void clsExprParser::CopyVariables() {
    for (std::int32_t i = 0; i < varSlotCount_; ++i) {
        const VarSlot s = varSlots_[static_cast<std::size_t>(i)];
        *reinterpret_cast<double*>(reinterpret_cast<char*>(ET.data()) + s.dest) = varValues_[s.var];
    }
}

void clsExprParser::restorePercentBases(const double* x) {
    for (std::int32_t i = 0; i < percentBaseCount_; ++i) {
        const PercentBase& base = percentBases_[static_cast<std::size_t>(i)];
        double v = base.operand.Value;
        if (base.operand.Idx > 0) {
            v = x != nullptr ? *x : varValues_[static_cast<std::size_t>(base.operand.Idx)];
        }
        ET[static_cast<std::size_t>(base.row)].Arg[0].Value = v;
    }
}

bool clsExprParser::EvaluateTable(double& result) {
    const double f = AngleFactor;
    EtRow* const rows = ET.data();
    const Step* const steps = steps_.data();
    const std::int32_t top = ETTop;
    for (std::int32_t k = 0; k < top; ++k) {
        const Step step = steps[k];
        EtRow& row = rows[step.row];
        const double a = row.Arg[0].Value;
        const double b = row.Arg[1].Value;
        double v;
        // The commonest rows go by conditional branches, which predict
        // better than the table jump.
        if (step.id == 0) {
            v = a + b;
        } else if (step.id == 2) {
            v = a * b;
        } else if (step.id == 1) {
            v = a - b;
        } else if (step.id == 3) {
            v = a / b;
        } else if (step.id == 6) {
            // A square is one correctly rounded product.
            v = b == 2 ? a * a : std::pow(a, b);
        } else {
            switch (step.id) {
            case 4:
                v = PercentOf(static_cast<std::int32_t>(step.row));
                break;
            case 5:
                v = intDivide(a, b, false);
                break;
            case 7:
                v = std::fabs(a);
                break;
            case 9:
                v = std::cos(a * f);
                break;
            case 11:
                v = std::sin(a * f);
                break;
            case 12:
                v = std::exp(a);
                break;
            case 15:
                v = std::log(a);
                break;
            case 17:
                v = a * nextRandom();
                break;
            case 19:
                v = std::sqrt(a);
                break;
            case 29:
                v = intDivide(a, b, true);
                break;
            case 36:
                v = truth(a > b);
                break;
            case 37:
                v = truth(a >= b);
                break;
            case 38:
                v = truth(a < b);
                break;
            case 39:
                v = truth(a <= b);
                break;
            case 40:
                v = truth(a == b);
                break;
            case 41:
                v = truth(a != b);
                break;
            case 42:
                v = truth(a != 0 && b != 0);
                break;
            case 43:
                v = truth(a != 0 || b != 0);
                break;
            case 44:
                v = truth(a == 0);
                break;
            case 45:
                v = truth((a != 0) != (b != 0));
                break;
            case 72:
                v = truth(a == 0 || b == 0);
                break;
            case 73:
                v = truth(a == 0 && b == 0);
                break;
            case 74:
                v = truth((a != 0) == (b != 0));
                break;
            default:
                v = detail::callFunction(step.id, a, b, f);
                break;
            }
        }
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

double clsExprParser::Eval() {
    clearLastError();
    double result = 0;
    if (!Compiled) {
        reportFailure(1001);
        return 0;
    }
    if (varTop_ > 0) {
        CopyVariables();
    }
    if (percentBaseCount_ > 0) {
        restorePercentBases(nullptr);
    }
    if (!EvaluateTable(result)) {
        reportFailure(1001);
        return 0;
    }
    return result;
}

double clsExprParser::Eval1(double x) {
    clearLastError();
    if (!Compiled) {
        reportFailure(1002);
        return 0;
    }
    if (varTop_ > 1) {
        errorDescription_ = "too many variables";
        reportFailure(1002);
        return 0;
    }
    for (std::int32_t i = 0; i < varSlotCount_; ++i) {
        const VarSlot s = varSlots_[static_cast<std::size_t>(i)];
        *reinterpret_cast<double*>(reinterpret_cast<char*>(ET.data()) + s.dest) = x;
    }
    if (percentBaseCount_ > 0) {
        restorePercentBases(&x);
    }
    double result = 0;
    if (!EvaluateTable(result)) {
        reportFailure(1002);
        return 0;
    }
    return result;
}

} // namespace parser
