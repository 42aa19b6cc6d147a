// runCommandLine in process: options, results, errors, exit statuses and
// the streaming of standard input.
#include "app/cli.h"
#include "app/tests/cli_streams.h"
#include "app/window_start.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <locale>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// What one run leaves behind: the status runCommandLine returned and the whole text of both output
// streams.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The pointers lead into the strings of args, so args must outlive the result and must not grow or
// change while it is in use. The closing null pointer ends the array as main's argv does; it is no
// argument, so callers pass args.size() as the count, not the size of this vector.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// Takes args by value because the program's name is put in front of them. The text goes the way of
// a real command line, through readArguments and then runCommandLine, so a case covers the reading
// of the options as well as the evaluation.
Outcome run(std::vector<std::string> args, const std::string& input = "") {
    // Before argvOf, not after: the insertion moves the strings, and pointers taken earlier would
    // no longer fit them.
    args.insert(args.begin(), "tabulon");
    std::vector<char*> argv = argvOf(args);
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const app::Arguments arguments = app::readArguments(static_cast<int>(args.size()), argv.data());
    const int status = app::runCommandLine(arguments, in, out, err);
    return {status, out.str(), err.str()};
}

// One command line with its standard input and the exact output and status it must give. The name
// becomes part of the test's name, so it must be unique in the list and made of letters and
// digits.
struct ResultCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    int status;
};

// GoogleTest finds this by the argument's type and shows the case by its name in messages, in
// place of a dump of the struct's bytes.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class Results : public testing::TestWithParam<ResultCase> {};

