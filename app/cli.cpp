// tabulon -e: reads the options, evaluates and rounds each expression as "="
// does (the byte forms of EvaluateText and RoundResult), and writes one line
// per expression.
#include "app/cli.h"

#include "calc/evaluate_text.h"
#include "parser/clsExprParser.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifndef TABULON_VERSION
#define TABULON_VERSION "unknown"
#endif

namespace app {
namespace {

constexpr std::string_view usageLines =
    "Usage: tabulon [--data-dir DIR]      start the calculator window\n"
    "       tabulon -e EXPR [OPTION]...   print the result of EXPR\n"
    "       tabulon -e - [OPTION]...      evaluate each line of standard input\n";

constexpr std::string_view optionLines =
    "\n"
    "Options:\n"
    "  -e EXPR           expression to evaluate, or \"-\" for one expression a line\n"
    "                    from standard input; may be given more than once\n"
    "  --exactness N     decimal places of the result, 1 to 12 (default 10)\n"
    "  --raw             print the value unrounded, up to 15 significant digits\n"
    "  --angle UNIT      angle unit of the trigonometric functions: rad (default),\n"
    "                    deg or grad\n"
    "  --var NAME=VALUE  give variable NAME a value, \".\" as decimal point;\n"
    "                    may be given more than once\n"
    "  --data-dir DIR    folder of the window's settings and autosave file\n"
    "  -h, --help        show this help and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "Each expression gives one line: its result, or \"error: \" and the reason.\n"
    "Exit status: 0 when every expression evaluated, 1 when any failed,\n"
    "2 for a usage error.\n";

struct Options {
    std::vector<std::string> expressions; // "-" stands for standard input
    int exactness = 10;
    bool raw = false;
    std::string angle; // empty keeps the parser's default
    std::vector<std::pair<std::string, double>> vars;
    bool help = false;
    bool version = false;
};

struct UsageError {
    std::string message;
};

std::optional<int> parseExactness(std::string_view s) {
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || n < 1 || n > 12) {
        return std::nullopt;
    }
    return n;
}

std::optional<std::string> parseAngle(std::string_view s) {
    std::string upper(s);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (upper == "DEG" || upper == "RAD" || upper == "GRAD") {
        return upper;
    }
    return std::nullopt;
}

// from_chars reads "." as the decimal point whatever the locale says.
std::optional<double> parseValue(std::string_view s) {
    if (s.starts_with('+')) {
        s.remove_prefix(1);
        if (s.starts_with('-')) {
            return std::nullopt;
        }
    }
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

void setVar(Options& o, std::string_view arg) {
    const auto eq = arg.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        throw UsageError{"--var wants NAME=VALUE, got '" + std::string(arg) + "'"};
    }
    const auto value = parseValue(arg.substr(eq + 1));
    if (!value) {
        throw UsageError{"--var " + std::string(arg.substr(0, eq)) +
                         ": not a number (use \".\" as decimal point): '" +
                         std::string(arg.substr(eq + 1)) + "'"};
    }
    std::string name(arg.substr(0, eq));
    for (auto& [n, v] : o.vars) {
        if (n == name) {
            v = *value;
            return;
        }
    }
    o.vars.emplace_back(std::move(name), *value);
}

// The options that take a value, in both the "--opt VALUE" and the
// "--opt=VALUE" form.
bool takesValue(std::string_view name) {
    return name == "-e" || name == "--exactness" || name == "--angle" || name == "--var" ||
           name == "--data-dir";
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (arg.starts_with("--")) {
            const auto eq = arg.find('=');
            if (eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
            }
        }
        if (takesValue(name)) {
            if (!value) {
                if (i + 1 >= argc) {
                    throw UsageError{"option " + std::string(name) + " needs a value"};
                }
                value = argv[++i];
            }
            if (name == "-e") {
                o.expressions.emplace_back(*value);
            } else if (name == "--exactness") {
                const auto n = parseExactness(*value);
                if (!n) {
                    throw UsageError{"--exactness wants a whole number from 1 to 12, got '" +
                                     std::string(*value) + "'"};
                }
                o.exactness = *n;
            } else if (name == "--angle") {
                const auto unit = parseAngle(*value);
                if (!unit) {
                    throw UsageError{"--angle wants deg, rad or grad, got '" + std::string(*value) +
                                     "'"};
                }
                o.angle = *unit;
            } else if (name == "--var") {
                setVar(o, *value);
            }
            // --data-dir belongs to the window; accepted here and unused.
        } else if (value) {
            throw UsageError{"option " + std::string(name) + " takes no value"};
        } else if (arg == "--raw") {
            o.raw = true;
        } else if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg.starts_with("-")) {
            throw UsageError{"unknown option '" + std::string(arg) + "'"};
        } else {
            throw UsageError{"unexpected argument '" + std::string(arg) +
                             "' (quote an expression that holds blanks)"};
        }
    }
    if (!o.help && !o.version && o.expressions.empty()) {
        throw UsageError{"nothing to evaluate: give -e EXPR or -e -"};
    }
    return o;
}

