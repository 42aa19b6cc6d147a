// The evaluation plan, made at the second evaluation of one compiled table:
// the walk with every operand resolved to a place in the parser, the result
// of the step before kept in a register, and the finite check only where a
// failure could stop showing. It writes no row of the table: the inputs of
// its last success are held, and the table is walked with them when read.
// Every value comes from the same operation as in the walk; on a failure
// the walk runs again and reports.
#pragma once

#include "parser/operations.h"
#include "parser/table_size.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace parser {

class clsExprParser;

namespace detail {

class Plan {
  public:
    static constexpr std::size_t inputCells = tableSize + 1;

    // False when the table has a row that a rerun would not repeat alike:
    // a percentage reads a slot that may hold a result of an earlier run,
    // a random number would draw again.
    [[nodiscard]] static bool possible(const clsExprParser& p);
    // The steps of p's table; this plan is p's member.
    void build(clsExprParser& p);
    // The value; not finite when a step failed. A success holds its
    // inputs, p's variable values 1..top.
    double run(clsExprParser& p, const double* values, std::int32_t top) {
        const double v = steps_[0].run(steps_.data(), p, 0.0);
        if (std::isfinite(v)) [[likely]] {
            for (std::int32_t i = 1; i <= top; ++i) {
                held_[static_cast<std::size_t>(i)] = values[i];
                // Copies of 8 bytes: a wider load of values just stored one
                // by one (by setVarValue) would wait for those stores to
                // finish. The fence keeps the compiler from merging the
                // copies and costs no instruction.
                std::atomic_signal_fence(std::memory_order_seq_cst);
            }
            behind_ = true;
        }
        return v;
    }
    // The table as the last success left it, if the plan ran since.
    void catchUp(clsExprParser& p);

  private:
    struct Step;
    // The result of the steps from this one on, v being the step before's.
    using Run = double (*)(Step* step, clsExprParser& p, double v);
    // The operands are byte offsets in the parser, of a variable's cell, a
    // constant or an earlier step's value, never addresses: the plan is a
    // member of the parser, so a copied parser's plan reads the copy.
    struct Step {
        Run run;
        double value;    // the step's result, once it ran, where a later step reads it
        std::uint32_t a; // unless the form takes the step before's result
        std::uint32_t b;
        std::int32_t id; // the row's code, for Op::any
        bool check;      // the result must be finite
    };
    struct Links;
    static void link(const clsExprParser& p, Links& links);
    // The form: which operand is the step before's result (0 the first,
    // 1 the second, 2 neither).
    int placeOperands(clsExprParser& p, Step& step, std::uint32_t r, std::int32_t k,
                      const Links& links, std::size_t& constant);
    template <Op op, int form, int site> static double step(Step* step, clsExprParser& p, double v);
    static double done(Step* step, clsExprParser& p, double v);
    static Run runOf(Op op, int form, std::size_t site);

    // A step per row and the end.
    std::array<Step, maxRows + 1> steps_{};
    std::array<double, 2 * maxRows> constants_{};
    std::array<double, inputCells> held_{};
    bool behind_ = false; // the table lags: it shows an evaluation before held_
};

} // namespace detail
} // namespace parser
