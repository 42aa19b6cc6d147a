// clsExprParser: compiles an expression text into a table of operations
// once and evaluates it as often as wanted, with variables bound by index.
#pragma once

#include "parser/plan.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace parser {

namespace detail {
class Compiler;
template <class CharT> class Pass;
} // namespace detail

// Raised by Zeta_ only; every other failure travels as a result.
class ArithmeticError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The last failure of Eval (1001) or Eval1 (1002).
struct LastError {
    std::int32_t number = 0;
    std::string source;      // "ExprParser"
    std::string description; // the text of ErrorDescription
};

// An operand of a row. The linked variable's name is not copied into the
// slot: it is Vars(Idx).Name, read through clsExprParser::argName.
struct ArgSlot {
    std::int32_t Idx = 0; // variable feeding the slot, 0 = none
    double Value = 0;
};

// One row of the expression table; a power-of-two size keeps the walk's
// address arithmetic to shifts.
struct alignas(128) EtRow {
    std::array<char, 8> Fun{}; // as written, NUL-padded (names have at most 7 characters)
    std::int32_t Id = 0;
    std::array<ArgSlot, 2> Arg{}; // slots 1 and 2 at indices 0 and 1
    std::int32_t ArgTop = 0;
    std::int32_t ArgOf = 0;
    std::int32_t ArgIdx = 0;
    double Value = 0;
    std::int32_t PosInExpr = 0;
    std::int32_t PriLvl = 0;
    std::int32_t PriIdx = 0;

    std::string_view fun() const;
};

class clsExprParser {
  public:
    static constexpr std::int32_t tableSize = detail::tableSize; // rows and variables 1..100
    static constexpr std::int32_t maxRows = detail::maxRows;     // compiling needs one free row

    clsExprParser();

    // UTF-8; false with the message in ErrorDescription when it does not compile.
    [[nodiscard]] bool StoreExpression(std::string_view strExpr);
    const std::string& Expression() const;
    std::int32_t VarTop() const;
    std::string VarName(std::int32_t Index) const;
    double VarValue(std::int32_t Index) const;
    // Inline: callers set variables between evaluations in tight loops.
    void setVarValue(std::int32_t Index, double VarVal) {
        // One unsigned comparison: varTop_ is never negative. Told that it
        // never exceeds tableSize, the compiler also knows that no constant
        // index out of range reaches the store (it emits no instruction).
        if (static_cast<std::uint32_t>(varTop_) > tableSize) {
            __builtin_unreachable();
        }
        if (static_cast<std::uint32_t>(Index) <= static_cast<std::uint32_t>(varTop_)) {
            cells_[static_cast<std::size_t>(Index)] = VarVal;
        }
    }
    std::string AngleUnit();
    void setAngleUnit(std::string_view AngleUM);
    const std::string& ErrorDescription() const;
    // 0 on a failure, which the last-error record then describes. Inline:
    // loops evaluate a ready plan with no failure to clear straight away.
    [[nodiscard]] double Eval() {
        if (planState_ == PlanState::ready && lastError_.number == 0) [[likely]] {
            const double v = plan_.run(*this, cells_.data(), varTop_);
            if (std::isfinite(v)) [[likely]] {
                return v;
            }
            return planFailed(evalErrorNumber);
        }
        return evalChecked();
    }
    [[nodiscard]] double Eval1(double x);
    // On: every evaluation walks the table, checking each row, as the first
    // evaluation of a compiled table does; no plan is made. For comparing
    // the plan with the walk (tests, fuzzing). Kept across compiles and
    // copies; the evaluation reads it only where it would make a plan.
    void forceWalk(bool on);
    double Zeta_(double x);
    void ET_Dump(std::int32_t level) const;

    const LastError& lastError() const;

    // Read-only view of the table for diagnostics: rows 0..ETTop, as the
    // last evaluation left it.
    std::span<const EtRow> table() const;
    // Name of the variable feeding slot (1 or 2) of a row, "" when none.
    std::string argName(std::int32_t row, std::int32_t slot) const;

  private:
    friend class detail::Compiler;
    template <class CharT> friend class detail::Pass;
    friend class detail::Plan;

