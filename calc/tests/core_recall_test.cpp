// The keys beside the key rules: Up and Down recall tape expressions, Ctrl+C
// and Ctrl+Shift+C copy, the wheel moves the tape's scroll bars.
#include "commands_fixture.h"

#include "calc/wheel.h"

#include <vector>

namespace calc::test {
namespace {

// Starts with a known text, so a copy that writes nothing can be told from one that writes an
// empty text.
class RecordingClipboard : public Clipboard {
  public:
    Text text() override { return content; }
    void setText(const Text& text) override { content = text; }
    Text content = U"before";
};

// Eight finished lines: entries 5 to 12 hold "1+1=2" to "8+8=16".
constexpr const char* kEight = "k:1+1_ k:2+2_ k:3+3_ k:4+4_ k:5+5_ k:6+6_ k:7+7_ k:8+8_ ";

// Rows fill these members by position, so a nullptr or -1 stands in for a member that is skipped
// on the way to a later one. keys is a std::string because eight() builds its sequences at run
// time.
struct Row {
    const char* name;
    std::string keys;
    Expect expect;
    const char* clipboard = nullptr; // what the clipboard holds
    int vsl1 = -1;                   // VSl1's value
    const char* top = nullptr;       // dey6, the oldest line shown
    const char* bottom = nullptr;    // dey2, the newest line shown
};

void runRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        Calculator calc;
        RecordingClipboard clipboard;
        // Attached before the keys run, so that copies made within the row land in this row's own
        // clipboard.
        calc.form.services.clipboard = &clipboard;
        calc.run(row.keys);
        const std::string where = std::string(row.name) + ": " + row.keys;
        calc.check(row.expect, where);
        // Set only after check, which adds the same trace itself; earlier, its failures would
        // carry the text twice.
        SCOPED_TRACE(where);
        if (row.clipboard != nullptr) {
            EXPECT_EQ(utf8(clipboard.content), row.clipboard) << "clipboard";
        }
        if (row.vsl1 != -1) {
            EXPECT_EQ(calc.form.tape.VSl1.value(), row.vsl1) << "VSl1";
        }
        if (row.top != nullptr) {
            EXPECT_EQ(utf8(calc.form.tape.dey6.caption), row.top) << "dey6";
        }
        if (row.bottom != nullptr) {
            EXPECT_EQ(utf8(calc.form.tape.dey2.caption), row.bottom) << "dey2";
        }
    }
}

// kEight ends in a blank, so the keys given here start a new token. The "_" that ends each of its
// sums types the blank that finishes the line and puts it on the tape.
std::string eight(const char* keys) {
    return std::string(kEight) + keys;
}

TEST(Recall, WalksTheTapeAndComesBack) {
    runRows({
        {"Up takes the newest expression onto the line",
         "k:2+3_ k:4*5_ Up",
         {.expr = "4*5", .number = "5", .text1 = "20 ", .dey = "4*5", .historyCount = 7}},
        {"each further Up goes one entry back", "k:2+3_ k:4*5_ Up Up", {.expr = "2+3"}},
        {"Up at the oldest expression stays there", "k:2+3_ k:4*5_ Up Up Up Up", {.expr = "2+3"}},
        {"Down goes one entry forward", "k:2+3_ k:4*5_ Up Up Down", {.expr = "4*5"}},
        {"Down past the newest brings back the line before the first Up",
         "k:2+3_ k:4*5_ k:7+ Up Up Down Down",
         {.expr = "7+", .number = "", .dey = "7+"}},
        {"Down after the walk ended changes nothing",
         "k:2+3_ k:7+ Up Down Down Down",
         {.expr = "7+"}},
        {"Up after the walk ended starts again at the newest",
         "k:2+3_ k:4*5_ k:7+ Up Up Down Down Up",
         {.expr = "4*5"}},
        {"Down without a walk changes nothing", "k:2+3_ k:7 Down", {.expr = "7", .dey = "7"}},
        {"Up with no finished line on the tape changes nothing", "k:7 Up", {.expr = "7"}},
        {"a recalled line's ) before any ( closes nothing",
         "Tape:2)*(3=6 Up",
         {.expr = "2)*(3", .openBrackets = 1, .inBracket = 1}},
        {"typing ends the walk, and Up starts again from the line typed",
         "k:2+3_ k:4*5_ Up Up k:1 Up Down Down",
         {.expr = "2+31"}},
        {"an edit undone still ends the walk", "k:2+3_ k:4*5_ Up Up k:1< Up", {.expr = "4*5"}},
        {"C ends the walk: Down does not bring back the typed line",
         "k:2+3_ k:7 Up C Down",
         {.expr = ""}},
        {"Enter on a recalled line appends it, and Up then starts at that new line",
         "k:2+3_ k:4*5_ Up Up Enter",
         {.expr = "2+3", .text1 = "5 ", .lastLine = "2+3=5", .historyCount = 8}},
        {"the walk after Enter starts at the appended line",
         "k:2+3_ k:4*5_ Up Up Enter Up Up",
         {.expr = "4*5", .historyCount = 8}},
        {"the acceptance sequence leaves 5 on the clipboard",
         "k:2+3_ k:4*5_ Up Up Enter Ctrl+C",
         {.lastLine = "2+3=5"},
         "5"},
        {"a view-only key (wheel) keeps the walk going",
         "k:2+3_ k:4*5_ k:6*7_ Up Wheel:-1 Up",
         {.expr = "4*5"}},
    });
}

