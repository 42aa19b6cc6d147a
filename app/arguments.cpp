/*
 * Walks argv once from left to right, gathers the options in one Arguments value and settles the
 * face only after the last word. Reader holds the cursor and the flags that its methods share; a
 * value given apart from its option is fetched by moving that cursor on. The small parse functions
 * return nothing for bad text, and their callers turn that into a UsageError worded for the user.
 * readArguments catches it and hands back the usage error face with the message.
 */
#include "app/arguments.h"

#include "app/escape.h"
#include "app/option_list.h"
#include "parser/clsExprParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace app {
namespace {

struct UsageError {
    std::string message;
};

// Quoted argument text for a message, its control bytes escaped.
std::string quoted(std::string_view s) {
    std::string q = "'";
    appendEscaped(s, q);
    q += '\'';
    return q;
}

// from_chars takes neither blanks nor a leading "+", and the end check refuses leftovers, so "10"
// gives 10 while "+10", " 10" and "10x" give nothing. Empty text and a number too large for int
// fail through ec.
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
    // Folds ASCII letters by hand, so the locale plays no part: "Grad" becomes "GRAD", the form
    // the parser is later given.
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
    // from_chars refuses a leading "+", so one is taken off here. Without the check for a "-"
    // behind it, "+-5" would read as -5; "++5" still fails in from_chars.
    if (s.starts_with('+')) {
        s.remove_prefix(1);
        if (s.starts_with('-')) {
            return std::nullopt;
        }
    }
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "nan" and "inf", which are no numbers here.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// The parser itself says what a variable is: the name alone, compiled, is
// one variable of that very name. A constant (pi, eu), a unit or a number
// compiles to no variable, and a name it cannot read not at all.
void checkVarName(std::string_view name) {
    parser::clsExprParser p;
    const bool compiled = p.StoreExpression(name);
    // The name must match exactly, not just compile: "x+1" also holds one variable, but that is x.
    // The evaluation later sets values by comparing these same names.
    if (compiled && p.VarTop() == 1 && p.VarName(1) == name) {
        return;
    }
    if (compiled && p.VarTop() == 0) {
        throw UsageError{"--var " + quoted(name) +
                         ": that name is a constant or a number, not a variable"};
    }
    throw UsageError{"--var " + quoted(name) + ": not a variable name"};
}

void setVar(Arguments& a, std::string_view arg) {
    // The first "=" splits, so "x=1=2" has the value "1=2", which parseValue refuses. An empty
    // name stops here and never reaches the parser.
    const auto eq = arg.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        throw UsageError{"--var wants NAME=VALUE, got " + quoted(arg)};
    }
    checkVarName(arg.substr(0, eq));
    const auto value = parseValue(arg.substr(eq + 1));
    if (!value) {
        throw UsageError{
            "--var " + quoted(arg.substr(0, eq)) +
            ": not a number (use \".\" as decimal point): " + quoted(arg.substr(eq + 1))};
    }
    std::string name(arg.substr(0, eq));
    // A name given twice keeps its place and takes the last value: "x=1" then "x=2" leaves one x
    // of 2.
    for (auto& [n, v] : a.vars) {
        if (n == name) {
            v = *value;
            return;
        }
    }
    a.vars.emplace_back(std::move(name), *value);
}

// A folder or a number: given apart from its option, a value that starts
// with "-" is taken for a forgotten value followed by the next option
// ("--data-dir -e 1" must not make a folder named "-e").
bool refusesDashValue(std::string_view name) {
    // "-e" stays out of this list because "-e -" and "-e -2+3" are good uses.
    return name == "--data-dir" || name == "--exactness";
}

// The window toolkit's own options, with one dash or two; handed to the
// window as they are.
constexpr std::array toolkitValueOptions = {"platform",
                                            "platformpluginpath",
                                            "platformtheme",
                                            "plugin",
                                            "qwindowgeometry",
                                            "geometry",
                                            "qwindowicon",
                                            "icon",
                                            "qwindowtitle",
                                            "title",
                                            "session",
                                            "display",
                                            "name",
                                            "style",
                                            "stylesheet",
                                            "visual"};
constexpr std::array toolkitFlags = {"reverse", "testability", "widgetcount", "nograb", "dograb"};
constexpr std::array toolkitJoinedOptions = {"style=", "stylesheet=", "qmljsdebugger="};

// 2 for an option with a value, 1 for a flag or a joined option, 0 else.
int toolkitWords(std::string_view arg) {
    if (!arg.starts_with('-')) {
        return 0;
    }
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    for (std::string_view o : toolkitValueOptions) {
        if (arg == o) {
            return 2;
        }
    }
    for (std::string_view o : toolkitFlags) {
        if (arg == o) {
            return 1;
        }
    }
    // These carry their value in the same word: "-style=x" fails the exact comparison with "style"
    // above and counts as one word here, while "-style" alone claims the next word too.
    for (std::string_view o : toolkitJoinedOptions) {
        if (arg.starts_with(o)) {
            return 1;
        }
    }
    return 0;
}

// Serves for one read, since finish moves the result out. The views passed between the methods
// point into argv, which must stay alive until then; what goes into the result is copied.
class Reader {
  public:
    Reader(int count, char** values) : argc(count), argv(values) {}