    // A variable record: its name (UTF-8) is a slice of expression_ when the
    // text is ASCII, else of varNames_; its Value lives in cells_ at the same
    // index, where the plan reads it.
    struct Variable {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
        bool inExpression = false;
        std::uint64_t key = 0; // the name's first 8 bytes, for the compiler's lookup
    };
    // The numbers of the last-error record.
    static constexpr std::int32_t evalErrorNumber = 1001;
    static constexpr std::int32_t eval1ErrorNumber = 1002;
    [[nodiscard]] double evalChecked();
    [[nodiscard]] double planFailed(std::int32_t errorNumber);
    std::string_view variableName(std::int32_t v) const {
        const Variable& var = Vars[static_cast<std::size_t>(v)];
        return {(var.inExpression ? expression_ : varNames_).data() + var.at, var.size};
    }
    [[nodiscard]] bool Compile();
    [[nodiscard]] bool EvaluateTable(double& result);
    double rowValue(std::int32_t id, std::uint32_t r, double a, double b);
    // The walk over the table with these variable values.
    [[nodiscard]] bool walkTable(const double* inputs, double& result);
    void CopyVariables(const double* inputs);
    void reportFailure(std::int32_t number) noexcept;
    void clearLastError();
    void setEvalError(const EtRow& row) noexcept;
    double PercentOf(std::int32_t r) const;
    double nextRandom();

    std::string expression_;
    bool Compiled = false;
    std::array<Variable, tableSize + 1> Vars{};
    std::array<EtRow, tableSize + 1> ET{};
    std::int32_t varTop_ = 0;
    std::int32_t ETTop = 0;
    std::string errorDescription_;
    std::string angleUnit_;
    double AngleFactor = 0;

    LastError lastError_;
    // Slots fed by variables, so Eval copies values without scanning the
    // table.
    struct VarSlot {
        std::uint32_t dest; // byte offset of the slot's Value in ET
        std::uint32_t var;
    };
    std::array<VarSlot, 2 * tableSize> varSlots_{};
    std::int32_t varSlotCount_ = 0;
    // The rows in evaluation order (PriIdx) with their Id and the slot that
    // receives the result (from ArgOf and ArgIdx; 0 for the last row).
    struct Step {
        std::int32_t id;
        std::uint32_t row;
        std::uint32_t dest; // byte offset of the receiving Value in ET, 0 = none
    };
    std::array<Step, tableSize> steps_{};
    // The operand written before the operator ahead of each percent row,
    // as compiled: that slot may receive a result, and a result left from
    // an earlier run must not change the percentage.
    struct PercentBase {
        std::int32_t row;
        ArgSlot operand;
    };
    std::array<PercentBase, maxRows> percentBases_{};
    std::int32_t percentBaseCount_ = 0;
    void restorePercentBases(const double* inputs);
    std::uint64_t rndState_;

    // The first evaluation of a compiled table walks it; the second makes
    // the plan (parser/plan.h), which the later ones run, unless the table
    // or forceWalk asks for the walk alone.
    enum class PlanState : std::uint8_t { fresh, walkedOnce, ready, walkOnly };
    PlanState planState_ = PlanState::fresh;
    bool walkForced_ = false;
    detail::Plan plan_;
    // Eval and Eval1 after their checks, with the inputs in place (plan.cpp).
    [[nodiscard]] double evaluate(std::int32_t errorNumber);
    // The table shows the last evaluation, also when the plan made it.
    void catchUpTable();
    // Cells 1..tableSize: the variable values.
    static constexpr std::size_t inputCells = detail::Plan::inputCells;
    std::array<double, inputCells> cells_{};

    // Compile buffers, kept so that compiling reuses their storage.
    // The compiler's buffers: the decoded text of a text that is not ASCII,
    // tokens that do not stand together in the text (of either kind of
    // text), a byte token widened for the rarer readings.
    std::u32string text_;
    std::u32string token_;
    std::u32string savedToken_;
    std::string byteToken_;
    std::string savedByteToken_;
    std::u32string wideToken_;
    std::string nameBuf_;
    std::string varNames_; // the names of a text that is not ASCII
};

} // namespace parser
