// clsExprParser against muparser and fparser (without its optimiser): the
// time to compile each expression, to evaluate it at 1,024 seeded points
// taken in turn, and to compile and evaluate it once (what one "=" costs).
// A summary of medians and ratios follows the run. First the three must
// agree on every point: --check stops there, without timing.
#include "parser/clsExprParser.h"

#include <benchmark/benchmark.h>
#include <fparser.hh>
#include <muParser.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The same expression in each grammar. Ours: "^" to the left, a sign binds
// tighter than "^"; the workload avoids both, so the texts match closely.
struct Workload {
    const char* name;
    std::string ours;
    std::string mu;
    std::string fp;
};

std::string productSum() {
    std::string s;
    for (int k = 1; k <= 10; ++k) {
        if (k > 1) {
            s += "+";
        }
        s += "(x+" + std::to_string(k) + ")*(y-" + std::to_string(k) + ")";
    }
    return s;
}

// x+1+x+2+...+x+20: a running total as the tape builds it.
std::string chainedSum() {
    std::string s;
    for (int k = 1; k <= 20; ++k) {
        s += (k > 1 ? "+x+" : "x+") + std::to_string(k);
    }
    return s;
}

const std::vector<Workload>& workloads() {
    static const std::vector<Workload> w = {
        {"E1", "2*(3+4)-5", "2*(3+4)-5", "2*(3+4)-5"},
        {"E2", "x*(y+x)", "x*(y+x)", "x*(y+x)"},
        {"E3", "sin(x)^2+cos(x)^2", "sin(x)^2+cos(x)^2", "sin(x)^2+cos(x)^2"},
        {"E4", "(x+1)*(x-1)/(x*x+1)+y^2-3*x*y", "(x+1)*(x-1)/(x*x+1)+y^2-3*x*y",
         "(x+1)*(x-1)/(x*x+1)+y^2-3*x*y"},
        {"E5", productSum(), productSum(), productSum()},
        {"E6", "sqr(x)+ln(y+1)+exp(-x)", "sqrt(x)+ln(y+1)+exp(-x)", "sqrt(x)+log(y+1)+exp(-x)"},
        {"E7", chainedSum(), chainedSum(), chainedSum()},
    };
    return w;
}

// x and y of each point side by side: every engine is handed a pointer to
// one point and reads the two values from memory written long before, so
// no engine waits on a store the loop has just made.
struct Point {
    double xy[2];
};
constexpr std::size_t pointCount = 1024;

const std::array<Point, pointCount>& points() {
    static const std::array<Point, pointCount> p = [] {
        std::array<Point, pointCount> a{};
        std::mt19937_64 rng(20261224);
        std::uniform_real_distribution<double> d(0.5, 2.5);
        for (Point& q : a) {
            q.xy[0] = d(rng);
            q.xy[1] = d(rng);
        }
        return a;
    }();
    return p;
}

// Our variables are numbered in order of appearance: y is 1 where it comes
// first. 0 (the unused slot) for a variable the expression lacks.
struct VarIndex {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

VarIndex varIndex(const parser::clsExprParser& p) {
    VarIndex v;
    for (std::int32_t i = 1; i <= p.VarTop(); ++i) {
        (p.VarName(i) == "x" ? v.x : v.y) = i;
    }
    return v;
}

struct Ours {
    parser::clsExprParser p;
    VarIndex ix;
    explicit Ours(const std::string& e) {
        if (!p.StoreExpression(e)) {
            std::fprintf(stderr, "compile failed: %s: %s\n", e.c_str(),
                         p.ErrorDescription().c_str());
            std::exit(1);
        }
        ix = varIndex(p);
    }
    double eval(const double* xy) {
        p.setVarValue(ix.x, xy[0]);
        p.setVarValue(ix.y, xy[1]);
        return p.Eval();
    }
};

struct Mu {
    mu::Parser p;
    double x = 0;
    double y = 0;
    explicit Mu(const std::string& e) {
        p.DefineVar("x", &x);
        p.DefineVar("y", &y);
        p.SetExpr(e);
    }
    double eval(const double* xy) {
        x = xy[0];
        y = xy[1];
        return p.Eval();
    }
};

struct Fp {
    FunctionParser p;
    explicit Fp(const std::string& e) {
        if (p.Parse(e, "x,y") >= 0) {
            std::fprintf(stderr, "fparser: %s: %s\n", e.c_str(), p.ErrorMsg());
            std::exit(1);
        }
    }
    double eval(const double* xy) { return p.Eval(xy); }
};

void checkAgreement() {
    for (const Workload& w : workloads()) {
        Ours ours(w.ours);
        Mu mu(w.mu);
        Fp fp(w.fp);
        for (const Point& pt : points()) {
            const double a = ours.eval(pt.xy);
            const double b = mu.eval(pt.xy);
            const double c = fp.eval(pt.xy);
            const double scale = std::max({1.0, std::fabs(a), std::fabs(b), std::fabs(c)});
            if (std::fabs(a - b) > 1e-12 * scale || std::fabs(a - c) > 1e-12 * scale ||
                ours.p.lastError().number != 0) {
                std::fprintf(stderr,
                             "%s disagrees at x=%g y=%g: ours %.17g muparser %.17g fparser %.17g\n",
                             w.name, pt.xy[0], pt.xy[1], a, b, c);
                std::exit(1);
            }
        }
    }
}

void compileOurs(benchmark::State& state, const Workload* w) {
    parser::clsExprParser p;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.StoreExpression(w->ours));
    }
}

