// clsExprParser against muparser and fparser (without its optimiser): the
// time to compile each expression and to evaluate it with x and y changing
// on every evaluation. A summary of medians and ratios follows the run.
#include "parser/clsExprParser.h"

#include <benchmark/benchmark.h>
#include <fparser.hh>
#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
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

const std::vector<Workload>& workloads() {
    static const std::vector<Workload> w = {
        {"E1", "2*(3+4)-5", "2*(3+4)-5", "2*(3+4)-5"},
        {"E2", "x*(y+x)", "x*(y+x)", "x*(y+x)"},
        {"E3", "sin(x)^2+cos(x)^2", "sin(x)^2+cos(x)^2", "sin(x)^2+cos(x)^2"},
        {"E4", "(x+1)*(x-1)/(x*x+1)+y^2-3*x*y", "(x+1)*(x-1)/(x*x+1)+y^2-3*x*y",
         "(x+1)*(x-1)/(x*x+1)+y^2-3*x*y"},
        {"E5", productSum(), productSum(), productSum()},
        {"E6", "sqr(x)+ln(y+1)+exp(-x)", "sqrt(x)+ln(y+1)+exp(-x)", "sqrt(x)+log(y+1)+exp(-x)"},
    };
    return w;
}

// x and y move on every evaluation and stay where every expression is defined.
struct Inputs {
    double x = 0.5;
    double y = 0.25;
    void next() {
        x += 1e-7;
        y += 3e-7;
        if (x > 1.5) {
            x = 0.5;
        }
        if (y > 1.25) {
            y = 0.25;
        }
    }
};

struct Ours {
    parser::clsExprParser p;
    std::int32_t ix = 0;
    std::int32_t iy = 0;
    explicit Ours(const std::string& e) {
        if (!p.StoreExpression(e)) {
            std::fprintf(stderr, "compile failed: %s: %s\n", e.c_str(),
                         p.ErrorDescription().c_str());
            std::exit(1);
        }
        for (std::int32_t i = 1; i <= p.VarTop(); ++i) {
            (p.VarName(i) == "x" ? ix : iy) = i;
        }
    }
    double eval(double x, double y) {
        p.setVarValue(ix, x);
        p.setVarValue(iy, y);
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
    double eval(double vx, double vy) {
        x = vx;
        y = vy;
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
    double eval(double x, double y) {
        const double v[2] = {x, y};
        return p.Eval(v);
    }
};

void checkAgreement() {
    for (const Workload& w : workloads()) {
        Ours ours(w.ours);
        Mu mu(w.mu);
        Fp fp(w.fp);
        Inputs in;
        for (int i = 0; i < 1000; ++i, in.next()) {
            const double a = ours.eval(in.x, in.y);
            const double b = mu.eval(in.x, in.y);
            const double c = fp.eval(in.x, in.y);
            const double scale = std::max({1.0, std::fabs(a), std::fabs(b), std::fabs(c)});
            if (std::fabs(a - b) > 1e-12 * scale || std::fabs(a - c) > 1e-12 * scale ||
                ours.p.lastError().number != 0) {
                std::fprintf(stderr,
                             "%s disagrees at x=%g y=%g: ours %.17g muparser %.17g fparser %.17g\n",
                             w.name, in.x, in.y, a, b, c);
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

template <class Engine> void evalEngine(benchmark::State& state, const std::string* text) {
    Engine e(*text);
    Inputs in;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.eval(in.x, in.y));
        in.next();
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
    std::printf("\nMedians in ns; ratio = ours / faster peer (compile: ours / fparser)\n");
    std::printf("%-4s %10s %10s %10s %7s | %8s %8s %8s %7s\n", "expr", "compile", "muparser",
                "fparser", "ratio", "eval", "muparser", "fparser", "ratio");
    for (const Workload& w : workloads()) {
        const std::string n = w.name;
        const double co = at("compile/" + n + "/ours");
        const double cm = at("compile/" + n + "/muparser");
        const double cf = at("compile/" + n + "/fparser");
        const double eo = at("eval/" + n + "/ours");
        const double em = at("eval/" + n + "/muparser");
        const double ef = at("eval/" + n + "/fparser");
        std::printf("%-4s %10.1f %10.1f %10.1f %7.2f | %8.2f %8.2f %8.2f %7.2f\n", w.name, co, cm,
                    cf, co / cf, eo, em, ef, eo / std::min(em, ef));
    }
}

} // namespace

int main(int argc, char** argv) {
    checkAgreement();
    for (const Workload& w : workloads()) {
        const std::string n = w.name;
        benchmark::RegisterBenchmark(("compile/" + n + "/ours").c_str(), compileOurs, &w);
        benchmark::RegisterBenchmark(("compile/" + n + "/muparser").c_str(), compileMu, &w);
        benchmark::RegisterBenchmark(("compile/" + n + "/fparser").c_str(), compileFp, &w);
        benchmark::RegisterBenchmark(("eval/" + n + "/ours").c_str(), evalEngine<Ours>, &w.ours);
        benchmark::RegisterBenchmark(("eval/" + n + "/muparser").c_str(), evalEngine<Mu>, &w.mu);
        benchmark::RegisterBenchmark(("eval/" + n + "/fparser").c_str(), evalEngine<Fp>, &w.fp);
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    summary(collector);
    benchmark::Shutdown();
    return 0;
}
