#include "commands_fixture.h"

namespace calc::test {
namespace {

TEST(Equal, Table) {
    // expr and lastLine differ on purpose. "2 + =" keeps 2+ on the line but records 2=2, and "( 2
    // + 3 =" records (2+3)=5 while the line still lacks its ")" and openBrackets stays 1, so
    // typing can go on from there.
    const Case cases[] = {
        {"sum",
         "2 + 3 =",
         {.expr = "2+3",
          .text1 = "5 ",
          .dey = "2+3",
          .keys = "++++-++++-",
          .beeps = 4,
          .lastLine = "2+3=5",
          .historyCount = 6}},
        {"trailing operator dropped",
         "2 + =",
         {.expr = "2+", .text1 = "2 ", .keys = "-+-+--++++", .lastLine = "2=2"}},
        {"open bracket closed",
         "( 2 + 3 =",
         {.expr = "(2+3",
          .openBrackets = 1,
          .inBracket = 1,
          .keys = "+++++++++-",
          .lastLine = "(2+3)=5"}},
        {"open multiplication dropped",
         "5 X ( =",
         {.expr = "5*(", .openBrackets = 1, .inBracket = 0, .lastLine = "5=5"}},
        // The line is kept with its "(": an operator after it would make
        // "5*(*", so the operators stay off as after "(".
        {"operators stay off after = on an open bracket",
         "5 X ( =",
         {.expr = "5*(", .keys = "-+-++-++++", .lastLine = "5=5"}},
        {"bracket left open outside it is not closed: the parser rejects it",
         "( 2 + ( 3 ) =",
         {.expr = "(2+(3)", .openBrackets = 1, .historyCount = 5}},
        {"a third", "1 / 3 =", {.text1 = "0.3333333333 ", .lastLine = "1/3=0.3333333333"}},
        {"Enter presses =", "2 X 4 Enter", {.text1 = "8 ", .lastLine = "2*4=8"}},
        {"negative result keeps its zero", "1 - 1 . 5 =", {.text1 = "-0.5 "}},
        {"sign typed after times goes with it",
         "k:5*- Enter",
         {.expr = "5*-", .lastLine = "5=5", .historyCount = 6}},
        {"sign typed after divide goes with it", "k:8/- Enter", {.lastLine = "8=8"}},
    };
    runTable(cases);
}

TEST(Equal, TidyingTheEnd) {
    const struct {
        const char* expr;
        const char* line;
        // Off only in the rows where the dropped tail contains a "(": 5*( loses "*(" and with it
        // the bracket, whereas 5*- loses no bracket and keeps the flag.
        bool inBracketAfter;
    } rows[] = {
        {"5*-", "5=5", true},  // the sign goes with its operator
        {"5/-", "5=5", true},  // likewise
        {"5+", "5=5", true},   // a trailing operator
        {"52r", "5=5", true},  // a root sign of fewer than four characters
        {"5+2r", "5=5", true}, // four or more: the operator before it too
        {"5*(", "5=5", false},  {"5/(", "5=5", false},  {"5*-(", "5=5", false},
        {"5/(-", "5=5", false}, {"4*(-", "4=4", false},
    };
    for (const auto& row : rows) {
        Calculator calc;
        calc.setLine(row.expr, "");
        // Set by hand, so that a flag cleared by = can be told from one that was never on.
        calc.form.inBracket = true;
        calc.form.Command2_clicked();
        calc.check({.expr = row.expr, .lastLine = row.line}, row.expr);
        EXPECT_EQ(calc.form.inBracket, row.inBracketAfter) << row.expr;
    }
}

TEST(Equal, RepeatAndExactness) {
    Calculator calc;
    calc.run("2 + 3 = =");
    // Five presses give five beeps, so the second = is heard, yet it adds no entry because the
    // tape already ends with this line.
    calc.check({.beeps = 5, .lastLine = "2+3=5", .historyCount = 6}, "same line twice");

    const struct {
        int places;
        const char* keys;
        const char* result;
    } rows[] = {
        {2, "1 / 3 =", "0.33 "},    {1, "1 / 4 =", "0.2 "}, // halves go to the even digit
        {1, "3 / 4 =", "0.8 "},     {12, "2 / 3 =", "0.666666666667 "},
        {3, "1 . 0 0 0 4 =", "1 "},
    };
    for (const auto& row : rows) {
        // A new calculator for each row, so neither the number of places nor the tape carries
        // over. 1/4 to 1 place is a tie and goes to the even 0.2; 3/4 goes to 0.8.
        Calculator c;
        c.form.m_clicked(row.places);
        c.run(row.keys);
        c.check({.text1 = row.result}, row.keys);
    }
}

TEST(EqualClear, Table) {
    const Case cases[] = {
        {"sum",
         "2 + 3 =C",
         {.expr = "",
          .number = "",
          .text1 = "5 ",
          .dey = "",
          .openBrackets = 0,
          .inBracket = 0,
          .keys = "-+-+-++-+-",
          .beeps = 4,
          .lastLine = "2+3=5",
          .historyCount = 6}},
        {"closes and counts down the brackets",
         "( ( 2 + 3 =C",
         {.openBrackets = 0, .lastLine = "((2+3))=5"}},
        {"space evaluates and clears", "2 + 3 k:_", {.expr = "", .lastLine = "2+3=5"}},
        {"repeat of the line on dey2", "2 + 3 =C 2 + 3 =C", {.historyCount = 6}},
        {"after = the same line is not repeated", "2 + 3 = =C", {.historyCount = 6}},
        {"nor the newest line with blanks around it",
         "Tape:_2+3=5__ 2 + 3 =C",
         {.historyCount = 6}},
        {"a line longer than dey2 shows goes on once by = then = C",
         "1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 = =C",
         {.lastLine = "1+1+1+1+1+1+1+1+1+1+1+1+1+1=14", .historyCount = 6}},
        {"= C twice on a long line goes on once",
         "1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 =C 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + "
         "1 + 1 + 1 + 1 + 1 + 1 =C",
         {.historyCount = 6}},
        {"no zero begins the next line", "2 =C k:05", {.expr = "5", .number = "5"}},
    };
    runTable(cases);
}

TEST(Equal, RefusedLines) {
    // Once the dangling tail is dropped, none of these leaves anything to evaluate, so no entry is
    // made and the line stays.
    const char* const lines[] = {"", "-", "(", "-(", "2r"};
    for (const char* text : lines) {
        Calculator calc;
        calc.setLine(text, "");
        // Read after setLine, so the check below compares against the states that = itself found.
        const std::string keys = keyStates(calc.form);
        calc.form.Command2_clicked();
        calc.check(
            {.expr = text, .text1 = "0 ", .keys = keys.c_str(), .beeps = 0, .historyCount = 5},
            std::string("= on \"") + text + "\"");
        calc.form.CO_clicked();
        // The same calculator is used again, and = made no sound, so the single beep counted here
        // belongs to = C.
        calc.check({.expr = text, .beeps = 1, .historyCount = 5},
                   std::string("= C on \"") + text + "\"");
    }
}

TEST(Equal, RejectedTextStaysForEditing) {
    // Both keys must treat a rejected line alike; in particular = C may not clear it, or there
    // would be nothing left to mend.
    for (const bool clear : {false, true}) {
        Calculator calc;
        calc.run("( 2");
        calc.setLine("(2+)*3", "3"); // as a paste can bring it
        calc.form.inBracket = true;
        clear ? calc.form.CO_clicked() : calc.form.Command2_clicked();
        // Two beeps come from typing "( 2" and the third from the failed key. The open bracket
        // counted here is the typed one.
        calc.check({.expr = "(2+)*3",
                    .dey = "(2+)*3",
                    .openBrackets = 1,
                    .inBracket = 1,
                    .beeps = 3,
                    .historyCount = 5},
                   clear ? "= C" : "=");
        EXPECT_FALSE(calc.form.syntaxError.empty());
        // Three deletions take the 3, the * and the ")" away and leave (2+, so the new 3 and ")"
        // make (2+3). The evaluation that then succeeds must also empty syntaxError.
        calc.run("Del Del Del 3 ) =");
        calc.check({.lastLine = "(2+3)=5"}, "after mending the line");
        EXPECT_TRUE(calc.form.syntaxError.empty());
    }
}

// The reason of a failed "=" lasts until the next key, whatever it does,
// or until another command changes the line; the view, the copies, the
// exactness and the tape alone leave it.
TEST(Equal, TheReasonLastsUntilTheNextKeyOrAChangeOfTheLine) {
    struct Event {
        const char* keys;
        bool key; // pressed as a key
        bool stays;
    };
    const Event events[] = {
        {"?", true, false},         {"Down", true, false},     {"Ctrl+C", true, false},
        {"Paste", false, false},    {"New", false, false},     {"Right:2", false, false},
        {"Undo", false, false},     {"Redo", false, false},    {"Hover:2:1 Double:2", false, false},
        {"Hover:2:1", false, true}, {"Wheel:-1", false, true}, {"Ctrl+Shift+C", false, true},
        {"m:5", false, true},       {"Open", false, true},
    };
    for (const Event& event : events) {
        WithCommands c;
        c.writeOpenFile("1+1=2\r\n");
        Form1& f = c.calc.form;
        c.calc.run("k:2+3_ k:4*5_ Undo");
        c.calc.setLine("1/0", "0");
        c.calc.run("=");
        ASSERT_EQ(utf8(f.syntaxError), "Division by zero at character 2");
        ASSERT_EQ(f.syntaxErrorAt, 2U);
        if (event.key) {
            f.pressKey([&] { c.calc.run(event.keys); });
        } else {
            c.calc.run(event.keys);
        }
        EXPECT_EQ(f.syntaxError.empty(), !event.stays) << event.keys;
        EXPECT_EQ(f.syntaxErrorAt, event.stays ? 2U : 0U) << event.keys;
    }
}

// Everything a failed "=" or "= C" must leave as it found it.
struct Snapshot {
    explicit Snapshot(const Form1& f)
        : expr(f.curExpr), number(f.curNumber), text1(f.Text1.text), dey(f.dey.caption),
          dey2(f.tape.dey2.caption), keys(keyStates(f)), openBrackets(f.openBrackets),
          inBracket(f.inBracket), historyCount(f.tape.historyCount), barValue(f.deyscroll.value()),
          barMax(f.deyscroll.max()), barStep(f.deyscroll.smallChange()), colour(f.Text1.foreColor) {
    }
    // Compares every member, so a field added below joins the comparison by itself, but it must
    // also be filled in the constructor. The beep count and syntaxError are left out because a
    // failure does change them.
    bool operator==(const Snapshot&) const = default;