// The expression of the newest tape entry with "=", where the next Up
// starts; "" when there is none.
std::string newestExpression(const Form1& f) {
    for (int i = f.tape.historyCount - 1; i >= 0; --i) {
        const std::string entry = utf8(f.tape.history[static_cast<std::size_t>(i)]);
        if (const auto at = entry.find('='); at != std::string::npos) {
            return entry.substr(0, at);
        }
    }
    return "";
}

// Each handler that changes the line or the tape ends the walk: Down then
// changes nothing, and Up starts again at the newest expression. On a walk
// at "(4*5" that began on the line "9", a walk that went on would show
// "6*7" (or bring back "9") at Down.
TEST(Recall, EachChangeOfTheLineOrTheTapeEndsTheWalk) {
    struct Change {
        const char* keys;
        const char* recalled = "(4*5"; // the tape line walked to, before its "="
    };
    const Change changes[] = {
        {"7"},
        {"k:7"},
        {"."},
        {"+"},
        {"-"},
        {"X"},
        {"/"},
        {"("},
        {")"},
        {"+/-"},
        {"Del"},
        {"C"},
        {"="},
        {"=C"},
        {"Esc"},
        {"Enter"},
        {"k:<"},
        {"k:_"},
        {"k:-"},
        {"k:+"},
        {"k:("},
        {"Paste"},
        {"New"},
        {"Open"},
        {"m:5"},
        {"Undo"},
        {"Undo Redo"},
        {"Right:3"},
        {"Hover:2:1 Double:2"},
        {"1/x", "4*5+"},
        {"k:-", "4*5+"},
    };
    for (const Change& change : changes) {
        for (const char* next : {"Down", "Up"}) {
            WithCommands c;
            c.writeOpenFile("1+1=2\r\n3*3=9\r\n");
            c.calc.run(std::string("k:2+3_ Tape:") + change.recalled + "=20 k:6*7_ k:9 Up Up");
            ASSERT_EQ(utf8(c.calc.form.curExpr), change.recalled) << "the walk";
            c.calc.run(change.keys);
            const std::string line = utf8(c.calc.form.curExpr);
            const std::string newest = newestExpression(c.calc.form);
            c.calc.run(next);
            EXPECT_EQ(utf8(c.calc.form.curExpr), std::string(next) == "Down" ? line : newest)
                << change.recalled << " then " << change.keys << " then " << next;
        }
    }
}

// What changes neither the line nor the tape leaves the walk going.
TEST(Recall, ViewsAndCopiesKeepTheWalk) {
    for (const char* keep : {"Hover:2:1", "Wheel:-1", "Wheel2:1", "Ctrl+C", "Ctrl+Shift+C", "?"}) {
        Calculator calc;
        calc.run("k:2+3_ k:4*5_ k:6*7_ k:9 Up Up");
        calc.run(keep);
        calc.run("Down");
        calc.check({.expr = "6*7"}, keep);
        calc.run("Down");
        calc.check({.expr = "9"}, keep);
    }
}

