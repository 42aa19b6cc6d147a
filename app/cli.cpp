// tabulon -e: evaluates and rounds each expression as "=" does (the byte
// forms of EvaluateText and RoundResult), and writes one line per
// expression; also the help, the version and the usage errors.
#include "app/cli.h"

#include "app/escape.h"
#include "calc/evaluate_text.h"
#include "parser/clsExprParser.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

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
    "A value given apart from its option must not start with \"-\" where a folder\n"
    "or a number is wanted: write --data-dir=-x for a folder named \"-x\".\n"
    "The window also takes the toolkit's own options, such as -platform NAME.\n"
    "\n"
    "Each expression gives one line: its result, or \"error: \" and the reason.\n"
    "A name that no --var sets fails with \"unknown name: NAME\", an empty or blank\n"
    "expression with \"empty expression\"; a blank input line still gives its line.\n"
    "Control characters and bytes that are not UTF-8 show in error texts as \\xHH.\n"
    "\n"
    "Exit status: 0 when every expression evaluated; 1 when any failed, or when\n"
    "a result could not be written (the first failed write ends the program), or\n"
    "when the window cannot open the display; 2 for a usage error.\n";

// Evaluates one expression at a time, keeping one parser and its buffers.
class LineEvaluator {
  public:
    explicit LineEvaluator(const Arguments& chosen) : options(chosen) {
        if (!options.angle.empty() || !options.vars.empty()) {
            hook = [this](parser::clsExprParser& p) { prepare(p); };
        }
    }
    LineEvaluator(const LineEvaluator&) = delete; // the hook holds this
    LineEvaluator& operator=(const LineEvaluator&) = delete;

    // Appends the result line (with its line feed) to out; false on failure.
    bool evaluate(std::string_view expr, std::string& out) {
        if (expr.find_first_not_of(' ') == std::string_view::npos) {
            out += "error: empty expression\n";
            return false;
        }
        const calc::ValueEvaluation e = calc::EvaluateValue(parser, expr, hook);
        if (e.status != calc::Evaluation::Status::SyntaxError && appendUnknownName(out)) {
            return false;
        }
        if (e.status != calc::Evaluation::Status::Ok) {
            out += "error: ";
            appendEscaped(parser.ErrorDescription(), out);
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
    bool isSet(std::string_view name) const {
        for (const auto& [n, v] : options.vars) {
            if (n == name) {
                return true;
            }
        }
        return false;
    }

    // A name of the compiled expression that is no function, constant or
    // unit is a variable; one that --var did not set would silently be 0.
    bool appendUnknownName(std::string& out) const {
        const std::int32_t top = parser.VarTop();
        for (std::int32_t i = 1; i <= top; ++i) {
            const std::string name = parser.VarName(i);
            if (!isSet(name)) {
                out += "error: unknown name: ";
                appendEscaped(name, out);
                out += '\n';
                return true;
            }
        }
        return false;
    }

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

    const Arguments& options;
    parser::clsExprParser parser;
    calc::BeforeEval hook;
};

// Hands the gathered results to the stream and empties the buffer; false
// once the stream has failed.
bool writeOut(std::ostream& out, std::string& result, bool flush) {
    out.write(result.data(), static_cast<std::streamsize>(result.size()));
    result.clear();
    if (flush) {
        out.flush();
    }
    return static_cast<bool>(out);
}

// Streams standard input: each result is written before the next line is
// read, flushing only when no more input is already buffered. Results
// gather in one buffer until then, so the stream sees a few large writes.
// Stops at the first failed write, whatever input remains.
bool evaluateLines(LineEvaluator& evaluator, std::istream& in, std::ostream& out,
                   std::string& result, bool& allOk) {
    constexpr std::size_t batch = 16 * 1024;
    std::string line;
    result.clear();
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        allOk = evaluator.evaluate(line, result) && allOk;
        const bool waiting = in.rdbuf()->in_avail() <= 0;
        if ((waiting || result.size() >= batch) && !writeOut(out, result, waiting)) {
            return false;
        }
    }
    return writeOut(out, result, false);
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

// Every expression of the arguments in order; false on the first failed
// write.
bool evaluateAll(const Arguments& arguments, std::istream& in, std::ostream& out, std::ostream& err,
                 bool& allOk) {
    LineEvaluator evaluator(arguments);
    std::string result;
    for (const std::string& expr : arguments.expressions) {
        if (expr == "-") {
            if (!evaluateLines(evaluator, in, out, result, allOk)) {
                return false;
            }
            if (in.bad()) {
                err << "tabulon: cannot read standard input\n";
                allOk = false;
            }
            in.clear();
        } else {
            result.clear();
            allOk = evaluator.evaluate(expr, result) && allOk;
            if (!writeOut(out, result, false)) {
                return false;
            }
        }
    }
    out.flush();
    return static_cast<bool>(out);
}

int printUsageError(const std::string& message, std::ostream& err) {
    std::string text = "tabulon: ";
    text += message;
    text += '\n';
    text += usageLines;
    text += "Try 'tabulon --help'.\n";
    err << text << std::flush;
    return 2;
}

} // namespace

int runCommandLine(const Arguments& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    switch (arguments.face) {
    case Face::UsageError:
        return printUsageError(arguments.usageError, err);
    case Face::Window:
        return printUsageError("nothing to evaluate: give -e EXPR or -e -", err);
    case Face::Help:
        out << usageLines << optionLines << std::flush;
        return out ? 0 : 1;
    case Face::Version:
        out << "tabulon " << TABULON_VERSION << '\n' << std::flush;
        return out ? 0 : 1;
    case Face::Evaluate:
        break;
    }

    // Unsynchronised standard streams read and write whole buffers instead
    // of one character at a time through C's stdio.
    if (&in == &std::cin) {
        std::ios_base::sync_with_stdio(false);
    }
    const TieGuard untie(in);
    bool allOk = true;
    if (!evaluateAll(arguments, in, out, err, allOk)) {
        err << "tabulon: cannot write the results\n";
        return 1;
    }
    return allOk ? 0 : 1;
}

} // namespace app
