// clsExprParser: compiles an expression text into a table of operations
// once and evaluates it as often as wanted, with variables bound by index.
#pragma once

#include <array>
#include <atomic>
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
    static constexpr std::int32_t tableSize = 100; // rows and variables 1..100
    static constexpr std::int32_t maxRows = 99;    // compiling needs one free row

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
            if (tableState_ == TableState::stale) [[unlikely]] {
                // Out of line with the store: no value waits across a call.
                holdAllInputsAndSet(Index, VarVal);
                return;
            }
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
            return evaluate(evalErrorNumber);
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
    std::string_view variableName(std::int32_t v) const {
        const Variable& var = Vars[static_cast<std::size_t>(v)];
        return {(var.inExpression ? expression_ : varNames_).data() + var.at, var.size};
    }
    [[nodiscard]] bool Compile();
    [[nodiscard]] bool EvaluateTable(double& result);
    double rowValue(std::int32_t id, std::uint32_t r, double a, double b);
    // The walk over the table with the inputs of this evaluation.
    [[nodiscard]] bool walkTable(double& result);
    void CopyVariables();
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
    void restorePercentBases();
    std::uint64_t rndState_;

    // The evaluation plan (plan.cpp), derived from the table at the second
    // evaluation of one compiled table: the walk with every operand resolved
    // to a place in this object, the result of the step before kept in a
    // register, and the finite check only where a failure could stop
    // showing. Tables with a percent row or a random number always take the
    // walk. Each step's operation runs the next step itself, so every
    // operation has a jump of its own to predict.
    struct PlanStep;
    // The result of the steps from this one on, v being the step before's;
    // not finite when a step failed.
    using PlanRun = double (*)(PlanStep* step, clsExprParser& p, double v);
    struct PlanStep {
        PlanRun run;
        double value;    // the step's result, once it ran, where a later step reads it
        std::uint32_t a; // byte offsets in this object of the operands,
        std::uint32_t b; // unless the operation takes the step before's result
        std::int32_t id; // the row's code, for the operations of rowValue
        bool check;      // the result must be finite
    };
    // Copies of each operation, one per position modulo planSites, and one
    // for the last step (plan.cpp).
    static constexpr std::size_t planSites = 32;
    template <int op, int form, int site>
    static double planStep(PlanStep* step, clsExprParser& p, double v);
    static double planDone(PlanStep* step, clsExprParser& p, double v);
    static PlanRun planRun(int op, int form, std::size_t position, bool last);
    enum class PlanState : std::uint8_t { fresh, walkedOnce, ready, walkOnly };
    struct PlanLinks;
    void buildPlan();
    void linkPlan(PlanLinks& links) const;
    int placeOperands(PlanStep& step, std::uint32_t r, std::int32_t k, const PlanLinks& links,
                      std::size_t& constant);
    // Eval and Eval1 after their checks, with the inputs in place.
    [[nodiscard]] double evaluate(std::int32_t errorNumber) {
        if (planState_ == PlanState::ready) {
            const double v = plan_[0].run(plan_.data(), *this, 0.0);
            if (std::isfinite(v)) [[likely]] {
                holdInputs();
                return v;
            }
        }
        return evaluateByWalk(errorNumber);
    }
    double evaluateByWalk(std::int32_t errorNumber);
    // Cells 1..tableSize: the variable values; then the plan's constants.
    static constexpr std::size_t inputCells = tableSize + 1;
    std::array<double, inputCells + 2 * maxRows> cells_{};
    // A step per row and the end.
    std::array<PlanStep, maxRows + 1> plan_{};
    PlanState planState_ = PlanState::fresh;
    bool walkForced_ = false;
    // What the table shows: the last evaluation (current); or the plan ran
    // without writing it, with its inputs kept in heldInputs_ (held), or,
    // with more than two variables, still in cells_ until one changes
    // (stale). table() walks it first; so does a failing evaluation, so that
    // the rows a failed walk does not reach hold what the evaluation before
    // left.
    enum class TableState : std::uint8_t { current, stale, held };
    TableState tableState_ = TableState::current;
    std::array<double, inputCells> heldInputs_{};
    // After every evaluation of the plan. One or two variables are kept at
    // once, so that setting them finds nothing to do; more are kept when the
    // first of them changes.
    void holdInputs() {
        if (varTop_ <= 2) [[likely]] {
            // Two 8-byte copies: one 16-byte load of values just stored one
            // by one (by the setVarValue calls before this evaluation)
            // would wait for both stores to finish. The fence keeps the
            // compiler from merging them and costs no instruction.
            heldInputs_[1] = cells_[1];
            std::atomic_signal_fence(std::memory_order_seq_cst);
            heldInputs_[2] = cells_[2];
            tableState_ = TableState::held;
        } else {
            tableState_ = TableState::stale;
        }
    }
    void holdAllInputs();
    void holdAllInputsAndSet(std::int32_t index, double value);
    void swapHeldInputs();
    void catchUpTable();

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
