// What finding a function's name costs a compile: expressions of one
// function whose name stands early (sin), late (acoth) and last (nxor,
// looked up at its "(" and again at its ";") in the list of names, beside
// one without a name.
#include "parser/clsExprParser.h"

#include <benchmark/benchmark.h>

namespace {

void compileText(benchmark::State& state, const char* text) {
    parser::clsExprParser p;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.StoreExpression(text));
    }
}

} // namespace

BENCHMARK_CAPTURE(compileText, sin, "sin(x)")->Name("names/sin");
BENCHMARK_CAPTURE(compileText, acoth, "acoth(x)")->Name("names/acoth");
BENCHMARK_CAPTURE(compileText, nxor, "nxor(x;y)")->Name("names/nxor");
BENCHMARK_CAPTURE(compileText, none, "x+y")->Name("names/none");

BENCHMARK_MAIN();