// The view follows: the recalled entry stays in sight, at the top line once
// the walk leaves the newest five; VSl1 agrees with what is shown.
TEST(Recall, TheViewFollowsTheEntry) {
    // When the view agrees with VSl1, its value is one past the newest line shown, and the top
    // line is entry value - 5. Eight sums fill entries 5 to 12, so 13 shows entries 8 to 12,
    // "4+4=8" to "8+8=16". The sixth Up reaches entry 7, which is outside that view; it becomes
    // the top line with VSl1 at 7 + 5 = 12.
    runRows({
        {"within the newest five the view shows them",
         eight("Up Up Up Up Up"),
         {.expr = "4+4"},
         nullptr,
         13,
         "4+4=8",
         "8+8=16"},
        {"further back the entry is the top line",
         eight("Up Up Up Up Up Up"),
         {.expr = "3+3"},
         nullptr,
         12,
         "3+3=6",
         "7+7=14"},
        {"the oldest expression on the top line; the intro is skipped",
         eight("Up Up Up Up Up Up Up Up Up"),
         {.expr = "1+1"},
         nullptr,
         10,
         "1+1=2",
         "5+5=10"},
        {"Down moves the view forward with the entry",
         eight("Up Up Up Up Up Up Up Up Down"),
         {.expr = "2+2"},
         nullptr,
         11,
         "2+2=4",
         "6+6=12"},
        {"VSl1 lagging behind an append is brought along",
         eight("Wheel:20 k:9+9_ Up"),
         {.expr = "9+9"},
         nullptr,
         14,
         "5+5=10",
         "9+9=18"},
        {"the wheel from a recalled view goes on from there",
         eight("Up Up Up Up Up Up Up Up Wheel:1"),
         {.expr = "1+1"},
         nullptr,
         11,
         "2+2=4"},
    });
}

TEST(Recall, SkipsLinesWithoutAnExpression) {
    Calculator calc;
    calc.run("k:1+1_");
    // Goes to the tape directly, as entry 6 between "1+1=2" at 5 and "2+2=4" at 7. With no
    // expression to recall in it, Up steps from 7 to 5 and Down from 5 to 7.
    calc.form.tape.append(U"a note");
    calc.run("k:2+2_ Up");
    calc.check({.expr = "2+2"}, "newest");
    calc.run("Up");
    calc.check({.expr = "1+1"}, "the note is passed over");
    calc.run("Up");
    calc.check({.expr = "1+1"}, "the intro is passed over");
    calc.run("Down");
    calc.check({.expr = "2+2"}, "forward over the note");
}

TEST(Recall, APreviewWithTheMouseKeepsTheWalk) {
    Calculator calc;
    calc.run(eight("Up"));
    calc.form.deyN_MouseMove(2, 148 * 4); // over the 1 of "16" in "8+8=16"
    calc.check({.text1 = "16 "}, "previewed");
    // Tells the two outcomes apart: a walk ended by the preview would start again at 8+8, a live
    // one goes back to 7+7.
    calc.run("Up");
    calc.check({.expr = "7+7"}, "the walk went on");
}

// Up, Down, the copies and the wheel change only the line (Up and Down) or
// the view: Text1, the beeps and the tape stay as they were, and so do the
// number, the keys and the brackets unless the line changed (see below).
TEST(BesideKeys, LeaveTheRestAsItWas) {
    const char* prefixes[] = {"", "k:2+3_ k:4*5_", "k:2+3_ k:(7+1", "k:1.5*2= k:-"};
    const char* sequences[] = {"Up",     "Up Up",        "Up Down", "Up Up Down Down",
                               "Ctrl+C", "Ctrl+Shift+C", "Wheel:2", "Wheel2:-1"};
    for (const char* prefix : prefixes) {
        for (const char* keys : sequences) {
            Calculator calc;
            RecordingClipboard clipboard;
            calc.form.services.clipboard = &clipboard;
            calc.run(prefix);
            const Form1& f = calc.form;
            const std::string keyState = keyStates(f);
            const Text number = f.curNumber;
            const Text text1 = f.Text1.text;
            const auto colour = f.Text1.foreColor;
            const auto brackets = f.openBrackets;
            const bool inBracket = f.inBracket;
            const int beeps = calc.beeper.count;
            const auto history = f.tape.history;
            const auto count = f.tape.historyCount;
            const Text line = f.curExpr;
            calc.run(keys);
            SCOPED_TRACE(std::string(prefix) + " then " + keys);
            if (f.curExpr != line) {
                continue; // a recalled line brings its own number, keys and brackets
            }
            EXPECT_EQ(keyStates(f), keyState);
            EXPECT_EQ(f.curNumber, number);
            EXPECT_EQ(f.Text1.text, text1);
            EXPECT_EQ(f.Text1.foreColor, colour);
            EXPECT_EQ(f.openBrackets, brackets);
            EXPECT_EQ(f.inBracket, inBracket);
            EXPECT_EQ(calc.beeper.count, beeps);
            EXPECT_EQ(f.tape.history, history);
            EXPECT_EQ(f.tape.historyCount, count);
        }
    }
}