// A failed expression changes the status but leaves the error stream empty: its "error: ..." line
// goes to standard output in the place of the result, so the lines of output stay in step with the
// expressions.
TEST_P(Results, PrintOneLinePerExpression) {
    const ResultCase& c = GetParam();
    const Outcome r = run(c.args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
}

// Some of the values, worked out: 1/4 to one place is 0.2, since 0.25 lies halfway and the even
// digit wins; 2.5kHz+500Hz is 2500 + 500 = 3000; 30 degrees 15 minutes is 30 + 15/60 = 30.25; with
// x=3 and y=4, x*(y+x) is 3*7 = 21; with r=2, r/3 to three places is 0.667. Options count for all
// expressions, also for one written before them. A blank line gives an error line of its own, so
// that later results keep their place, and one failure anywhere makes the status 1.
INSTANTIATE_TEST_SUITE_P(
    Cli, Results,
    testing::Values(
        ResultCase{"Arithmetic", {"-e", "2*(3+4)-5"}, "", "9\n", 0},
        ResultCase{"RoundedToTenPlaces", {"-e", "1/3"}, "", "0.3333333333\n", 0},
        ResultCase{"Exactness", {"-e", "1/3", "--exactness", "2"}, "", "0.33\n", 0},
        ResultCase{"ExactnessHalfToEven", {"--exactness=1", "-e", "1/4"}, "", "0.2\n", 0},
        ResultCase{"RawHalf", {"--raw", "-e", "1/2"}, "", ".5\n", 0},
        ResultCase{"RawNegative", {"--raw", "-e", "-2"}, "", "-2\n", 0},
        ResultCase{"RawExponentForm", {"--raw", "-e", "1E15*1"}, "", "1E+15\n", 0},
        ResultCase{"AngleAfterExpression", {"-e", "sin(90)", "--angle", "deg"}, "", "1\n", 0},
        ResultCase{"AngleGrad", {"--angle=GRAD", "-e", "sin(100)"}, "", "1\n", 0},
        ResultCase{"SiPrefixesAndUnits", {"-e", "2.5kHz+500Hz"}, "", "3000\n", 0},
        ResultCase{"DegreesAndMinutes", {"-e", "30\u00b015'"}, "", "30.25\n", 0},
        ResultCase{"Variables", {"--var", "x=3", "--var", "y=4", "-e", "x*(y+x)"}, "", "21\n", 0},
        ResultCase{"VariableDecimal", {"--var=x=-2.5", "-e", "x*2"}, "", "-5\n", 0},
        ResultCase{"VariableLastWins", {"--var", "x=1", "--var", "x=+2", "-e", "x"}, "", "2\n", 0},
        ResultCase{"VariableCaseSensitive",
                   {"--var", "x=1", "-e", "x+X"},
                   "",
                   "error: unknown name: X\n",
                   1},
        ResultCase{"UnusedVariable", {"--var", "z=1", "-e", "2+3"}, "", "5\n", 0},
        ResultCase{
            "DivisionByZero", {"-e", "1/0"}, "", "error: Evaluation error <1 / 0> at pos: 2\n", 1},
        ResultCase{"SeveralExpressions", {"-e", "1+1", "-e", "2*3"}, "", "2\n6\n", 0},
        ResultCase{"ArgumentThenStandardInput", {"-e", "1+1", "-e", "-"}, "3\n", "2\n3\n", 0},
        ResultCase{"StandardInput",
                   {"-e", "-"},
                   "2+3\n1,5\n",
                   "5\nerror: variable name must start with a letter: 1,5\n",
                   1},
        ResultCase{"FailureDoesNotStopTheRest",
                   {"-e", "-"},
                   "1/0\n2\n",
                   "error: Evaluation error <1 / 0> at pos: 2\n2\n",
                   1},
        ResultCase{"SyntaxErrorThenSuccess",
                   {"-e", "-"},
                   "1,5\n2+3\n",
                   "error: variable name must start with a letter: 1,5\n5\n",
                   1},
        ResultCase{"AngleOnEveryLine",
                   {"-e", "-", "--angle", "deg"},
                   "sin(90)\ncos(0)\nsin(90)\n",
                   "1\n1\n1\n",
                   0},
        ResultCase{"CrLfLines", {"-e", "-"}, "1+1\r\n2+2\r\n", "2\n4\n", 0},
        ResultCase{"LastLineWithoutLineFeed", {"-e", "-"}, "1\n7*6", "1\n42\n", 0},
        ResultCase{"OptionsApplyToEveryLine",
                   {"-e", "-", "--var", "r=2", "--exactness", "3"},
                   "pi*r^2\nr/3\n",
                   "12.566\n0.667\n",
                   0},
        ResultCase{"NoInput", {"-e", "-"}, "", "", 0},
        ResultCase{"UnknownName", {"-e", "2*pj"}, "", "error: unknown name: pj\n", 1},
        ResultCase{"UnknownNameAfterANumber", {"-e", "3x"}, "", "error: unknown name: x\n", 1},
        ResultCase{"HexLookalikeIsAName", {"-e", "0xff"}, "", "error: unknown name: xff\n", 1},
        ResultCase{"UnknownNameBeforeItsEvaluation",
                   {"--var", "y=1", "-e", "y/x"},
                   "",
                   "error: unknown name: x\n",
                   1},
        ResultCase{"SetName", {"-e", "2*x", "--var", "x=3"}, "", "6\n", 0},
        ResultCase{"UnknownNameFailsItsLineOnly",
                   {"-e", "-", "--var", "a=2"},
                   "a*b\na*a\n",
                   "error: unknown name: b\n4\n",
                   1},
        ResultCase{"EmptyExpression", {"-e", ""}, "", "error: empty expression\n", 1},
        ResultCase{"BlankExpression", {"-e", "   "}, "", "error: empty expression\n", 1},
        ResultCase{"BlankLineKeepsItsLine",
                   {"-e", "-"},
                   "1\n\n \r\n2\n",
                   "1\nerror: empty expression\nerror: empty expression\n2\n",
                   1},
        ResultCase{"EscapeInErrorText",
                   {"-e", "\x1b[31m"},
                   "",
                   "error: Function <\\x1b> unknown at pos  2\n",
                   1},
        ResultCase{"InvalidByteInErrorText",
                   {"-e", "-"},
                   "\xff\n",
                   "error: variable name must start with a letter: \\xff\n",
                   1},
        ResultCase{"C1ControlInErrorText",
                   {"-e", "\xc2\x9b"},
                   "",
                   "error: variable name must start with a letter: \\xc2\\x9b\n",
                   1},
        ResultCase{"LetterKeptInErrorText",
                   {"-e", "2*\u00e9"},
                   "",
                   "error: variable name must start with a letter: \u00e9\n",
                   1},
        ResultCase{"ExpressionStartingWithMinus", {"-e", "-5"}, "", "-5\n", 0},
        ResultCase{"DataDirJoinedValueWithDash", {"--data-dir=-e", "-e", "1"}, "", "1\n", 0}),
    [](const testing::TestParamInfo<ResultCase>& p) { return p.param.name; });

// Only a name and the arguments: what a refusal must look like is the same for each case and
// stands in the test below.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class Usage : public testing::TestWithParam<UsageCase> {};

// A refusal comes before any evaluation: many cases hold a valid "-e 1" beside the bad argument,
// and still nothing may reach standard output. Status 2 sets a wrong command line apart from an
// expression that failed, which gives 1.
TEST_P(Usage, IsRefusedWithStatusTwo) {
    const Outcome r = run(GetParam().args, "1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the program's name.
    EXPECT_EQ(r.err.rfind("tabulon: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Usage: tabulon"), std::string::npos) << r.err;
    // The message may quote the argument it refuses, and the last case has control bytes in its
    // argument; they must not reach the terminal as they are. The cast matters where char is
    // signed: a byte of 0x80 or more would be negative there and fail the comparison.
    for (const char c : r.err) {
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << r.err;
    }
}

// The bounds of --exactness are tried from just outside, 0 and 13 for a range of 1 to 12. An
// option that lacks its value must not swallow the option after it, so "--data-dir -e 1" is
// refused, while the joined "--data-dir=-e" is accepted among the results above. Values of --var
// must be whole finite numbers with a point: "1,5", "+-1", "1e999", "nan" and "-inf" all fail. A
// toolkit option such as -platform is refused beside an expression, and also when its own value is
// missing.
INSTANTIATE_TEST_SUITE_P(
    Cli, Usage,
    testing::Values(UsageCase{"OnlyAnOption", {"--raw"}}, UsageCase{"MissingExpression", {"-e"}},
                    UsageCase{"ExactnessZero", {"-e", "1", "--exactness", "0"}},
                    UsageCase{"ExactnessThirteen", {"-e", "1", "--exactness", "13"}},
                    UsageCase{"ExactnessTrailingText", {"-e", "1", "--exactness", "5x"}},
                    UsageCase{"ExactnessEmpty", {"-e", "1", "--exactness="}},
                    UsageCase{"ExactnessMissing", {"-e", "1", "--exactness"}},
                    UsageCase{"AngleUnknown", {"-e", "1", "--angle", "turns"}},
                    UsageCase{"VarWithoutValue", {"-e", "1", "--var", "x"}},
                    UsageCase{"VarWithoutName", {"-e", "1", "--var", "=3"}},
                    UsageCase{"VarOfAConstant", {"-e", "pi", "--var", "pi=3"}},
                    UsageCase{"VarOfTheOtherConstant", {"-e", "1", "--var", "EU=2"}},
                    UsageCase{"VarStartingWithADigit", {"-e", "1", "--var", "1x=2"}},
                    UsageCase{"VarOfTwoNames", {"-e", "1", "--var", "x+y=2"}},
                    UsageCase{"VarWithABlank", {"-e", "1", "--var", "a b=2"}},
                    UsageCase{"VarCommaDecimal", {"-e", "1", "--var", "x=1,5"}},
                    UsageCase{"VarNotANumber", {"-e", "1", "--var", "x=abc"}},
                    UsageCase{"VarEmptyValue", {"-e", "1", "--var", "x="}},
                    UsageCase{"VarDoubleSign", {"-e", "1", "--var", "x=+-1"}},
                    UsageCase{"VarOutOfRange", {"-e", "1", "--var", "x=1e999"}},
                    UsageCase{"VarNaN", {"-e", "1", "--var", "x=nan"}},
                    UsageCase{"VarInfinity", {"-e", "1", "--var", "x=-inf"}},
                    UsageCase{"UnknownOption", {"-e", "1", "--frobnicate"}},
                    UsageCase{"UnquotedExpression", {"-e", "2", "+", "3"}},
                    UsageCase{"FlagWithValue", {"-e", "1", "--raw=yes"}},
                    UsageCase{"DataDirFollowedByAnOption", {"--data-dir", "-e", "1"}},
                    UsageCase{"DataDirAloneFollowedByAnOption", {"--data-dir", "--help"}},
                    UsageCase{"DataDirEmpty", {"--data-dir="}},
                    UsageCase{"ExactnessFollowedByAnOption", {"-e", "1", "--exactness", "-e"}},
                    UsageCase{"WindowOptionWithExpression", {"-e", "1", "-platform", "offscreen"}},
                    UsageCase{"WindowOptionWithoutValue", {"-platform"}},
                    UsageCase{"UnknownOptionForTheWindow", {"-x"}},
                    UsageCase{"StrayArgumentForTheWindow", {"--data-dir", "/tmp/t", "stray"}},
                    UsageCase{"ControlBytesOfTheArgumentEscaped",
                              {"-e", "1", "--angle", "\x1b]0;x\a"}}),
    [](const testing::TestParamInfo<UsageCase>& p) { return p.param.name; });

// Help and version are answers that were asked for, not errors: status 0, and for the help nothing
// on the error stream.
TEST(Cli, HelpAndVersionGoToStandardOutput) {
    for (const char* option : {"--help", "-h"}) {
        const Outcome r = run({option});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Usage: tabulon", 0), 0u);
        // The option and its value's name with one blank between, as optionListText joins them.
        EXPECT_NE(r.out.find("--data-dir DIR"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    const Outcome v = run({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.rfind("tabulon ", 0), 0u);
}

// Which face the arguments ask for; the window's options are kept for it.
TEST(Cli, ArgumentsChooseTheFace) {
    using app::Face;
    // The rows leave toggle out where it is false, which the default of the last member allows.
    // Toolkit options must come back in their order and spelling, a separate value as an element
    // of its own: "-platform offscreen" gives two, "-style=fusion" one. The data folder is kept
    // for an evaluation too, but a usage error is expected to leave it empty. Help wins over an
    // expression, while --toggle and an expression exclude each other in either order.
    const struct {
        std::vector<std::string> args;
        Face face;
        std::string dataDir;
        std::vector<std::string> toolkit;
        bool toggle = false;
    } cases[] = {
        {{}, Face::Window, "", {}},
        {{"--data-dir", "/tmp/t"}, Face::Window, "/tmp/t", {}},
        {{"--data-dir=-e"}, Face::Window, "-e", {}},
        {{"--data-dir", "-e"}, Face::UsageError, "", {}},
        {{"-platform", "offscreen", "--data-dir", "d"},
         Face::Window,
         "d",
         {"-platform", "offscreen"}},
        {{"--platform", "offscreen", "-style=fusion", "-reverse"},
         Face::Window,
         "",
         {"--platform", "offscreen", "-style=fusion", "-reverse"}},
        {{"-e", "1"}, Face::Evaluate, "", {}},
        {{"--data-dir", "/tmp/t", "-e", "1"}, Face::Evaluate, "/tmp/t", {}},
        {{"--help"}, Face::Help, "", {}},
        {{"-h", "-e", "1"}, Face::Help, "", {}},
        {{"--version"}, Face::Version, "", {}},
        {{"--var=x=1"}, Face::UsageError, "", {}},
        {{"--exactness", "3"}, Face::UsageError, "", {}},
        {{"--bogus"}, Face::UsageError, "", {}},
        {{"--toggle"}, Face::Window, "", {}, true},
        {{"--toggle", "--data-dir", "d", "-platform", "wayland"},
         Face::Window,
         "d",
         {"-platform", "wayland"},
         true},
        {{"--toggle", "-e", "1"}, Face::UsageError, "", {}},
        {{"-e", "1", "--toggle"}, Face::UsageError, "", {}},
        {{"--toggle=1"}, Face::UsageError, "", {}},
    };
    // A copy of each row, since the program's name is inserted into its arguments and the table is
    // const.
    for (auto c : cases) {
        c.args.insert(c.args.begin(), "tabulon");
        std::vector<char*> argv = argvOf(c.args);
        const app::Arguments a = app::readArguments(static_cast<int>(c.args.size()), argv.data());
        const std::string shown = testing::PrintToString(c.args);
        // Compared as numbers, which a failure can print whatever kind of enumeration Face is.
        EXPECT_EQ(static_cast<int>(a.face), static_cast<int>(c.face))
            << shown << " " << a.usageError;
        EXPECT_EQ(a.dataDir, c.dataDir) << shown;
        EXPECT_EQ(a.toolkitArgs, c.toolkit) << shown;
        EXPECT_EQ(a.toggle, c.toggle) << shown;
    }
}

// The variables of the environment, set (nullptr: unset) for one scope.
class Environment {
  public:
    // The old value is copied into a string before the variable is changed, because the pointer
    // from getenv need not stay valid after setenv or unsetenv. An empty optional records "was not
    // set", which differs from a variable set to the empty text. The names are kept as pointers
    // and must outlive the object; the test passes literals.
    Environment(std::vector<std::pair<const char*, const char*>> wanted) {
        for (const auto& [name, value] : wanted) {
            const char* old = std::getenv(name);
            saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            value ? setenv(name, value, 1) : unsetenv(name);
        }
    }
    // Puts each variable back as it was found: one that was unset is removed again and not left
    // behind as empty.
    ~Environment() {
        for (const auto& [name, value] : saved) {
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        }
    }
    // A copy would restore the variables a second time, at the end of its own life.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

// Without a display the window is not even loaded; a platform that needs
// none is the toolkit's business.
TEST(Cli, DisplayNamedByTheEnvironmentOrTheToolkitOptions) {
    // An empty DISPLAY or WAYLAND_DISPLAY counts as none. A platform helps only if it can do
    // without a display: "offscreen" does, "xcb" and the list "wayland;xcb:nograb" do not. The
    // toolkit's option outranks QT_QPA_PLATFORM, so "-platform xcb" over an environment of
    // "offscreen" is false again, until DISPLAY names a display as in the last row.
    const struct {
        const char* display;
        const char* wayland;
        const char* platform;
        std::vector<std::string> args;
        bool named;
    } cases[] = {
        {nullptr, nullptr, nullptr, {}, false},
        {"", "", nullptr, {}, false},
        {":0", nullptr, nullptr, {}, true},
        {nullptr, "wayland-0", nullptr, {}, true},
        {nullptr, nullptr, nullptr, {"-display", ":1"}, true},
        {nullptr, nullptr, "offscreen", {}, true},
        {nullptr, nullptr, nullptr, {"--platform", "offscreen"}, true},
        {nullptr, nullptr, "xcb", {}, false},
        {nullptr, nullptr, "wayland;xcb:nograb", {}, false},
        {nullptr, nullptr, "offscreen", {"-platform", "xcb"}, false},
        {":0", nullptr, "offscreen", {"-platform", "xcb"}, true},
    };
    for (auto c : cases) {
        // All three variables are settled for each row, nullptr removing one, so the display of
        // the machine that runs the tests has no say. The object must have a name: it has to live
        // until displayNamed has been called, and its end restores the environment before the next
        // row begins.
        const Environment env({{"DISPLAY", c.display},
                               {"WAYLAND_DISPLAY", c.wayland},
                               {"QT_QPA_PLATFORM", c.platform}});
        c.args.insert(c.args.begin(), "tabulon");
        std::vector<char*> argv = argvOf(c.args);
        const app::Arguments a = app::readArguments(static_cast<int>(c.args.size()), argv.data());
        EXPECT_EQ(app::displayNamed(a), c.named)
            << "DISPLAY=" << (c.display ? c.display : "(unset)")
            << " QT_QPA_PLATFORM=" << (c.platform ? c.platform : "(unset)") << " "
            << testing::PrintToString(c.args);
    }
}

// Input that hands out one line per read, and output that shows only what
// was flushed: a result must be flushed before the next line is read.
class LineByLineInput : public std::streambuf {
  public:
    // Keeps a reference to output, not a copy, so that it sees the text grow; the string must
    // outlive this buffer.
    LineByLineInput(std::vector<std::string> served, const std::string& output)
        : lines(std::move(served)), flushed(output) {}
    // What had been flushed at the moment each line was asked for, one entry per line handed out.
    // Reaching the end of the input adds none.
    std::vector<std::string> flushedBeforeRead;

  protected:
    // The stream calls this when it has used up the characters it was given. As one call gives one
    // line, a call marks the moment the reader goes on to the next line, and that is when the
    // snapshot is taken. The lines must not be empty, since the first character of each is
    // returned.
    int_type underflow() override {
        if (next == lines.size()) {
            return traits_type::eof();
        }
        flushedBeforeRead.push_back(flushed);
        // Held in a member because setg only stores pointers: the stream goes on reading from this
        // string after the return.
        current = lines[next++];
        setg(current.data(), current.data(), current.data() + current.size());
        // The conversion keeps a byte of 0xff apart from the end-of-file value, which a plain
        // negative char could equal.
        return traits_type::to_int_type(current[0]);
    }

  private:
    std::vector<std::string> lines;
    std::size_t next = 0;
    std::string current;
    const std::string& flushed;
};

// Stands in for a buffered output whose reader sees nothing until a flush: characters gather in
// pending, and sync alone moves them to flushed.
class FlushRecorder : public std::streambuf {
  public:
    std::string flushed;

  protected:
    // No put area is ever set, so each character written ends up here. The result must differ from
    // eof, which would tell the stream that the write failed; not_eof sees to that.
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            pending += traits_type::to_char_type(c);
        }
        return traits_type::not_eof(c);
    }
    // Called when the stream is flushed. Clearing pending keeps a later flush from adding the same
    // text again; 0 reports success.
    int sync() override {
        flushed += pending;
        pending.clear();
        return 0;
    }

  private:
    std::string pending;
};

// The first line is asked for with nothing printed, the second after "2\n", the third after
// "2\n6\n". Results held back until the end would leave all three snapshots empty, and a reader
// that fetched a line too early would show one result too few. The error for 1/0 appears only in
// the final text, since no line follows it, and makes the status 1.
TEST(Cli, StreamsEachResultBeforeReadingOn) {
    FlushRecorder outBuf;
    // Made after outBuf, whose text it refers to, and so destroyed before it.
    LineByLineInput inBuf({"1+1\n", "2*3\n", "1/0\n"}, outBuf.flushed);
    std::istream in(&inBuf);
    std::ostream out(&outBuf);
    std::ostringstream err;
    std::vector<std::string> args{"tabulon", "-e", "-"};
    std::vector<char*> argv = argvOf(args);

    EXPECT_EQ(app::runCommandLine(app::readArguments(3, argv.data()), in, out, err), 1);
    const std::vector<std::string> expected{"", "2\n", "2\n6\n"};
    EXPECT_EQ(inBuf.flushedBeforeRead, expected);
    EXPECT_EQ(outBuf.flushed, "2\n6\nerror: Evaluation error <1 / 0> at pos: 2\n");
}

// The expression itself succeeds, so the status of 1 can come only from the output. An ostream
// without a buffer is in a failed state from the start.
TEST(Cli, FailedWriteIsReported) {
    std::vector<std::string> args{"tabulon", "-e", "1+1"};
    std::vector<char*> argv = argvOf(args);
    std::istringstream in;
    std::ostream out(nullptr); // every write fails
    std::ostringstream err;
    EXPECT_EQ(app::runCommandLine(app::readArguments(3, argv.data()), in, out, err), 1);
    EXPECT_NE(err.str(), "");
}

// Input that never runs dry: the first failed write must end the run.
TEST(Cli, FirstFailedWriteEndsTheRun) {
    // Many more lines than a run that stops at once will take, so that a run which carried on
    // would be seen to reach the end. The "-e 2" after the "-" is there for the same reason: it
    // must not bring a second message, and the error text is compared whole.
    std::string lines;
    for (int i = 0; i < 100000; ++i) {
        lines += "1+1\n";
    }
    std::vector<std::string> args{"tabulon", "-e", "-", "-e", "2"};
    std::vector<char*> argv = argvOf(args);
    std::istringstream in(lines);
    std::ostream out(nullptr);
    std::ostringstream err;
    EXPECT_EQ(app::runCommandLine(app::readArguments(5, argv.data()), in, out, err), 1);
    EXPECT_EQ(err.str(), "tabulon: cannot write the results\n");
    // eof is set once a read meets the end of the string, so a clear flag shows that input was
    // left over.
    EXPECT_FALSE(in.eof()) << "read on after the write failed";
}

// A comma as the locale's decimal point changes neither what --var reads
// nor what is printed.
TEST(Cli, IgnoresTheLocaleDecimalPoint) {
    // Overrides the decimal point alone; the rest stays as in the classic locale.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // Set before run, because a stream takes the global locale when it is constructed and run
    // makes its streams inside. The new locale owns the facet and deletes it with its last use, so
    // the plain new needs no delete.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new Comma));
    const Outcome r = run({"--var", "x=2.5", "-e", "x/4", "--exactness", "3"});
    // Put back before the checks, so that neither they nor later tests work with the comma. 2.5/4
    // is 0.625, which fits the three places without rounding: a difference in the text can then
    // come only from the decimal point or from how "2.5" was read.
    std::locale::global(previous);
    EXPECT_EQ(r.out, "0.625\n");
    EXPECT_EQ(r.status, 0);
}

} // namespace