// Evaluates one expression at a time, keeping one parser and its buffers.
class LineEvaluator {
  public:
    explicit LineEvaluator(const Options& chosen) : options(chosen) {
        if (!options.angle.empty() || !options.vars.empty()) {
            hook = [this](parser::clsExprParser& p) { prepare(p); };
        }
    }
    LineEvaluator(const LineEvaluator&) = delete; // the hook holds this
    LineEvaluator& operator=(const LineEvaluator&) = delete;

    // Appends the result line (with its line feed) to out; false on failure.
    bool evaluate(std::string_view expr, std::string& out) {
        const calc::ValueEvaluation e = calc::EvaluateValue(parser, expr, hook);
        if (e.status != calc::Evaluation::Status::Ok) {
            out += "error: ";
            out += parser.ErrorDescription();
            out += '\n';
            return false;
        }
        if (options.raw) {
            calc::AppendNumberText(e.value, out);
        } else {
            calc::AppendRoundResult(e.value, options.exactness, out);
        }
        out += '\n';
        return true;
    }

  private:
    void prepare(parser::clsExprParser& p) const {
        if (!options.angle.empty()) {
            p.setAngleUnit(options.angle);
        }
        if (options.vars.empty()) {
            return;
        }
        const std::int32_t top = p.VarTop();
        for (std::int32_t i = 1; i <= top; ++i) {
            const std::string name = p.VarName(i);
            for (const auto& [n, v] : options.vars) {
                if (n == name) {
                    p.setVarValue(i, v);
                }
            }
        }
    }

    const Options& options;
    parser::clsExprParser parser;
    calc::BeforeEval hook;
};

// Streams standard input: each result is written before the next line is
// read, flushing only when no more input is already buffered. Results
// gather in one buffer until then, so the stream sees a few large writes.
bool evaluateLines(LineEvaluator& evaluator, std::istream& in, std::ostream& out,
                   std::string& result) {
    constexpr std::size_t batch = 16 * 1024;
    bool allOk = true;
    std::string line;
    result.clear();
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        allOk = evaluator.evaluate(line, result) && allOk;
        const bool waiting = in.rdbuf()->in_avail() <= 0;
        if (waiting || result.size() >= batch) {
            out.write(result.data(), static_cast<std::streamsize>(result.size()));
            result.clear();
        }
        if (waiting) {
            out.flush();
        }
    }
    out.write(result.data(), static_cast<std::streamsize>(result.size()));
    result.clear();
    return allOk;
}

// The caller's stream state, given back on return.
class TieGuard {
  public:
    explicit TieGuard(std::istream& stream) : in(stream), tied(stream.tie(nullptr)) {}
    ~TieGuard() { in.tie(tied); }
    TieGuard(const TieGuard&) = delete;
    TieGuard& operator=(const TieGuard&) = delete;

  private:
    std::istream& in;
    std::ostream* tied;
};

} // namespace

bool wantsCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--data-dir") {
            ++i; // its value is a folder, not an option
            continue;
        }
        const std::string_view name = arg.substr(0, arg.find('='));
        if (arg == "-e" || arg == "-h" || arg == "--help" || arg == "--version" || arg == "--raw" ||
            name == "--exactness" || name == "--angle" || name == "--var") {
            return true;
        }
    }
    return false;
}

int runCommandLine(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = parseOptions(argc, argv);
    } catch (const UsageError& e) {
        err << "tabulon: " << e.message << '\n' << usageLines << "Try 'tabulon --help'.\n";
        return 2;
    }
    if (options.help) {
        out << usageLines << optionLines << std::flush;
        return out ? 0 : 1;
    }
    if (options.version) {
        out << "tabulon " << TABULON_VERSION << '\n' << std::flush;
        return out ? 0 : 1;
    }

    // Unsynchronised standard streams read and write whole buffers instead
    // of one character at a time through C's stdio.
    if (&in == &std::cin) {
        std::ios_base::sync_with_stdio(false);
    }
    const TieGuard untie(in);

    LineEvaluator evaluator(options);
    std::string result;
    bool allOk = true;
    for (const std::string& expr : options.expressions) {
        if (expr == "-") {
            allOk = evaluateLines(evaluator, in, out, result) && allOk;
            if (in.bad()) {
                err << "tabulon: cannot read standard input\n";
                allOk = false;
            }
            in.clear();
        } else {
            result.clear();
            allOk = evaluator.evaluate(expr, result) && allOk;
            out.write(result.data(), static_cast<std::streamsize>(result.size()));
        }
    }
    out.flush();
    if (!out) {
        err << "tabulon: cannot write the results\n";
        return 1;
    }
    return allOk ? 0 : 1;
}

} // namespace app
