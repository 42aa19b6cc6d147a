// The evaluation plan: the table's walk resolved once into steps, so that
// repeated evaluation neither writes the table nor reads a result back from
// memory along a chain.
#include "parser/plan.h"
#include "parser/clsExprParser.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace parser::detail {

namespace {

// Copies of each step's operation: one per position modulo sites, and one
// for the last step. Four sites predict as well as one per position on the
// machines measured (bench/results/plan_sites.md); one or two do not. Each
// copy's address is taken in runOf's table, and GCC folds none of them.
constexpr std::size_t sites = 4;
constexpr std::size_t lastSite = sites;
constexpr std::size_t opCount = static_cast<std::size_t>(Op::any) + 1;
// The forms of an operation: 0 the first operand is the step before's
// result, 1 the second, 2 neither. A one-operand operation has no form 1.
constexpr std::size_t forms = 3;

constexpr Op opAt(std::size_t k) {
    return static_cast<Op>(k / forms % opCount);
}
constexpr int formAt(std::size_t k) {
    const auto f = static_cast<int>(k % forms);
    return operandsOf(opAt(k)) == 1 && f == 1 ? 2 : f;
}

} // namespace

// For each row its step in evaluation order, and for each slot the row
// whose result it receives (0 = none).
struct Plan::Links {
    std::array<std::int32_t, tableSize + 1> stepOf; // written before read
    std::array<std::array<std::int32_t, 2>, tableSize + 1> feeder{};
    std::array<bool, tableSize + 1> overwritten{}; // a later row feeds the slot
};

bool Plan::possible(const clsExprParser& p) {
    for (std::int32_t r = 1; r <= p.ETTop; ++r) {
        const std::int32_t id = p.ET[static_cast<std::size_t>(r)].Id;
        if (id == code::percent || id == code::rnd) {
            return false;
        }
    }
    return true;
}

void Plan::link(const clsExprParser& p, Links& links) {
    for (std::int32_t k = 0; k < p.ETTop; ++k) {
        links.stepOf[p.steps_[static_cast<std::size_t>(k)].row] = k;
    }
    // A row feeds a row that runs after it (the linking takes a neighbour
    // not yet run). Two rows can feed one slot ("a" before "cos(" makes
    // "acos"): the one that runs later overwrites the other, so it is the
    // slot's feeder, and the other's result reaches no row.
    for (std::int32_t k = 0; k < p.ETTop; ++k) {
        const std::uint32_t r = p.steps_[static_cast<std::size_t>(k)].row;
        const EtRow& row = p.ET[r];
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

void Plan::build(clsExprParser& p) {
    Links links;
    link(p, links);
    std::size_t constant = 0;
    const auto n = static_cast<std::size_t>(p.ETTop);
    for (std::size_t k = 0; k < n; ++k) {
        Step& step = steps_[k];
        const std::uint32_t r = p.steps_[k].row;
        const EtRow& row = p.ET[r];
        const int form = placeOperands(p, step, r, static_cast<std::int32_t>(k), links, constant);
        Op op = opOf(row.Id);
        if (operandsOf(op) == 1 && (row.ArgTop != 1 || form == 1)) {
            op = Op::any;
        }
        // The end checks the last result. A result that no row reads
        // (another row overwrites it in the slot) is checked at once: the
        // walk fails on it.
        step.check = links.overwritten[r] ||
                     (row.ArgOf > 0 && !passesFailure(p.ET[static_cast<std::size_t>(row.ArgOf)].Id,
                                                      static_cast<std::size_t>(row.ArgIdx - 1)));
        step.run = runOf(op, form, k + 1 == n ? lastSite : k % sites);
    }
    steps_[n].run = done; // a plan of no step
    behind_ = false;
}

int Plan::placeOperands(clsExprParser& p, Step& step, std::uint32_t r, std::int32_t k,
                        const Links& links, std::size_t& constant) {
    const auto offsetOf = [&p](const double& place) {
        return static_cast<std::uint32_t>(reinterpret_cast<const char*>(&place) -
                                          reinterpret_cast<const char*>(&p));
    };
    const EtRow& row = p.ET[r];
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
                *place[s] = offsetOf(steps_[static_cast<std::size_t>(j)].value);
            }
        } else if (row.Arg[s].Idx > 0) {
            *place[s] = offsetOf(p.cells_[static_cast<std::size_t>(row.Arg[s].Idx)]);
        } else {
            constants_[constant] = row.Arg[s].Value;
            *place[s] = offsetOf(constants_[constant++]);
        }
    }
    return form;
}