// A recalled line's brackets are its own: an open bracket of the line it
// replaced would let ")" close a bracket the line never opened. Down back
// to the line of before brings its brackets back.
TEST(BesideKeys, ARecalledLineBringsItsBrackets) {
    Calculator calc;
    // The fifth column of the key states is ")". It must go off with the recalled 2+3, which has
    // nothing to close, and come on again when Down restores "(7+1" with its one open bracket.
    calc.run("k:2+3_ k:(7+1 Up");
    calc.check({.expr = "2+3", .openBrackets = 0, .inBracket = 0, .keys = "++++-+++++"}, "Up");
    calc.run("Down");
    calc.check({.expr = "(7+1", .openBrackets = 1, .inBracket = 1, .keys = "++++++++++"}, "Down");
}

// A recalled line leaves the number and every key as typing it from an
// empty line does, whatever the line before it left: Space (which ends a
// line with its operators off), "C", a bracket or a point.
TEST(Recall, LeavesTheKeysOfTypingTheLine) {
    // lines the tape keeps as typed: brackets closed, no operator at the end
    const char* typed[] = {"k:250+100", "k:2*(3+4)", "k:(5)*3", "k:5.2+3", "k:7.5", "k:.5",
                           "k:(2+3)",   "k:1+.",     "k:5*3-",  "k:(2).5", "k:(2)3"};
    const char* before[] = {"k:_", "C", "k:(", "k:8.", "k:6*"};
    for (const char* keys : typed) {
        Calculator fresh;
        fresh.run(keys);
        for (const char* last : before) {
            Calculator calc;
            calc.run(std::string(keys) + " Enter C " + last + " Up");
            calc.check({.expr = utf8(fresh.form.curExpr).c_str(),
                        .number = utf8(fresh.form.curNumber).c_str(),
                        .openBrackets = fresh.form.openBrackets,
                        .inBracket = fresh.form.inBracket ? 1 : 0,
                        .keys = keyStates(fresh.form).c_str()},
                       std::string(keys) + " recalled after " + last);
        }
    }
}

TEST(Recall, GoesOnFromARecalledLineAsFromATypedOne) {
    runRows({
        {"from an empty line the operators are on",
         "k:250+100_ k:_ Up k:+1 Enter",
         {.expr = "250+100+1", .lastLine = "250+100+1=351"}},
        {"Del and the zero too", "k:250+100_ C Up Del Del k:05 Enter", {.lastLine = "250+105=355"}},
    });
}

TEST(Copy, PutsTheShownNumberOrTheNewestLineOnTheClipboard) {
    // The empty {} checks nothing of the form, so such a row tests the clipboard alone. In the
    // last row the line holds 2+3 while the copy is still "4*5=20": it comes from the end of the
    // tape, not from the recalled entry.
    runRows({
        {"Ctrl+C copies the result without its blanks", "k:2+3_ Ctrl+C", {}, "5"},
        {"a negative result keeps its sign", "k:2+-7_ Ctrl+C", {}, "-5"},
        {"the number being typed", "k:12.5 Ctrl+C", {.expr = "12.5"}, "12.5"},
        {"at the start the shown 0", "Ctrl+C", {}, "0"},
        {"a fraction as the edit box shows it", "k:1/4_ Ctrl+C", {.text1 = "0.25 "}, "0.25"},
        {"Ctrl+Shift+C copies the newest tape line", "k:2+3_ k:4*5_ Ctrl+Shift+C", {}, "4*5=20"},
        {"a recall changes nothing of what Ctrl+Shift+C copies",
         "k:2+3_ k:4*5_ Up Up Ctrl+Shift+C",
         {.expr = "2+3"},
         "4*5=20"},
    });
}

TEST(Copy, NothingToCopyLeavesTheClipboard) {
    Calculator calc;
    RecordingClipboard clipboard;
    calc.form.services.clipboard = &clipboard;
    calc.form.Text1.text = Text(U" ");
    calc.form.tape.history[4].clear();
    calc.run("Ctrl+C Ctrl+Shift+C");
    EXPECT_EQ(utf8(clipboard.content), "before");
    calc.form.services.clipboard = nullptr;
    calc.run("Ctrl+C Ctrl+Shift+C"); // no clipboard: nothing happens
}

