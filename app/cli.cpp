// tabulon -e: evaluates and rounds each expression as "=" does (the byte
// forms of EvaluateText and RoundResult), and writes one line per
// expression; also the help, the version and the usage errors. What carries
// the lines in and out is the caller's (cli_fd.cpp, cli_streams.cpp).
#include "app/cli.h"

#include "app/cli_io.h"
#include "app/escape.h"
#include "app/option_list.h"
#include "calc/evaluate_text.h"
#include "parser/clsExprParser.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#ifndef TABULON_VERSION
#define TABULON_VERSION "unknown"
#endif

namespace app {
namespace {

constexpr std::string_view usageLines =
    "Usage: tabulon [--data-dir DIR]      start the calculator window\n"
    "       tabulon --toggle [--data-dir DIR]\n"
    "                                     hide or show the running window\n"
    "       tabulon -e EXPR [OPTION]...   print the result of EXPR\n"
    "       tabulon -e - [OPTION]...      evaluate each line of standard input\n";

// After the list of options.
constexpr std::string_view afterOptionLines =
    "\n"
    "A value given apart from its option must not start with \"-\" where a folder\n"
    "or a number is wanted: write --data-dir=-x for a folder named \"-x\".\n"
    "The window also takes the toolkit's own options, such as -platform NAME.\n"
    "\n"
    "Each expression gives one line: its result, or \"error: \" and the reason.\n"
    "A name that no --var sets fails with \"unknown name: NAME\", an empty or blank\n"
    "expression with \"empty expression\"; a blank input line still gives its line,\n"
    "and an input line over 16 MiB gives \"line too long\".\n"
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
        if (e.status != calc::Evaluation::Status::SyntaxError) {
            if (const std::optional<std::string> name = calc::UnknownName(parser, options.vars)) {
                out += "error: unknown name: ";
                appendEscaped(*name, out);
                out += '\n';
                return false;
            }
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

// Hands the gathered results on and empties the buffer; false once the
// output has failed.
bool writeOut(io::Output& out, std::string& result, bool flush) {
    const bool ok = out.write(result, flush);
    result.clear();
    return ok;
}

// Streams standard input: each result is written before the next line is
// read, flushing only when no more input is already buffered. Results
// gather in one buffer until then, so the output sees a few large writes.
// Stops at the first failed write, whatever input remains. A byte order
// mark at the very start of the input (as some editors write) is no part of
// the first line.
bool evaluateLines(LineEvaluator& evaluator, io::LineInput& in, io::Output& out,
                   std::string& result, bool& allOk, bool& atStart) {
    constexpr std::size_t batch = 16 * 1024;
    std::string_view line;
    result.clear();
    while (in.next(line)) {
        if (std::exchange(atStart, false) && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);
        }
        // A line may end in CR LF.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (in.tooLong()) {
            result += "error: line too long\n";
            allOk = false;
        } else {
            allOk = evaluator.evaluate(line, result) && allOk;
        }
        const bool waiting = in.waiting();
        if ((waiting || result.size() >= batch) && !writeOut(out, result, waiting)) {
            return false;
        }
    }
    return writeOut(out, result, false);
}

// Every expression of the arguments in order; false on the first failed
// write.
bool evaluateAll(const Arguments& arguments, io::LineInput& in, io::Output& out, io::Output& err,
                 bool& allOk) {
    LineEvaluator evaluator(arguments);
    std::string result;
    bool atStart = true;
    for (const std::string& expr : arguments.expressions) {
        if (expr == "-") {
            if (!evaluateLines(evaluator, in, out, result, allOk, atStart)) {
                return false;
            }
            if (in.failed()) {
                err.write("tabulon: cannot read standard input\n", true);
                allOk = false;
            }
            in.resume();
        } else {
            result.clear();
            allOk = evaluator.evaluate(expr, result) && allOk;
            if (!writeOut(out, result, false)) {
                return false;
            }
        }
    }
    return out.write({}, true);
}

int printUsageError(const std::string& message, io::Output& err) {
    std::string text = "tabulon: ";
    text += message;
    text += '\n';
    text += usageLines;
    text += "Try 'tabulon --help'.\n";
    err.write(text, true);
    return 2;
}

} // namespace

int io::runCommandLine(const Arguments& arguments, LineInput& in, Output& out, Output& err) {
    switch (arguments.face) {
    case Face::UsageError:
        return printUsageError(arguments.usageError, err);
    case Face::Window:
        return printUsageError("nothing to evaluate: give -e EXPR or -e -", err);
    case Face::Help: {
        std::string text(usageLines);
        text += "\nOptions:\n";
        text += optionListText();
        text += afterOptionLines;
        return out.write(text, true) ? 0 : 1;
    }
    case Face::Version:
        return out.write("tabulon " TABULON_VERSION "\n", true) ? 0 : 1;
    case Face::Evaluate:
        break;
    }
    bool allOk = true;
    if (!evaluateAll(arguments, in, out, err, allOk)) {
        err.write("tabulon: cannot write the results\n", true);
        return 1;
    }
    return allOk ? 0 : 1;
}

} // namespace app