// A step's operation on its operands, then the steps after it: each step
// ends in a jump of its own to the next. The site, the step's position
// modulo sites, gives neighbouring positions their own copy of the
// operation, so that the jump at its end predicts from a short history
// when one plan runs again and again (one jump shared by every step
// mispredicts on long plans). The call is the last thing the operation
// does, so optimised builds make it a jump and the steps run without a
// frame each. The last step returns its result: the caller checks it.
template <Op op, int form, int site> double Plan::step(Step* step, clsExprParser& p, double v) {
    const char* const base = reinterpret_cast<const char*>(&p);
    const auto at = [base](std::uint32_t offset) {
        return *reinterpret_cast<const double*>(base + offset);
    };
    const double a = form == 0 ? v : at(step->a);
    const double b = form == 1 ? v : at(step->b);
    if constexpr (op == Op::any) {
        v = p.rowValue(step->id, 0, a, b);
    } else {
        v = apply<op>(a, b, p.AngleFactor);
    }
    if constexpr (site == lastSite) {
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

double Plan::done(Step*, clsExprParser&, double v) {
    return v;
}

Plan::Run Plan::runOf(Op op, int form, std::size_t site) {
    static constexpr auto runs = []<std::size_t... i>(std::index_sequence<i...>) {
        return std::array<Run, sizeof...(i)>{
            &step<opAt(i), formAt(i), static_cast<int>(i / (forms * opCount))>...};
    }
    (std::make_index_sequence<(sites + 1) * opCount * forms>{});
    return runs[(site * opCount + static_cast<std::size_t>(op)) * forms +
                static_cast<std::size_t>(form)];
}

void Plan::catchUp(clsExprParser& p) {
    if (behind_) {
        double result = 0;
        (void)p.walkTable(held_.data(), result);
        behind_ = false;
    }
}

} // namespace parser::detail

namespace parser {

void clsExprParser::catchUpTable() {
    if (planState_ == PlanState::ready) {
        plan_.catchUp(*this);
    }
}

double clsExprParser::evaluate(std::int32_t errorNumber) {
    if (planState_ == PlanState::ready) [[likely]] {
        const double v = plan_.run(*this, cells_.data(), varTop_);
        if (std::isfinite(v)) [[likely]] {
            return v;
        }
        // The walk finds the failing row; the rows it does not reach show
        // the evaluation before.
        plan_.catchUp(*this);
    } else if (planState_ == PlanState::fresh) {
        planState_ = PlanState::walkedOnce; // one "=" needs no plan
    } else if (planState_ == PlanState::walkedOnce) {
        if (walkForced_ || !detail::Plan::possible(*this)) {
            planState_ = PlanState::walkOnly;
        } else {
            plan_.build(*this);
            planState_ = PlanState::ready;
            return evaluate(errorNumber);
        }
    }
    double result = 0;
    if (!walkTable(cells_.data(), result)) {
        reportFailure(errorNumber);
        return 0;
    }
    return result;
}

double clsExprParser::planFailed(std::int32_t errorNumber) {
    plan_.catchUp(*this);
    double result = 0;
    if (!walkTable(cells_.data(), result)) {
        reportFailure(errorNumber);
        return 0;
    }
    return result;
}

void clsExprParser::forceWalk(bool on) {
    walkForced_ = on;
    if (on && planState_ == PlanState::ready) {
        catchUpTable(); // the walks go on from what the plan's last run shows
        planState_ = PlanState::walkOnly;
    } else if (!on && planState_ == PlanState::walkOnly) {
        planState_ = PlanState::walkedOnce; // the next evaluation tries to make the plan
    }
}

} // namespace parser
