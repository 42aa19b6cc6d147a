// The evaluation plan: the table's walk resolved once into steps, so that
// repeated evaluation neither writes the table nor reads a result back from
// memory along a chain. Every value is computed by the same operation as in
// the walk; on any failure the walk runs again and reports.
#include "parser/clsExprParser.h"
#include "parser/codes.h"

#include <cmath>
#include <cstddef>

namespace parser {

namespace {

// A step's operation with the places of its operands: R is the result of
// the step before (kept in a register), C a place in the object.
enum PlanOp : std::uint8_t {
    addRC,
    addCR,
    addCC,
    subtractRC,
    subtractCR,
    subtractCC,
    multiplyRC,
    multiplyCR,
    multiplyCC,
    divideRC,
    divideCR,
    divideCC,
    squareR, // "^" with the constant 2: one correctly rounded product, as the walk
    squareC,
    sqrR, // the commonest functions without the dispatch of rowValue
    sqrC,
    lnR,
    lnC,
    expR,
    expC,
    sinR,
    sinC,
    cosR,
    cosC,
    anyRC, // the rest through rowValue
    anyCR,
    anyCC,
    checkFinite, // the result of the step before must be finite
    done,
};

// The operation of a code with the place of the step before's result: first
// operand (RC), second (CR) or neither (CC).
std::uint8_t planOp(std::int32_t id, int form) {
    switch (id) {
    case code::add:
        return static_cast<std::uint8_t>(addRC + form);
    case code::subtract:
        return static_cast<std::uint8_t>(subtractRC + form);
    case code::multiply:
        return static_cast<std::uint8_t>(multiplyRC + form);
    case code::divide:
        return static_cast<std::uint8_t>(divideRC + form);
    default:
        return static_cast<std::uint8_t>(anyRC + form);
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
std::uint8_t functionOp(std::int32_t id, int form) {
    const int place = form == 0 ? 0 : 1; // R or C
    switch (id) {
    case code::sqr:
        return static_cast<std::uint8_t>(sqrR + place);
    case code::ln:
        return static_cast<std::uint8_t>(lnR + place);
    case code::exp:
        return static_cast<std::uint8_t>(expR + place);
    case code::sin:
        return static_cast<std::uint8_t>(sinR + place);
    case code::cos:
        return static_cast<std::uint8_t>(cosR + place);
    default:
        return 0;
    }
}

} // namespace

// For each row its step in evaluation order, and for each slot the row
// whose result it receives (0 = none).
struct clsExprParser::PlanLinks {
    std::array<std::int32_t, tableSize + 1> stepOf;                  // written before read
    std::array<std::array<std::int32_t, 2>, tableSize + 1> feeder{}; // row feeding a slot
};

void clsExprParser::linkPlan(PlanLinks& links) const {
    for (std::int32_t k = 0; k < ETTop; ++k) {
        links.stepOf[steps_[static_cast<std::size_t>(k)].row] = k;
    }
    // Two rows can feed one slot ("a" before "cos(" makes "acos"): the one
    // that runs later overwrites the other, so it is the slot's feeder.
    for (std::int32_t k = 0; k < ETTop; ++k) {
        const std::uint32_t r = steps_[static_cast<std::size_t>(k)].row;
        const EtRow& row = ET[r];
        if (row.ArgOf > 0) {
            links.feeder[static_cast<std::size_t>(row.ArgOf)]
                        [static_cast<std::size_t>(row.ArgIdx - 1)] = static_cast<std::int32_t>(r);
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
    std::array<std::size_t, maxRows> planIndex; // written before read
    std::size_t constant = inputCells;
    std::size_t n = 0;
    planCalls_ = false;
    for (std::int32_t k = 0; k < ETTop; ++k) {
        const std::uint32_t r = steps_[static_cast<std::size_t>(k)].row;
        const EtRow& row = ET[r];
        PlanStep& step = plan_[n];
        planIndex[static_cast<std::size_t>(k)] = n++;
        const int form = placeOperands(step, r, k, links, planIndex, constant);
        step.op = planOp(row.Id, form);
        if (row.Id == code::power && form != 1 && links.feeder[r][1] == 0 && row.Arg[1].Idx == 0 &&
            row.Arg[1].Value == 2) {
            step.op = form == 0 ? squareR : squareC;
        }
        if (row.ArgTop == 1 && form != 1 && functionOp(row.Id, form) != 0) {
            step.op = functionOp(row.Id, form);
        }
        planCalls_ = planCalls_ || step.op >= sqrR;
        // The end checks the last result. A failure can wait for the
        // consumer only when it reaches it: a row that feeds the same slot
        // later overwrites it, and the walk still stops at this row.
        if (row.ArgOf > 0) {
            const auto consumer = static_cast<std::size_t>(row.ArgOf);
            const bool reaches = links.feeder[consumer][static_cast<std::size_t>(row.ArgIdx - 1)] ==
                                 static_cast<std::int32_t>(r);
            if (!reaches || !passesOnFailure(ET[consumer].Id, row.ArgIdx)) {
                plan_[n++].op = checkFinite;
            }
        }
    }
    plan_[n].op = done;
    planState_ = PlanState::ready;
}

// The places of a step's operands; the form says which one, if any, is the
// result of the step before: 0 the first, 1 the second, 2 neither.
int clsExprParser::placeOperands(PlanStep& step, std::uint32_t r, std::int32_t k,
                                 const PlanLinks& links,
                                 const std::array<std::size_t, maxRows>& planIndex,
                                 std::size_t& constant) {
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
                *place[s] = offsetOf(plan_[planIndex[static_cast<std::size_t>(j)]].value);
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

// Without rowValue the loop calls nothing and keeps its state in registers.
// The commonest operations are tested first, the rest by a switch that is
// compiled without a jump table (see CMakeLists.txt): conditional branches
// predict far better here than table jumps. One dispatch over every
// operation, read best whole.
template <bool anyOperation> double clsExprParser::runPlan() {
    const char* const base = reinterpret_cast<const char*>(this);
    const auto at = [base](std::uint32_t offset) {
        return *reinterpret_cast<const double*>(base + offset);
    };
    double v = 0;
    for (PlanStep* step = plan_.data();; ++step) {
        const std::uint8_t op = step->op;
        if (op == addRC) {
            v = v + at(step->b);
        } else if (op == addCC) {
            v = at(step->a) + at(step->b);
        } else if (op == multiplyCC) {
            v = at(step->a) * at(step->b);
        } else if (op == subtractCC) {
            v = at(step->a) - at(step->b);
        } else if (op == multiplyRC) {
            v = v * at(step->b);
        } else if (op == subtractRC) {
            v = v - at(step->b);
        } else if (op == done) {
            return v;
        } else {
            switch (op) {
            case addCR:
                v = at(step->a) + v;
                break;
            case subtractCR:
                v = at(step->a) - v;
                break;
            case multiplyCR:
                v = at(step->a) * v;
                break;
            case divideRC:
                v = v / at(step->b);
                break;
            case divideCR:
                v = at(step->a) / v;
                break;
            case divideCC:
                v = at(step->a) / at(step->b);
                break;
            case squareR:
                v = v * v;
                break;
            case squareC:
                v = at(step->a) * at(step->a);
                break;
            case checkFinite:
                if (!std::isfinite(v)) [[unlikely]] {
                    return v;
                }
                continue;
            default:
                // The steps that call a function, only in plans that have them.
                if constexpr (anyOperation) {
                    switch (op) {
                    case sqrR:
                        v = std::sqrt(v);
                        break;
                    case sqrC:
                        v = std::sqrt(at(step->a));
                        break;
                    case lnR:
                        v = std::log(v);
                        break;
                    case lnC:
                        v = std::log(at(step->a));
                        break;
                    case expR:
                        v = std::exp(v);
                        break;
                    case expC:
                        v = std::exp(at(step->a));
                        break;
                    case sinR:
                        v = std::sin(v * AngleFactor);
                        break;
                    case sinC:
                        v = std::sin(at(step->a) * AngleFactor);
                        break;
                    case cosR:
                        v = std::cos(v * AngleFactor);
                        break;
                    case cosC:
                        v = std::cos(at(step->a) * AngleFactor);
                        break;
                    default:
                        v = rowValue(step->id, 0, op == anyRC ? v : at(step->a),
                                     op == anyCR ? v : at(step->b));
                        break;
                    }
                    break;
                }
                __builtin_unreachable(); // no other operation in such a plan
            }
        }
        step->value = v;
    }
}

template double clsExprParser::runPlan<false>();
template double clsExprParser::runPlan<true>();

} // namespace parser
