// The evaluation plan: the table's walk resolved once into steps, so that
// repeated evaluation neither writes the table nor reads a result back from
// memory along a chain. Every value is computed by the same operation as in
// the walk; on any failure the walk runs again and reports.
#include "parser/clsExprParser.h"
#include "parser/codes.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace parser {

namespace {

// A step's operation; its operands' places are the step's form: 0 the first
// operand is the step before's result (kept in a register), 1 the second,
// 2 neither (both are places in the object).
enum PlanOp : int {
    opAdd,
    opSubtract,
    opMultiply,
    opDivide,
    opAny,    // the rest through rowValue
    opSquare, // "^" with the constant 2: one correctly rounded product, as the walk
    opSqr,    // the commonest functions without the dispatch of rowValue
    opLn,
    opExp,
    opSin,
    opCos,
    opCount,
};

// The index of an operation in the table of planRun: site, code, form.
constexpr std::size_t planForms = 3;
constexpr int runOp(std::size_t k) {
    return static_cast<int>(k / planForms % opCount);
}
constexpr int runForm(std::size_t k) {
    const auto f = static_cast<int>(k % planForms);
    return runOp(k) > opAny && f == 1 ? 2 : f; // a one-operand operation has no form 1
}

PlanOp planOp(std::int32_t id) {
    switch (id) {
    case code::add:
        return opAdd;
    case code::subtract:
        return opSubtract;
    case code::multiply:
        return opMultiply;
    case code::divide:
        return opDivide;
    default:
        return opAny;
    }
}

// Whether a value that is not finite, taken in this slot of a row with this
// code, always gives a result that is not finite either: then the check can
// wait for the consumer. x / inf is 0, and most functions can turn an
// infinity into a finite value.
bool passesOnFailure(std::int32_t id, std::int32_t slot) {
    switch (id) {
    case code::add:
    case code::subtract:
    case code::multiply:
        return true;
    case code::divide:
        return slot == 1;
    case code::abs:
    case code::sqr:
    case code::ln:
    case code::log:
    case code::sin: // the argument times a finite, non-zero angle factor
    case code::cos:
    case code::tan:
        return true;
    default:
        return false;
    }
}

// A one-argument function with an operation of its own: the same library
// call as the walk's.
PlanOp functionOp(std::int32_t id) {
    switch (id) {
    case code::sqr:
        return opSqr;
    case code::ln:
        return opLn;
    case code::exp:
        return opExp;
    case code::sin:
        return opSin;
    case code::cos:
        return opCos;
    default:
        return opAny;
    }
}

} // namespace

// For each row its step in evaluation order, and for each slot the row
// whose result it receives (0 = none).
struct clsExprParser::PlanLinks {
    std::array<std::int32_t, tableSize + 1> stepOf;                  // written before read
    std::array<std::array<std::int32_t, 2>, tableSize + 1> feeder{}; // row feeding a slot
    std::array<bool, tableSize + 1> overwritten{}; // a later row feeds the same slot
};

void clsExprParser::linkPlan(PlanLinks& links) const {
    for (std::int32_t k = 0; k < ETTop; ++k) {
        links.stepOf[steps_[static_cast<std::size_t>(k)].row] = k;
    }
    // A row feeds a row that runs after it (the linking takes a neighbour
    // not yet run). Two rows can feed one slot ("a" before "cos(" makes
    // "acos"): the one that runs later overwrites the other, so it is the
    // slot's feeder, and the other's result reaches no row.
    for (std::int32_t k = 0; k < ETTop; ++k) {
        const std::uint32_t r = steps_[static_cast<std::size_t>(k)].row;
        const EtRow& row = ET[r];
        if (row.ArgOf > 0) {
            std::int32_t& feeder = links.feeder[static_cast<std::size_t>(row.ArgOf)]
                                               [static_cast<std::size_t>(row.ArgIdx - 1)];
            if (feeder != 0) {
                links.overwritten[static_cast<std::size_t>(feeder)] = true;
            }
            feeder = static_cast<std::int32_t>(r);
        }
    }
}

void clsExprParser::buildPlan() {
    for (std::int32_t r = 1; r <= ETTop; ++r) {
        const std::int32_t id = ET[static_cast<std::size_t>(r)].Id;
        // A percentage reads a slot that may hold a result of an earlier
        // run; a rerun after a failure would draw other random numbers.
        if (id == code::percent || id == code::rnd) {
            planState_ = PlanState::walkOnly;
            return;
        }
    }
    PlanLinks links;
    linkPlan(links);
    std::size_t constant = inputCells;
    const auto n = static_cast<std::size_t>(ETTop);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t r = steps_[k].row;
        const EtRow& row = ET[r];
        const int form = placeOperands(plan_[k], r, static_cast<std::int32_t>(k), links, constant);
        PlanOp op = planOp(row.Id);
        if (row.Id == code::power && form != 1 && links.feeder[r][1] == 0 && row.Arg[1].Idx == 0 &&
            row.Arg[1].Value == 2) {
            op = opSquare;
        }
        if (row.ArgTop == 1 && form != 1 && functionOp(row.Id) != opAny) {
            op = functionOp(row.Id);
        }
        // The end checks the last result. A result that no row reads
        // (another row overwrites it in the slot) is checked at once: the
        // walk fails on it.
        plan_[k].check = links.overwritten[r] ||
                         (row.ArgOf > 0 &&
                          !passesOnFailure(ET[static_cast<std::size_t>(row.ArgOf)].Id, row.ArgIdx));
        plan_[k].run = planRun(op, form, k, k + 1 == n);
    }
    plan_[n].run = planDone; // a plan of no step
    planState_ = PlanState::ready;
}