TEST(Wheel, MovesTheTapeBarsAsTheirArrowsDo) {
    // 35 characters: the bar of its line steps one number at a time.
    const std::string longLine = "k:1234567890+1234567890+12_ ";
    runRows({
        {"one notch down shows one entry further on",
         eight("Wheel:1"),
         {},
         nullptr,
         7,
         "        Tabulon        ",
         "2+2=4"},
        {"up at the first position stays", eight("Wheel:-1"), {}, nullptr, 6, nullptr, "8+8=16"},
        {"many notches stop at the newest entries",
         eight("Wheel:20"),
         {},
         nullptr,
         13,
         "4+4=8",
         "8+8=16"},
        {"notches back and forth", eight("Wheel:5 Wheel:-2"), {}, nullptr, 9, nullptr, "4+4=8"},
        {"on the line's bar one notch moves the window by a number",
         longLine + "Wheel2:-1",
         {},
         nullptr,
         -1,
         nullptr,
         "234567890+1234567890+12=246"},
        {"the second notch stops at the start of the line",
         longLine + "Wheel2:-2",
         {},
         nullptr,
         -1,
         nullptr,
         "1234567890+1234567890+12=24"},
    });
}

TEST(Wheel, EachNotchTakesTheStepTheBarHasThen) {
    controls::ScrollBar bar{{0, 100, 50, 1, 10}};
    std::vector<int> seen;
    bar.onChange = [&] {
        seen.push_back(bar.value());
        bar.setSmallChange(5);
    };
    arrowSteps(bar, 3);
    EXPECT_EQ(seen, (std::vector<int>{51, 56, 61}));
    arrowSteps(bar, -20);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(seen.size(), 3U + 13U); // 56, 51, ..., 1, 0: no call once at the end
}

TEST(Wheel, TurnsBecomeSteps) {
    // Only the addresses of these two matter: they stand for two different places the wheel can be
    // over, though both hold 0.
    const int tapeLine = 0;
    const int bar = 0;
    // One wheel event and the steps it must return. A notch is 120 units; on either axis a
    // negative amount steps on and a positive one steps back, unless inverted is set.
    struct Turn {
        const int* target;
        int x, y;
        bool inverted;
        int steps;
    };
    struct Case {
        const char* name;
        std::vector<Turn> turns;
    };
    // Turns within a case build on each other. After -180 one step is returned and -60 is left, so
    // a further -60 completes the second step. A change of target drops the remainder: the -60 on
    // the tape line is lost once the bar gets its turn, and two more halves on the tape line are
    // needed for a step.
    const std::vector<Case> cases = {
        {"a notch away from the user steps back", {{&tapeLine, 0, 120, false, -1}}},
        {"a notch toward the user steps on", {{&tapeLine, 0, -120, false, 1}}},
        {"three notches at once", {{&tapeLine, 0, 360, false, -3}}},
        {"an inverted turn is turned back", {{&tapeLine, 0, 120, true, 1}}},
        {"the larger axis counts", {{&bar, -240, 120, false, 2}, {&bar, 30, -20, false, 0}}},
        {"the vertical wins a tie", {{&bar, -120, 120, false, -1}}},
        {"parts of a notch add up", {{&tapeLine, 0, -60, false, 0}, {&tapeLine, 0, -60, false, 1}}},
        {"what is left over carries on",
         {{&tapeLine, 0, -180, false, 1}, {&tapeLine, 0, -60, false, 1}}},
        {"parts in both directions cancel",
         {{&tapeLine, 0, 60, false, 0},
          {&tapeLine, 0, -60, false, 0},
          {&tapeLine, 0, -60, false, 0}}},
        {"another target starts from nothing",
         {{&tapeLine, 0, -60, false, 0},
          {&bar, 0, -60, false, 0},
          {&tapeLine, 0, -60, false, 0},
          {&tapeLine, 0, -60, false, 1}}},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so that no part of a notch carries over into the next one.
        WheelSteps wheel;
        std::vector<int> steps;
        std::vector<int> expected;
        for (const Turn& t : c.turns) {
            steps.push_back(wheel.turn(t.target, t.x, t.y, t.inverted));
            expected.push_back(t.steps);
        }
        EXPECT_EQ(steps, expected) << c.name;
    }
}

} // namespace
} // namespace calc::test
