// What writing one result costs the command line: AppendRoundResult, the
// value rounded to 10 places and written as text, over 1,024 seeded values
// of each kind taken in turn. Quotients of short decimals have 17
// significant digits, as most results of a division do; sums of short
// decimals round to few digits; wide values spread over every decade from
// 1E-300 to 1E+300, beyond the plain notation's band.
#include "calc/evaluate_text.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

namespace {

constexpr std::size_t kCount = 1024;
using Values = std::array<double, kCount>;

double shortDecimal(std::mt19937_64& random) {
    return static_cast<double>(random() % 1'000'000) / 1000; // 0 to 999.999
}

Values quotients() {
    std::mt19937_64 random(20261224);
    Values v{};
    for (double& x : v) {
        x = shortDecimal(random) / (1 + shortDecimal(random));
    }
    return v;
}

Values sums() {
    std::mt19937_64 random(20261225);
    Values v{};
    for (double& x : v) {
        x = shortDecimal(random) + shortDecimal(random) - shortDecimal(random);
    }
    return v;
}

Values wide() {
    std::mt19937_64 random(20261226);
    std::uniform_real_distribution<double> exponent(-300, 300);
    Values v{};
    for (double& x : v) {
        x = std::pow(10.0, exponent(random));
    }
    return v;
}

void roundValues(benchmark::State& state, const Values& values) {
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        out.clear();
        calc::AppendRoundResult(values[i], 10, out);
        benchmark::DoNotOptimize(out.data());
        i = (i + 1) % kCount;
    }
}

void roundQuotients(benchmark::State& state) {
    static const Values v = quotients();
    roundValues(state, v);
}
void roundSums(benchmark::State& state) {
    static const Values v = sums();
    roundValues(state, v);
}
void roundWide(benchmark::State& state) {
    static const Values v = wide();
    roundValues(state, v);
}

} // namespace

BENCHMARK(roundQuotients)->Name("round/quotients");
BENCHMARK(roundSums)->Name("round/sums");
BENCHMARK(roundWide)->Name("round/wide");

BENCHMARK_MAIN();
