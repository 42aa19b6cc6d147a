/*
 * Pins the state a newly built calculator form starts in: enabled keys, captions, tool tips, the
 * ticked precision item and the intro lines on the tape. A test builds its own Calculator, feeds
 * it keys as a space-separated string through run or calls a form handler directly, then compares
 * the result with check, a table of cases or single expectations. Clearing is covered too, because
 * it has to lead back to the same key states while leaving the tape and the chosen precision
 * alone.
 */
#include "core_fixture.h"

#include "tape/intro.h"

namespace calc::test {
namespace {

TEST(Start, StateKeysAndTape) {
    Calculator calc;
    calc.check({.expr = "",
                .number = "",
                .text1 = "0 ",
                .dey = "",
                .openBrackets = 0,
                .inBracket = 0,
                .keys = "-+-+-++-++",
                .beeps = 0,
                .historyCount = 5},
               "start");
    const Form1& f = calc.form;
    EXPECT_EQ(f.exactness, 10);
    // The intro block: two rules around three lines, each as wide as a rule.
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(f.tape.history[k].size(), 23u) << k;
    }
    EXPECT_EQ(utf8(f.tape.history[0]), std::string(23, '_'));
    EXPECT_EQ(utf8(f.tape.history[1]), std::string(23, ' '));
    EXPECT_EQ(utf8(f.tape.history[4]), std::string(23, '_'));
    EXPECT_TRUE(f.tape.history[5].empty());
    // At the start this label does not mirror entry 1, which is 23 blanks; it has a caption of its
    // own.
    EXPECT_EQ(utf8(f.tape.dey5.caption), "       Tabulon");
}

TEST(Start, CaptionsAndToolTips) {
    Calculator calc;
    const Form1& f = calc.form;
    struct Named {
        const controls::Key& key;
        const char* caption;
        const char* toolTip;
    };
    const Named keys[] = {
        {f.Zifra[7], "7", ""},
        {f.Zifra[0], "0", ""},
        {f.cmdLSkobka, "(", ""},
        {f.cmdProizv, "X", ""},
        {f.CE, "Del", "Delete last symbol"},
        {f.Command3, "+/ -", ""},
        {f.Command5, "1/x", ""},
        {f.Command4, "?", "square root"},
        {f.CO, "= C", "Equal and clear"},
        {f.Command2, "=", "Equal"},
        {f.C, "C", "Clear"},
        {f.Command6, "", "Scroll"},
    };
    for (const Named& k : keys) {
        EXPECT_EQ(utf8(k.key.caption), k.caption);
        EXPECT_EQ(utf8(k.key.toolTip), k.toolTip) << k.caption;
    }
    EXPECT_EQ(utf8(f.m[1].caption), "1");
    EXPECT_EQ(utf8(f.m[2].caption), "2 ");
    EXPECT_EQ(utf8(f.m[12].caption), "12");
    // The items are indexed from 1, and the single tick at 10 has to match the starting exactness
    // of 10.
    for (std::size_t n = 1; n <= 12; ++n) {
        EXPECT_EQ(f.m[n].checked, n == 10) << n;
    }
}

TEST(Start, ClearAfterAnyInput) {
    const Case cases[] = {
        {"after a number",
         "1 2 C",
         {.expr = "", .number = "", .text1 = "0 ", .dey = "", .keys = "-+-+-++-++", .beeps = 3}},
        {"inside brackets",
         "( ( 5 + C",
         {.expr = "", .dey = "", .openBrackets = 0, .inBracket = 0, .keys = "-+-+--+-++"}},
        {"after a point", "5 . C", {.expr = "", .text1 = "0 ", .keys = "-+-+-++-++"}},
    };
    runTable(cases);

    Calculator calc;
    // The finished line takes entry 5, right behind the intro, so the count becomes 6. C empties
    // the expression but keeps both that line and the 3 chosen below; mnuNew_clicked, by contrast,
    // sets exactness back to 10.
    calc.run("2 + 3 = 4 C");
    calc.form.m_clicked(3);
    calc.run("C");
    calc.check({.expr = "", .lastLine = "2+3=5", .historyCount = 6}, "tape kept");
    EXPECT_EQ(calc.form.exactness, 3);
}

TEST(Start, HelpKeyOnlyBeeps) {
    Calculator calc;
    calc.run("5 + ?");
    calc.check({.expr = "5+", .keys = "-+-+--++++", .beeps = 3}, "?");
}

// Item 12 also sets the window size, and repeated clicks flip the height: 8145, then 3822, then
// 8145 again. The third click is what tells a toggle from a one-time change. Handlers called
// directly, without run, do not beep.
TEST(Exactness, ItemsTickAndTwelveResizes) {
    Calculator calc;
    Form1& f = calc.form;
    f.m_clicked(2);
    EXPECT_EQ(f.exactness, 2);
    for (std::size_t n = 1; n <= 12; ++n) {
        EXPECT_EQ(f.m[n].checked, n == 2) << n;
    }
    EXPECT_EQ(f.Width, 0);
    f.m_clicked(12);
    EXPECT_EQ(f.Width, 4935);
    EXPECT_EQ(f.ScaleHeight, 8145);
    f.m_clicked(12);
    EXPECT_EQ(f.ScaleHeight, 3822);
    f.m_clicked(12);
    EXPECT_EQ(f.ScaleHeight, 8145);
    EXPECT_EQ(calc.beeper.count, 0);
}

} // namespace
} // namespace calc::test