    Text expr, number, text1, dey, dey2;
    std::string keys;
    int openBrackets;
    bool inBracket;
    int historyCount, barValue, barMax, barStep;
    controls::Colour colour;
};

TEST(Equal, ATextWithoutAValueChangesNothing) {
    struct Row {
        const char* name;
        const char* keys;   // typed before the last key
        const char* pasted; // or a line put there as a paste would
        const char* last;   // "=", "=C", "Enter" or "k:_" (the blank)
        const char* reason; // what the window shows
    };
    const Row rows[] = {
        {"division by zero", "k:1/(2+-2)", nullptr, "=", "Division by zero at character 2"},
        {"division by zero, = C", "k:1/(2+-2)", nullptr, "=C", "Division by zero at character 2"},
        {"division by zero, Enter", "k:1/(2+-2)", nullptr, "Enter",
         "Division by zero at character 2"},
        {"division by zero, blank", "k:1/(2+-2)", nullptr, "k:_",
         "Division by zero at character 2"},
        {"open bracket closed for the evaluation only", "k:1+1+1+1+1+1+1+1+1+1+1+1+1/(2+-2",
         nullptr, "=", "Division by zero at character 26"},
        {"overflow", nullptr, "1E308*10", "=", "Result too large at character 6"},
        {"domain error", nullptr, "ln(-1)", "=C", "No value for ln(-1) at character 3"},
        {"pasted name that is nothing", nullptr, "2*pj", "=", "Unknown name: pj at character 3"},
        {"pasted unit-like letter", nullptr, "3x", "=C", "Unknown name: x at character 2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Calculator calc;
        calc.run("2 + 3 = C"); // a tape line to keep
        if (row.keys != nullptr) {
            calc.run(row.keys);
        } else {
            calc.setLine(row.pasted, "1");
        }
        const Snapshot before(calc.form);
        const int beeps = calc.beeper.count;
        calc.run(row.last);
        EXPECT_TRUE(Snapshot(calc.form) == before) << "the state changed";
        EXPECT_EQ(calc.beeper.count, beeps + 1);
        EXPECT_EQ(utf8(calc.form.syntaxError), row.reason);
    }
}

// The engine's failures in a user's words, with the character of the line
// they point at; the command line keeps the engine's own.
TEST(Equal, TellsWhyInAUsersWords) {
    const struct {
        const char* line;
        const char* reason;
        std::size_t at;
    } rows[] = {
        {"5**3", "Missing number after * at character 3", 3},
        {"2+*3", "Missing number after + at character 3", 3},
        {"*3", "Missing number before * at character 1", 1},
        {"(/2)", "Missing number before / at character 2", 2},
        {"1<>2+=3", "Missing number after + at character 6", 6},
        {"1,234.56", "No commas in numbers: 1,234.56 at character 1", 1},
        {"5+1a2", "Not a number: 1a2 at character 3", 3},
        {"foo(3)", "Unknown function: foo at character 4", 4},
        {"2(3)", "Missing operator before ( at character 2", 2},
        {"1)", "Too many closing brackets at character 2", 2},
        {"1;2", "A ; outside a function of two numbers at character 2", 2},
        {"|1", "A bar | has no partner", 0},
        {"(-8)^(1/3)", "A negative number to a fractional power at character 5", 5},
        {"0^-1", "Division by zero at character 2", 2},
        {"7\\0", "Division by zero at character 2", 2},
        {"Mod(5;0)", "Division by zero at character 6", 6},
        {"1==2", "Unknown operator: == at character 3", 3},
        {"200!", "Result too large at character 4", 4},
        {"sqr(-4)", "No value for sqr(-4) at character 4", 4},
        {"5km+pj", "Unknown name: pj at character 5", 5},
        {"5+abcdefghijklmnopqrstuvwxyz", "Unknown name: abcdefghijklmnopqrs\u2026 at character 3",
         3},
        {"  1/0", "Division by zero at character 4", 4},
        {"(2+(3)", "A bracket is not closed at character 1", 1},
    };
    for (const auto& row : rows) {
        Calculator calc;
        calc.setLine(row.line, "");
        calc.form.Command2_clicked();
        EXPECT_EQ(utf8(calc.form.syntaxError), row.reason) << row.line;
        EXPECT_EQ(calc.form.syntaxErrorAt, row.at) << row.line;
    }
}

TEST(Equal, AScrolledBackCurrentLineStaysWhereItWas) {
    Calculator calc;
    calc.run("k:1+1+1+1+1+1+1+1+1+1+1+1+1+1/(2+-2");
    // Moved before the snapshot, so the scrolled position and the part of the line it shows are
    // what must survive. Redrawing the line after the failure would jump to its end and show up as
    // a difference.
    calc.form.deyscroll.setValue(3); // the user scrolled the line back
    const Snapshot before(calc.form);
    calc.run("=");
    EXPECT_TRUE(Snapshot(calc.form) == before);
}

TEST(Equal, KnownNamesStillEvaluate) {
    Calculator calc;
    // The counterpart to the unknown names above: pi has a value, so the line is accepted, and the
    // result is rounded to the 10 places a fresh calculator uses.
    calc.setLine("2*pi", "");
    calc.form.Command2_clicked();
    calc.check({.lastLine = "2*pi=6.2831853072"}, "a constant");
    EXPECT_TRUE(calc.form.syntaxError.empty());
}

TEST(Equal, FullTapeKeepsTheNewestLine) {
    Calculator calc;
    tape::Tape& t = calc.form.tape;
    // Numbered texts make a shift visible: each filler names the place it started from, beginning
    // at the first free entry of a fresh tape.
    for (int k = 5; k < tape::kHistorySize; ++k) {
        t.history[static_cast<std::size_t>(k)] = controls::fromUtf8("line" + std::to_string(k));
    }
    t.historyCount = tape::kHistorySize;
    calc.run("2 + 3 =");
    calc.check({.lastLine = "2+3=5", .historyCount = 1001}, "=");
    // Each entry has moved down by one, line6 from place 6 to 5 and line1000 from 1000 to 999.
    // That frees the last place for the new line while historyCount stays at its limit.
    EXPECT_EQ(utf8(t.history[5]), "line6");
    EXPECT_EQ(utf8(t.history[999]), "line1000");
    EXPECT_EQ(utf8(t.dey2.caption), "2+3=5");
    // = left 2+3 on the line, so these keys extend it to 2+3*2, which is 8 because the product is
    // taken first. The former result moves down to place 999.
    calc.run("X 2 =C");
    calc.check({.lastLine = "2+3*2=8", .historyCount = 1001}, "= C");
    EXPECT_EQ(utf8(t.history[999]), "2+3=5");
}

} // namespace
} // namespace calc::test
