/*
 * Runs scripted key sequences on a calculator and checks that Undo and Redo bring back its earlier
 * and later states exactly. The tests copy the state into a snapshot around an action, step back
 * or forward, and compare snapshots, while short expectations on the line, the number box and the
 * tape pin down which state it should be. Steps accumulate within one calculator, so each test or
 * table case builds its own. The later tests start from a tape filled to 1001 entries, where a
 * finished line pushes an old one out, and check the step limit and the memory held.
 */
#include "commands_fixture.h"

#include "calc/form_state.h"

#include <filesystem>
#include <string>

namespace calc::test {
namespace {

namespace fs = std::filesystem;

// Everything undo must put back: the calculator's state, the tape's view
// and every entry.
struct Whole {
    LineState line;
    // The scroll position counts as state too: an undo that restored the entries but showed other
    // lines of them would compare unequal.
    tape::Tape::View view;
    History entries;
    // Compares member by member, so a field added here joins each undo and redo check without
    // further code.
    bool operator==(const Whole&) const = default;
};

// Holds its own values, not references into the form, because the snapshot is compared after the
// form has moved on.
Whole whole(const Form1& f) {
    return {captureLine(f), f.tape.view(), f.tape.history};
}

// The newest line of a tape without finished lines: it sits in entry 4, hence the historyCount of
// 5 wherever it is expected.
constexpr const char* kRule = "_______________________";

// The two expectations name only what is telling for the case; fields left out are not checked by
// them but by the snapshot comparison.
struct StepCase {
    const char* name;
    const char* setup;
    const char* action; // one step
    Expect before;      // after Undo
    Expect after;       // after the action, and after Redo
};

// Preparations that are no step themselves, such as the Hover before a double-click, belong in the
// setup, so that the action stays a single step. The Open case ends with historyCount 4 because
// its two lines go into entries 2 and 3.
TEST(Undo, EachKindOfChangeIsOneStepThatComesBackExactly) {
    const StepCase cases[] = {
        {"digit",
         "2 +",
         "3",
         {.expr = "2+", .text1 = "0 ", .keys = "-+-+--++++"},
         {.expr = "2+3", .text1 = "3 ", .keys = "++++-++++-"}},
        {"typed digit", "2 +", "k:3", {.expr = "2+"}, {.expr = "2+3", .text1 = "3 "}},
        {"operator", "2", "+", {.expr = "2", .text1 = "2 "}, {.expr = "2+", .text1 = "0 "}},
        {"point", "2", ".", {.expr = "2"}, {.expr = "2.", .text1 = "2. "}},
        {"bracket",
         "2 +",
         "(",
         {.expr = "2+", .openBrackets = 0},
         {.expr = "2+(", .openBrackets = 1}},
        {"sign change", "2 + 3", "+/-", {.expr = "2+3"}, {.expr = "2-3"}},
        {"keyboard minus", "2", "k:-", {.expr = "2"}, {.expr = "-2"}},
        {"reciprocal", "", "1/x", {.expr = ""}, {.expr = "1/"}},
        {"C",
         "2 + 3",
         "C",
         {.expr = "2+3", .number = "3", .dey = "2+3"},
         {.expr = "", .number = "", .dey = ""}},
        {"Del", "2 + 3", "Del", {.expr = "2+3"}, {.expr = "2+"}},
        {"Backspace", "2 + 3", "k:<", {.expr = "2+3"}, {.expr = "2+"}},
        {"=",
         "2 + 3",
         "Enter",
         {.expr = "2+3", .text1 = "3 ", .keys = "++++-++++-", .lastLine = kRule, .historyCount = 5},
         {.expr = "2+3", .text1 = "5 ", .lastLine = "2+3=5", .historyCount = 6}},
        {"= C",
         "2 + 3",
         "=C",
         {.expr = "2+3", .text1 = "3 ", .lastLine = kRule, .historyCount = 5},
         {.expr = "", .text1 = "5 ", .lastLine = "2+3=5", .historyCount = 6}},
        {"New",
         "2 + 3 Enter 4",
         "New",
         {.expr = "2+34", .lastLine = "2+3=5", .historyCount = 6},
         {.expr = "", .text1 = "0 ", .lastLine = kRule, .historyCount = 5}},
        {"Open",
         "2 + 3 Enter",
         "Open",
         {.expr = "2+3", .lastLine = "2+3=5", .historyCount = 6},
         {.expr = "2+3", .lastLine = "7*6=42", .historyCount = 4}},
        {"Paste", "2 +", "Paste", {.expr = "2+", .text1 = "0 "}, {.expr = "2+12", .text1 = "12"}},
        {"double-click transfer",
         "2 + 3 Enter C 5 + Hover:2:5",
         "Double:2",
         {.expr = "5+", .text1 = "5 "},
         {.expr = "5+5", .text1 = "5 "}},
        {"right click", "2 + 3 Enter C 7", "Right:2", {.expr = "7"}, {.expr = "2+3"}},
        {"Up", "2 + 3 =C 4 X 5 =C", "Up", {.expr = ""}, {.expr = "4*5"}},
        {"Down", "2 + 3 =C 4 X 5 =C 9 Up Up", "Down", {.expr = "2+3"}, {.expr = "4*5"}},
        {"exactness", "1 / 3", "m:2", {.expr = "1/3"}, {.expr = "1/3"}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        WithCommands u;
        // Must exist before the keys run; the Open case reads it, the others leave it alone.
        u.writeOpenFile("1+1=2\r\n7*6=42\r\n");
        Form1& f = u.calc.form;
        u.calc.run(c.setup);
        const Whole start = whole(f);
        // False only for the reciprocal case, whose setup is empty. There one Undo must use up the
        // history, which shows that the action left exactly one step.
        const bool couldUndo = f.undoSteps.canUndo();
        u.calc.run(c.action);
        const Whole end = whole(f);
        // Without a change the undo and redo checks below would pass without proving anything. The
        // exactness case shows 1/3 before and after, so its difference has to come from another
        // part of the snapshot.
        ASSERT_NE(start, end) << "the action changed nothing";
        u.calc.check(c.after, "after the action");
        EXPECT_TRUE(f.undoSteps.canUndo());
        EXPECT_FALSE(f.undoSteps.canRedo());

        u.calc.run("Undo");
        EXPECT_TRUE(whole(f) == start) << "undo";
        u.calc.check(c.before, "after Undo");
        EXPECT_EQ(f.undoSteps.canUndo(), couldUndo);
        EXPECT_TRUE(f.undoSteps.canRedo());

        u.calc.run("Redo");
        EXPECT_TRUE(whole(f) == end) << "redo";
        u.calc.check(c.after, "after Redo");
        EXPECT_FALSE(f.undoSteps.canRedo());
    }
}

// The exactness lives in two places, the number and the ticks in m, and both have to go back: from
// 3 to the initial 10.
TEST(Undo, ExactnessComesBackWithItsTicks) {
    Calculator calc;
    calc.run("m:3");
    EXPECT_EQ(calc.form.exactness, 3);
    calc.run("Undo");
    EXPECT_EQ(calc.form.exactness, 10);
    EXPECT_TRUE(calc.form.m[10].checked);
    EXPECT_FALSE(calc.form.m[3].checked);
}

// The first run starts on an empty line, so Enter and =C have nothing to finish, and m:10 picks
// the exactness already set.
TEST(Undo, WhatChangesNoInputIsNoStep) {
    WithCommands u;
    Form1& f = u.calc.form;
    // previews, bars, the wheel, a refused "=", a key that changes nothing
    u.calc.run("Hover:2:1 Wheel:-2 Wheel2:1 Enter =C Ctrl+C m:10");
    EXPECT_FALSE(f.undoSteps.canUndo());
    // The typed minus replaces the plus, which makes the divisor 2-2, zero. Enter therefore fails,
    // and the next Undo takes back the closing bracket instead.
    u.calc.run("1 / ( 2 + k:- 2 ) Enter");
    EXPECT_EQ(utf8(f.curExpr), "1/(2-2)");
    u.calc.run("Undo");
    EXPECT_EQ(utf8(f.curExpr), "1/(2-2"); // the failed "=" was no step
}

TEST(Undo, ForgetStartsAfreshFromTheTapeAsItStands) {
    Calculator calc;
    calc.run("2 + 3 Enter");
    Form1& f = calc.form;
    // Forgetting and appending share one act, and the state it ends with is the base for the next
    // step. Undoing the 5 must therefore keep the appended line: entries 5 and 6 are filled, so
    // the count is 7.
    f.act([&f] {
        f.undoSteps.forget();
        f.tape.append(U"7*6=42"); // a tape changed outside the steps
    });
    EXPECT_FALSE(f.undoSteps.canUndo());
    calc.run("5 Undo");
    calc.check({.expr = "2+3", .lastLine = "7*6=42", .historyCount = 7}, "the 5 undone");
    EXPECT_FALSE(f.undoSteps.canUndo());
}

TEST(Undo, ANewChangeDropsTheRedoSteps) {
    Calculator calc;
    calc.run("2 + 3 Undo Undo");
    EXPECT_TRUE(calc.form.undoSteps.canRedo());
    calc.run("7");
    EXPECT_FALSE(calc.form.undoSteps.canRedo());
    calc.run("Redo");
    calc.check({.expr = "27"}, "redo after a new change");
    // Only two steps exist, the 2 and the 7; the third Undo finds none and must change nothing.
    calc.run("Undo Undo Undo");
    calc.check({.expr = "", .keys = "-+-+-++-++"}, "back at the start");
    EXPECT_FALSE(calc.form.undoSteps.canUndo());
}

TEST(Undo, UndoOfASequenceWalksBackStepByStep) {
    Calculator calc;
    calc.run("2 + 3 Enter X 4 Enter");
    const struct {
        const char* expr;
        const char* text1;
        const char* lastLine;
    } back[] = {
        {"2+3*4", "4 ", "2+3=5"}, {"2+3*", "0 ", "2+3=5"}, {"2+3", "5 ", "2+3=5"},
        {"2+3", "3 ", kRule},     {"2+", "0 ", kRule},     {"2", "2 ", kRule},
        {"", "0 ", kRule},
    };
    // Seven keys, seven rows. The two rows with 2+3 differ in the number box and the tape: the
    // first undoes X, the second the first Enter.
    for (const auto& row : back) {
        calc.run("Undo");
        calc.check({.expr = row.expr, .text1 = row.text1, .lastLine = row.lastLine}, row.expr);
    }
    EXPECT_FALSE(calc.form.undoSteps.canUndo());
    calc.run("Redo Redo Redo Redo Redo Redo Redo");
    calc.check({.expr = "2+3*4", .text1 = "14 ", .lastLine = "2+3*4=14", .historyCount = 7},
               "all redone");
}

// A tape of 1001 entries, each finished line its own, with the view
// scrolled up from the newest.
void fillTape(WithCommands& u) {
    std::string bytes;
    // Open writes from entry 2 on, so line i lands in entry i+1 and 999 lines end at entry 1000,
    // giving a count of 1001.
    for (int i = 1; i <= 999; ++i) {
        bytes += std::to_string(i) + "+1=" + std::to_string(i + 1) + "\r\n";
    }
    u.writeOpenFile(bytes);
    Form1& f = u.calc.form;
    u.calc.run("Open");
    // The bottom line shown is the entry before the bar's value: 998 shows entry 997, which holds
    // 996+1=997.
    f.act([&f] { f.tape.VSl1.setValue(998); });
    // Replaces the file only after it was opened, so that a later Open brings a short tape instead
    // of the same full one.
    u.writeOpenFile("1+1=2\r\n7*6=42\r\n");
    ASSERT_EQ(f.tape.historyCount, 1001);
}

TEST(Undo, NewAndOpenOfAFullTapeComeBackWhole) {
    for (const char* command : {"New", "Open"}) {
        SCOPED_TRACE(command);
        WithCommands u;
        fillTape(u);
        Form1& f = u.calc.form;
        u.calc.run("5 X 3");
        const Whole full = whole(f);
        const int scrolled = f.tape.VSl1.value();
        u.calc.run(command);
        const Whole replaced = whole(f);
        // New leaves 5 entries and Open 4, so the undo has to bring back the count along with the
        // lines.
        ASSERT_NE(f.tape.historyCount, 1001);

        u.calc.run("Undo");
        EXPECT_TRUE(whole(f) == full);
        u.calc.check({.expr = "5*3", .text1 = "3 ", .lastLine = "999+1=1000", .historyCount = 1001},
                     "undone");
        EXPECT_EQ(f.tape.VSl1.value(), scrolled);
        EXPECT_EQ(utf8(f.tape.dey2.caption), "996+1=997"); // as scrolled

        u.calc.run("Redo");
        EXPECT_TRUE(whole(f) == replaced);
    }
}

TEST(Undo, OpenOverTheIntroBlockComesBack) {
    // Three lines over entries 2 to 4 of a fresh tape, whose empty entries
    // after it look alike.
    WithCommands u;
    u.writeOpenFile("1\r\n2\r\n3\r\n");
    const Whole start = whole(u.calc.form);
    u.calc.run("Open");
    // The count is 5 before and after, so only the contents of entries 2 to 4 tell the two tapes
    // apart.
    u.calc.check({.lastLine = "3", .historyCount = 5}, "opened");
    u.calc.run("Undo");
    EXPECT_TRUE(whole(u.calc.form) == start);
    u.calc.check({.lastLine = kRule, .historyCount = 5}, "undone");
}

TEST(Undo, EqualsOnAFullTapeKeepsOnlyTheDroppedLine) {
    WithCommands u;
    fillTape(u);
    Form1& f = u.calc.form;
    u.calc.run("8 X 8");
    const Whole before = whole(f);
    // Taken after typing 8*8, so the difference below measures the Enter step alone.
    const std::size_t held = f.undoSteps.bytes();
    u.calc.run("Enter");
    EXPECT_EQ(utf8(f.tape.history[1000]), "8*8=64");
    EXPECT_EQ(utf8(f.tape.history[5]), "5+1=6"); // 4+1=5 gave way
    // one short line kept, not a tape
    EXPECT_LT(f.undoSteps.bytes() - held, 4096u);
    const Whole after = whole(f);
    u.calc.run("Undo");
    EXPECT_TRUE(whole(f) == before);
    EXPECT_EQ(utf8(f.tape.history[5]), "4+1=5");
    u.calc.run("Redo");
    EXPECT_TRUE(whole(f) == after);
}

TEST(Undo, AThousandStepsOnAFullTapeAllComeBack) {
    WithCommands u;
    fillTape(u);
    Form1& f = u.calc.form;
    const Whole start = whole(f);
    // The 250 rounds make 1000 steps, and the Open in fillTape made one before them. That oldest
    // step falls off at the limit, so undoing everything ends at the full tape. Each round also
    // pushes out a tape line that Undo must put back.
    for (int i = 0; i < 250; ++i) {
        u.calc.run("k:" + std::to_string(i + 1) + " + 1 =C"); // four steps
    }
    EXPECT_EQ(f.undoSteps.steps(), UndoHistory::kMaxSteps);
    EXPECT_LT(f.undoSteps.bytes(), std::size_t{4} << 20);
    const Whole end = whole(f);
    for (std::size_t i = 0; i < UndoHistory::kMaxSteps; ++i) {
        u.calc.run("Undo");
    }
    EXPECT_FALSE(f.undoSteps.canUndo());
    EXPECT_TRUE(whole(f) == start);
    for (std::size_t i = 0; i < UndoHistory::kMaxSteps; ++i) {
        u.calc.run("Redo");
    }
    EXPECT_TRUE(whole(f) == end);
}

TEST(Undo, TheOldestStepsGiveWayPastTheLimit) {
    Calculator calc;
    // Even rounds type 7, odd ones delete it. The eleven dropped steps are rounds 0 to 10, and
    // round 10 typed a 7, so the walk back ends on "7". Dropping an even number would end on an
    // empty line, which looks like a fresh start.
    for (std::size_t i = 0; i < UndoHistory::kMaxSteps + 11; ++i) {
        calc.run(i % 2 == 0 ? "7" : "Del");
    }
    EXPECT_EQ(calc.form.undoSteps.steps(), UndoHistory::kMaxSteps);
    for (std::size_t i = 0; i < UndoHistory::kMaxSteps; ++i) {
        calc.run("Undo");
    }
    EXPECT_FALSE(calc.form.undoSteps.canUndo());
    calc.check({.expr = "7"}, "the oldest kept step's start"); // eleven steps were dropped
}

} // namespace
} // namespace calc::test