    Arguments read() {
        for (i = 1; i < argc; ++i) {
            readOne(argv[i]);
        }
        return finish();
    }

  private:
    void readOne(std::string_view arg) {
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (arg.starts_with("--")) {
            // "--var=x=1" splits into "--var" and "x=1", and setVar makes the second split. Words
            // with a single dash stay whole.
            const auto eq = arg.find('=');
            if (eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
            }
        }
        if (takesValue(name)) {
            // An empty value after "=" still counts as given, so "--data-dir=" does not swallow
            // the next word.
            setOption(name, value ? *value : nextValue(name));
        } else if (const int words = toolkitWords(arg); words > 0) {
            toolkitOption(arg, words);
        } else if (value) {
            throw UsageError{"option " + quoted(name) + " takes no value"};
        } else if (arg == "--raw") {
            a.raw = true;
            // Asks for the command line even without "-e", so that finish can refuse a lone
            // "--raw" instead of opening the window.
            evaluate = true;
        } else if (arg == "--toggle") {
            a.toggle = true;
        } else if (arg == "-h" || arg == "--help") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg.starts_with("-")) {
            // A lone "-" ends here too: it means standard input only as the value of "-e", which
            // nextValue has already consumed.
            throw UsageError{"unknown option " + quoted(arg)};
        } else {
            // In "-e 1 + 2" the option takes "1" and the "+" lands here.
            throw UsageError{"unexpected argument " + quoted(arg) +
                             " (quote an expression that holds blanks)"};
        }
    }

    std::string_view nextValue(std::string_view name) {
        if (i + 1 >= argc) {
            throw UsageError{"option " + std::string(name) + " needs a value"};
        }
        // Moving i on keeps the loop in read from taking the value for an option. "--exactness -3"
        // is refused below, while "--exactness=-3" bypasses this method and fails the range check.
        const std::string_view value = argv[++i];
        if (refusesDashValue(name) && value.starts_with('-')) {
            throw UsageError{"option " + std::string(name) + " needs a value, not the option " +
                             quoted(value) + " (write " + std::string(name) +
                             "=VALUE for a value that starts with \"-\")"};
        }
        return value;
    }

    void setOption(std::string_view name, std::string_view value) {
        // Handled before evaluate is set, because a folder alone must not turn the window into the
        // command line.
        if (name == "--data-dir") {
            if (value.empty()) {
                throw UsageError{"--data-dir needs a folder"};
            }
            a.dataDir = value;
            return;
        }
        evaluate = true;
        if (name == "-e") {
            a.expressions.emplace_back(value);
        } else if (name == "--exactness") {
            const auto n = parseExactness(value);
            if (!n) {
                throw UsageError{"--exactness wants a whole number from 1 to 12, got " +
                                 quoted(value)};
            }
            a.exactness = *n;
        } else if (name == "--angle") {
            const auto unit = parseAngle(value);
            if (!unit) {
                throw UsageError{"--angle wants deg, rad or grad, got " + quoted(value)};
            }
            a.angle = *unit;
        } else {
            // Whatever name takesValue accepts without a branch above ends up here as a variable,
            // so a new option with a value needs its own branch.
            setVar(a, value);
        }
    }

    void toolkitOption(std::string_view arg, int words) {
        // The word cannot be judged yet: a later "-e" or "--help" may still rule out the window,
        // so finish decides. The first one is kept for the message.
        if (!toolkitOptionSeen) {
            toolkitOptionSeen = std::string(arg);
        }
        a.toolkitArgs.emplace_back(arg);
        if (words == 2) {
            if (i + 1 >= argc) {
                throw UsageError{"option " + quoted(arg) + " needs a value"};
            }
            a.toolkitArgs.emplace_back(argv[++i]);
        }
    }

    Arguments finish() {
        const bool window = !help && !version && !evaluate;
        if (!window && toolkitOptionSeen) {
            throw UsageError{"unknown option " + quoted(*toolkitOptionSeen) +
                             " (it is for the window)"};
        }
        // Help wins over version and both win over evaluation, so "--help --raw" prints the help
        // without asking for an expression. The toolkit check above comes before them all.
        if (help) {
            a.face = Face::Help;
        } else if (version) {
            a.face = Face::Version;
        } else if (evaluate) {
            if (a.toggle) {
                throw UsageError{"--toggle is for the window; it does not go with -e"};
            }
            if (a.expressions.empty()) {
                throw UsageError{"nothing to evaluate: give -e EXPR or -e -"};
            }
            a.face = Face::Evaluate;
        }
        // The result is a member, so a plain return would copy it.
        return std::move(a);
    }

    int argc;
    char** argv;
    int i = 1;
    Arguments a;
    bool evaluate = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> toolkitOptionSeen;
};

} // namespace

Arguments readArguments(int argc, char** argv) {
    try {
        return Reader(argc, argv).read();
    } catch (const UsageError& e) {
        // Starts afresh, so no half-read options travel with the error.
        Arguments a;
        a.face = Face::UsageError;
        a.usageError = e.message;
        return a;
    }
}

} // namespace app