void compileMu(benchmark::State& state, const Workload* w) {
    double x = 1;
    double y = 1;
    for (auto _ : state) {
        // muparser parses on the first Eval after SetExpr.
        mu::Parser p;
        p.DefineVar("x", &x);
        p.DefineVar("y", &y);
        p.SetExpr(w->mu);
        benchmark::DoNotOptimize(p.Eval());
    }
}

void compileFp(benchmark::State& state, const Workload* w) {
    FunctionParser p;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.Parse(w->fp, "x,y"));
    }
}

// One "=": compile the text, then one evaluation at the next point. The
// text numbers its variables the same way each time it is compiled, so the
// lookup is made once, outside the timing.
void onceOurs(benchmark::State& state, const Workload* w) {
    const VarIndex ix = varIndex(Ours(w->ours).p);
    parser::clsExprParser p;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.StoreExpression(w->ours));
        const double* xy = points()[i++ % pointCount].xy;
        p.setVarValue(ix.x, xy[0]);
        p.setVarValue(ix.y, xy[1]);
        benchmark::DoNotOptimize(p.Eval());
    }
}

void onceMu(benchmark::State& state, const Workload* w) {
    double x = 1;
    double y = 1;
    std::size_t i = 0;
    for (auto _ : state) {
        mu::Parser p;
        p.DefineVar("x", &x);
        p.DefineVar("y", &y);
        p.SetExpr(w->mu);
        const double* xy = points()[i++ % pointCount].xy;
        x = xy[0];
        y = xy[1];
        benchmark::DoNotOptimize(p.Eval());
    }
}

void onceFp(benchmark::State& state, const Workload* w) {
    FunctionParser p;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.Parse(w->fp, "x,y"));
        benchmark::DoNotOptimize(p.Eval(points()[i++ % pointCount].xy));
    }
}

// The loop hands each engine a pointer into the point table; the engine's
// adapter reads both values from there.
template <class Engine> void evalEngine(benchmark::State& state, const std::string* text) {
    Engine e(*text);
    const Point* const pts = points().data();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.eval(pts[i].xy));
        i = (i + 1) % pointCount;
    }
}

// Medians per benchmark name, from the aggregate rows.
class Collector : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> median;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.aggregate_name == "median") {
                median[r.run_name.function_name] = r.GetAdjustedRealTime();
            } else if (r.run_type == Run::RT_Iteration &&
                       median.find(r.run_name.function_name) == median.end()) {
                median[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void summary(const Collector& c) {
    const auto at = [&](const std::string& key) {
        const auto it = c.median.find(key);
        return it == c.median.end() ? NAN : it->second;
    };
    std::printf("\nMedians in ns. Ratios: compile and compile+eval ours / fparser; eval ours /"
                " faster peer (E7: / fparser, muparser folds the chain)\n");
    std::printf("%-4s %9s %9s %9s %6s | %8s %8s %8s %6s | %9s %9s %9s %6s\n", "expr", "compile",
                "muparser", "fparser", "ratio", "eval", "muparser", "fparser", "ratio", "once",
                "muparser", "fparser", "ratio");
    for (const Workload& w : workloads()) {
        const std::string n = w.name;
        const auto row = [&](const char* kind, const char* engine) {
            return at(std::string(kind) + "/" + n + "/" + engine);
        };
        const double eo = row("eval", "ours");
        const double em = row("eval", "muparser");
        const double ef = row("eval", "fparser");
        const double peer = n == "E7" ? ef : std::min(em, ef);
        std::printf("%-4s %9.1f %9.1f %9.1f %6.2f | %8.2f %8.2f %8.2f %6.2f | %9.1f %9.1f %9.1f "
                    "%6.2f\n",
                    w.name, row("compile", "ours"), row("compile", "muparser"),
                    row("compile", "fparser"), row("compile", "ours") / row("compile", "fparser"),
                    eo, em, ef, eo / peer, row("once", "ours"), row("once", "muparser"),
                    row("once", "fparser"), row("once", "ours") / row("once", "fparser"));
    }
}

} // namespace

int main(int argc, char** argv) {
    checkAgreement();
    // --check: the agreement alone, without timing.
    if (argc == 2 && std::string_view(argv[1]) == "--check") {
        std::printf("the three engines agree on %zu points of each of %zu expressions\n",
                    pointCount, workloads().size());
        return 0;
    }
    for (const Workload& w : workloads()) {
        const std::string n = w.name;
        benchmark::RegisterBenchmark(("compile/" + n + "/ours").c_str(), compileOurs, &w);
        benchmark::RegisterBenchmark(("compile/" + n + "/muparser").c_str(), compileMu, &w);
        benchmark::RegisterBenchmark(("compile/" + n + "/fparser").c_str(), compileFp, &w);
        benchmark::RegisterBenchmark(("eval/" + n + "/ours").c_str(), evalEngine<Ours>, &w.ours);
        benchmark::RegisterBenchmark(("eval/" + n + "/muparser").c_str(), evalEngine<Mu>, &w.mu);
        benchmark::RegisterBenchmark(("eval/" + n + "/fparser").c_str(), evalEngine<Fp>, &w.fp);
        benchmark::RegisterBenchmark(("once/" + n + "/ours").c_str(), onceOurs, &w);
        benchmark::RegisterBenchmark(("once/" + n + "/muparser").c_str(), onceMu, &w);
        benchmark::RegisterBenchmark(("once/" + n + "/fparser").c_str(), onceFp, &w);
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    summary(collector);
    benchmark::Shutdown();
    return 0;
}