// The places of a step's operands; the form says which one, if any, is the
// result of the step before: 0 the first, 1 the second, 2 neither.
int clsExprParser::placeOperands(PlanStep& step, std::uint32_t r, std::int32_t k,
                                 const PlanLinks& links, std::size_t& constant) {
    const auto offsetOf = [this](const double& place) {
        return static_cast<std::uint32_t>(reinterpret_cast<const char*>(&place) -
                                          reinterpret_cast<const char*>(this));
    };
    const EtRow& row = ET[r];
    step.id = row.Id;
    step.value = 0;
    int form = 2;
    std::uint32_t* const place[2] = {&step.a, &step.b};
    for (std::size_t s = 0; s < 2; ++s) {
        const std::int32_t from = links.feeder[r][s];
        *place[s] = 0;
        if (from > 0) {
            const std::int32_t j = links.stepOf[static_cast<std::size_t>(from)];
            if (j == k - 1) {
                form = static_cast<int>(s);
            } else {
                *place[s] = offsetOf(plan_[static_cast<std::size_t>(j)].value);
            }
        } else if (row.Arg[s].Idx > 0) {
            *place[s] = offsetOf(cells_[static_cast<std::size_t>(row.Arg[s].Idx)]);
        } else {
            cells_[constant] = row.Arg[s].Value;
            *place[s] = offsetOf(cells_[constant++]);
        }
    }
    return form;
}

// A step's operation on its operands, then the steps after it: each step
// ends in a jump of its own to the next. The site, the step's position
// modulo planSites, gives each position of a plan its own copy of the
// operation, so that the jump at its end always goes to the same place
// when one plan runs again and again and predicts without history (one
// jump shared by many steps mispredicts on long plans). The call is the
// last thing the operation does, so optimised builds make it a jump and the
// steps run without a frame each. The last step (site planSites) returns its
// result: nothing reads it from the step, the caller checks it, and its
// return is predicted from the call.
template <int op, int form, int site>
double clsExprParser::planStep(PlanStep* step, clsExprParser& p, double v) {
    const char* const base = reinterpret_cast<const char*>(&p);
    const auto at = [base](std::uint32_t offset) {
        return *reinterpret_cast<const double*>(base + offset);
    };
    const double a = form == 0 ? v : at(step->a);
    if constexpr (op <= opAny) {
        const double b = form == 1 ? v : at(step->b);
        if constexpr (op == opAdd) {
            v = a + b;
        } else if constexpr (op == opSubtract) {
            v = a - b;
        } else if constexpr (op == opMultiply) {
            v = a * b;
        } else if constexpr (op == opDivide) {
            v = a / b;
        } else {
            v = p.rowValue(step->id, 0, a, b);
        }
    } else if constexpr (op == opSquare) {
        v = a * a;
    } else if constexpr (op == opSqr) {
        v = std::sqrt(a);
    } else if constexpr (op == opLn) {
        v = std::log(a);
    } else if constexpr (op == opExp) {
        v = std::exp(a);
    } else if constexpr (op == opSin) {
        v = std::sin(a * p.AngleFactor);
    } else {
        static_assert(op == opCos);
        v = std::cos(a * p.AngleFactor);
    }
    if constexpr (site == planSites) {
        return v;
    }
    step->value = v;
    if (step->check) [[unlikely]] {
        if (!std::isfinite(v)) {
            return v;
        }
    }
    return step[1].run(step + 1, p, v);
}

double clsExprParser::planDone(PlanStep*, clsExprParser&, double v) {
    return v;
}

// The operation for every code, form and site, and for the last step.
clsExprParser::PlanRun clsExprParser::planRun(int op, int form, std::size_t position, bool last) {
    static constexpr auto runs = []<std::size_t... i>(std::index_sequence<i...>) {
        return std::array<PlanRun, sizeof...(i)>{
            &planStep<runOp(i), runForm(i), static_cast<int>(i / (planForms * opCount))>...};
    }
    (std::make_index_sequence<(planSites + 1) * opCount * planForms>{});
    const std::size_t site = last ? planSites : position % planSites;
    return runs[(site * opCount + static_cast<std::size_t>(op)) * planForms +
                static_cast<std::size_t>(form)];
}

} // namespace parser
