#include "calc/Form1.h"
#include "calc/line_text.h"
#include "calc/tests/tapecmds_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace tapecmds_test;
using calc::Form1;
using calc::MouseButton;

constexpr controls::Colour kBlue = 0xFF0000;
constexpr controls::Colour kTextColour = 0x800000;

// x in the middle of character k (1-based).
int cell(int k) {
    return (k - 1) * 148 + 74;
}

struct ZamenaCase {
    const char* name;
    const char32_t* before;
    const char32_t* picked;
    const char32_t* after;
};

// A row prints as its name, not as the bytes of the struct.
void PrintTo(const ZamenaCase& row, std::ostream* out) {
    *out << row.name;
}

class Zamena : public testing::TestWithParam<ZamenaCase> {};

// The "(" not yet closed, as the keys would have counted them.
std::int16_t unclosed(const Text& line) {
    return static_cast<std::int16_t>(std::count(line.begin(), line.end(), U'(') -
                                     std::count(line.begin(), line.end(), U')'));
}

TEST_P(Zamena, TransfersThePickedNumber) {
    Form1 form;
    form.curExpr = GetParam().before;
    form.openBrackets = unclosed(form.curExpr);
    form.curNumber = U"99";
    form.pickedNumber = GetParam().picked;
    for (auto* key : {&form.cmdMinus, &form.cmdDelen, &form.cmdPlus, &form.cmdProizv, &form.CE,
                      &form.Command2, &form.CO, &form.Command3}) {
        key->enabled = false;
    }
    form.zamena();
    EXPECT_EQ(form.curExpr, GetParam().after);
    EXPECT_EQ(form.dey.caption, GetParam().after);
    EXPECT_EQ(form.Text1.text, Text(GetParam().picked) + U" ");
    EXPECT_EQ(form.Text1.foreColor, kTextColour);
    EXPECT_EQ(form.pickedNumber, GetParam().picked); // a transfer keeps it
    EXPECT_EQ(form.openBrackets, unclosed(form.curExpr)) << "the count follows the line";
    for (auto* key : {&form.cmdMinus, &form.cmdDelen, &form.cmdPlus, &form.cmdProizv, &form.CE,
                      &form.Command2, &form.CO, &form.Command3}) {
        EXPECT_TRUE(key->enabled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Zamena,
    testing::Values(ZamenaCase{"empty", U"", U"12", U"12"},
                    ZamenaCase{"single_number", U"7", U"12", U"12"},
                    ZamenaCase{"signed_single_number", U"-7", U"12", U"12"},
                    ZamenaCase{"open_bracket", U"(", U"12", U"(12"},
                    ZamenaCase{"after_plus", U"5+", U"12", U"5+12"},
                    ZamenaCase{"negative_after_plus", U"5+", U"-3", U"5-3"},
                    ZamenaCase{"negative_after_minus", U"5-", U"-3", U"5-3"},
                    ZamenaCase{"negative_keeps_an_open_bracket", U"2*(", U"-3", U"2*(-3"},
                    ZamenaCase{"bracketed_number", U"(775", U"77", U"77"},
                    ZamenaCase{"replaces_last_number", U"5+3", U"12", U"5+12"},
                    ZamenaCase{"negative_replaces_after_plus", U"5+3", U"-7", U"5-7"},
                    ZamenaCase{"negative_replaces_after_minus", U"5-3", U"-7", U"5+7"},
                    ZamenaCase{"negative_after_product", U"2*3", U"-7", U"2*-7"},
                    ZamenaCase{"replaces_negative_factor", U"2*-3", U"7", U"2*7"},
                    ZamenaCase{"replaces_last_negative_factor", U"2*-3+4*-5", U"7", U"2*-3+4*7"},
                    ZamenaCase{"multiplies_a_bracket", U"(2+3)", U"-4", U"(2+3)*4"}),
    [](const testing::TestParamInfo<ZamenaCase>& row) { return std::string(row.param.name); });

TEST(ZamenaCases, BracketHoldingTheNumberAndZero) {
    Form1 form;
    form.curExpr = U"(12";
    form.pickedNumber = U"12";
    form.zamena();
    EXPECT_EQ(form.curExpr, U"(12");
    EXPECT_EQ(form.curNumber, U"12"); // from the expression's second character

    // A value of 0 is never transferred: 0 itself and texts such as (3.
    for (const char32_t* zero : {U"0", U"(3", U""}) {
        Form1 f;
        f.curExpr = U"5+";
        f.curNumber = U"4";
        f.Text1.text = U"4 ";
        f.CE.enabled = false;
        f.pickedNumber = zero;
        f.zamena();
        EXPECT_EQ(f.curExpr, U"5+");
        EXPECT_EQ(f.curNumber, U"4");
        EXPECT_EQ(f.Text1.text, U"4 ");
        EXPECT_FALSE(f.CE.enabled);
    }
}

// The bracket before the replaced number stays closed: counting it open
// again let ")" close a bracket the line never opened.
TEST(ZamenaCases, ClosingBracketBeforeTheLastNumberStaysClosed) {
    Form1 form;
    form.curExpr = U"(2+3)4";
    form.pickedNumber = U"5";
    form.openBrackets = 0;
    form.cmdRSkobka.enabled = false;
    form.zamena();
    EXPECT_EQ(form.curExpr, U"(2+3)5");
    EXPECT_EQ(form.openBrackets, 0);
    EXPECT_FALSE(form.cmdRSkobka.enabled);

    // Multiplied onto a bracket, the number loses its minus and keeps the
    // blank of a value's text.
    Form1 bracket;
    bracket.curExpr = U"(2+3)";
    bracket.pickedNumber = U"-4";
    bracket.zamena();
    EXPECT_EQ(bracket.curExpr, U"(2+3)*4");
    EXPECT_EQ(bracket.curNumber, U" 4");
    EXPECT_EQ(bracket.openBrackets, 0);
}

class Picking : public testing::Test {
  protected:
    Picking() : form(withDrag(&drag)) {
        drag.watched = &form.curExpr;
        form.tape.append(U"12+345=357"); // newest entry: dey2
    }
    FakeDrag drag;
    Form1 form;
};

TEST_F(Picking, MoveOverADigitPreviewsItsNumberInBlue) {
    form.curNumber = U"8";
    form.Text1.text = U"8 ";
    form.deyN_MouseMove(2, cell(5)); // the 4 of 345
    EXPECT_EQ(form.pickedNumber, U"345");
    EXPECT_EQ(form.Text1.text, U"345 ");
    EXPECT_EQ(form.Text1.foreColor, kBlue);
    EXPECT_EQ(form.curNumber, U"8");

    form.deyN_MouseMove(2, 9 * 148); // first twip of character 10, the last 7
    EXPECT_EQ(form.pickedNumber, U"357");

    // The double-click's release transfers it.
    form.deyN_MouseUp(2, MouseButton::Left);
    EXPECT_EQ(form.curNumber, U"357");
    EXPECT_EQ(form.curExpr, U"357");
    EXPECT_EQ(form.Text1.foreColor, kTextColour);

    form.Form_MouseMove();
    EXPECT_EQ(form.Text1.text, U"357 ");
    EXPECT_EQ(form.Text1.foreColor, kTextColour);
}

TEST_F(Picking, MoveOverAnythingButANumberChangesNothing) {
    form.tape.append(U"1 + 2=3");
    form.pickedNumber = U"6";
    form.Text1.text = U"0 ";
    for (int x : {cell(2) /* space */, cell(3) /* + */, cell(6) /* = */, cell(8) /* past end */,
                  cell(40), -1 /* left of the label */}) {
        form.deyN_MouseMove(2, x);
        EXPECT_EQ(form.pickedNumber, U"6") << x;
        EXPECT_EQ(form.Text1.text, U"0 ") << x;
        EXPECT_EQ(form.Text1.foreColor, kTextColour) << x;
    }
}

// A result in exponent form is picked whole, from its mantissa or its
// exponent, with its sign; a plain number beside it is not widened.
TEST_F(Picking, ANumberInExponentFormIsPickedWhole) {
    form.tape.append(U"1E+15*-3=-3E+15");
    const struct {
        int k;
        const char32_t* picked;
    } cases[] = {
        {1, U"1E+15"}, {4, U"1E+15"}, {5, U"1E+15"}, {8, U"-3"}, {11, U"-3E+15"}, {15, U"-3E+15"},
    };
    for (const auto& c : cases) {
        form.deyN_MouseMove(2, cell(c.k));
        EXPECT_EQ(form.pickedNumber, c.picked) << c.k;
    }
    form.tape.append(U"2*1.5E-7=3E-7");
    form.deyN_MouseMove(2, cell(5));
    EXPECT_EQ(form.pickedNumber, U"1.5E-7");
    form.curExpr = U"2+";
    form.deyN_MouseUp(2, MouseButton::Left);
    EXPECT_EQ(form.curExpr, U"2+1.5E-7");
    form.deyN_MouseMove(2, cell(13));
    EXPECT_EQ(form.pickedNumber, U"3E-7");
}

TEST_F(Picking, PickedZeroShowsNothingAndTransfersNothing) {
    form.tape.append(U"0+5=5");
    form.curExpr = U"2+";
    form.deyN_MouseMove(2, cell(1));
    EXPECT_EQ(form.pickedNumber, U"0");
    EXPECT_EQ(form.Text1.text, U"0 ");
    EXPECT_EQ(form.Text1.foreColor, kTextColour);
    form.deyN_MouseUp(2, MouseButton::Left);
    EXPECT_EQ(form.curExpr, U"2+");
}

TEST_F(Picking, RightClickTakesTheLinesExpression) {
    form.curExpr = U"9";
    form.Text1.text = U"9 ";
    form.CE.enabled = false;
    form.cmdPlus.enabled = false; // as after "= C"
    form.deyN_MouseUp(2, MouseButton::Right);
    EXPECT_EQ(form.curExpr, U"12+345");
    EXPECT_EQ(form.dey.caption, U"12+345");
    EXPECT_EQ(form.Text1.text, U"9 ");
    // the keys and the number as typing 12+345 leaves them: it goes on
    EXPECT_TRUE(form.CE.enabled);
    EXPECT_TRUE(form.cmdPlus.enabled);
    EXPECT_EQ(form.curNumber, U"345");

    // dey3 to dey6 hold the intro lines, which have no "=".
    for (int N = 3; N <= 6; ++N) {
        form.deyN_MouseUp(N, MouseButton::Right);
        EXPECT_EQ(form.curExpr, U"12+345") << N;
    }
}

// A line of an opened file may be megabytes long: its expression is taken
// up to the same length as a paste, and a longer one is refused and told.
TEST_F(Picking, RightClickTakesAnExpressionUpToTheLimit) {
    FakeMessages messages;
    form.services.messages = &messages;
    form.curExpr = U"9";
    const Text longest(calc::line::kMaxTaken, U'1');
    form.tape.append(longest + U"=1");
    form.deyN_MouseUp(2, MouseButton::Right);
    EXPECT_EQ(form.curExpr, longest);
    EXPECT_TRUE(messages.told.empty());

    form.curExpr = U"9";
    form.tape.append(longest + U"2=1");
    form.deyN_MouseUp(2, MouseButton::Right);
    EXPECT_EQ(form.curExpr, U"9");
    EXPECT_EQ(messages.told, std::vector<Text>{U"This line's expression is longer than 4096 "
                                               U"characters: it was not taken."});
}

// The taken expression's brackets are its own: a bracket left open on the
// line it replaced would let ")" close a bracket the line never opened.
TEST_F(Picking, RightClickTakesTheLinesBrackets) {
    form.cmdLSkobka_clicked();
    ASSERT_EQ(form.openBrackets, 1);
    form.deyN_MouseUp(2, MouseButton::Right);
    EXPECT_EQ(form.curExpr, U"12+345");
    EXPECT_EQ(form.openBrackets, 0);
    EXPECT_FALSE(form.inBracket);
    EXPECT_FALSE(form.cmdRSkobka.enabled);

    form.tape.append(U"(2+(3=5"); // as an opened file may hold it
    form.deyN_MouseUp(2, MouseButton::Right);
    EXPECT_EQ(form.openBrackets, 2);
    EXPECT_TRUE(form.inBracket);
    EXPECT_TRUE(form.cmdRSkobka.enabled);
}

TEST_F(Picking, PressDragsAndOnlyTheDoubleClickTransfers) {
    form.deyN_MouseMove(2, cell(1));
    form.deyN_MouseDown(2, MouseButton::Left);
    EXPECT_EQ(drag.seen.size(), 1u);
    EXPECT_EQ(form.curExpr, U""); // the press alone transfers nothing
    form.deyN_MouseDown(2, MouseButton::Right);
    EXPECT_EQ(drag.seen.size(), 2u);
    form.deyN_MouseUp(2, MouseButton::Middle);
    EXPECT_EQ(form.curExpr, U"");
}

TEST_F(Picking, ScrolledViewPicksTheShownLine) {
    form.tape.append(U"+="); // newest entry: no digit anywhere
    form.tape.VSl1.setValue(7);
    form.tape.VSl1.setValue(6); // dey2 now shows entry 5, 12+345=357
    ASSERT_EQ(form.tape.dey2.caption, U"12+345=357");
    form.deyN_MouseMove(2, cell(1)); // the 1 of the shown line, not the newest's "+"
    EXPECT_EQ(form.pickedNumber, U"12");
    form.deyN_MouseUp(2, MouseButton::Right);
    EXPECT_EQ(form.curExpr, U"12+345");
}

TEST_F(Picking, CurrentLinePressTransfersBeforeTheDrag) {
    form.curExpr = U"5+";
    form.dey.caption = U"5+";
    form.deyN_MouseMove(2, cell(1));
    form.dey_MouseDown(MouseButton::Left);
    EXPECT_EQ(form.curExpr, U"5+12");
    EXPECT_EQ(drag.seen, std::vector<Text>{U"5+12"});

    form.dey.caption = form.curExpr;
    form.dey_MouseMove(cell(3)); // the 1 of 12
    EXPECT_EQ(form.pickedNumber, U"12");
    EXPECT_EQ(form.Text1.foreColor, kBlue);
    form.dey_MouseMove(cell(2)); // the "+"
    EXPECT_EQ(form.pickedNumber, U"12");
}

// The labels keep the lines they show when no view can follow the tape
// (an empty file opened sets historyCount to 2), and picking takes those.
TEST(PickingShortTape, LabelsKeepTheirLinesWhenTheViewCannotFollow) {
    FakeDrag drag;
    Form1 form(withDrag(&drag));
    form.tape.append(U"7+8=15");
    form.tape.historyCount = 2; // as after opening an empty file: the view stays
    form.curExpr = U"1+";
    form.deyN_MouseUp(2, MouseButton::Right);
    EXPECT_EQ(form.curExpr, U"7+8");
    form.deyN_MouseDown(6, MouseButton::Left);
    EXPECT_EQ(drag.seen.size(), 1u);
}

// Scrolled back with VSl1, the labels show older entries; every pick
// reads the entry its label shows.
class ScrolledBack : public testing::Test {
  protected:
    ScrolledBack() {
        for (const char32_t* line : {U"6*66=396", U"7+8=15", U"1+1=2", U"2+2=4", U"3+3=6", U"4+4=8",
                                     U"5+5=10", U"9*9=81"}) {
            form.tape.append(line);
        }
        form.tape.VSl1.setValue(7); // entries 2 to 6: dey2 shows 7+8=15
    }
    void SetUp() override {
        ASSERT_EQ(form.tape.dey2.caption, U"7+8=15");
        ASSERT_EQ(form.tape.dey3.caption, U"6*66=396");
    }
    Form1 form;
};

TEST_F(ScrolledBack, RightClickTakesTheShownLinesExpression) {
    form.deyN_MouseUp(2, MouseButton::Right);
    EXPECT_EQ(form.curExpr, U"7+8");
    form.deyN_MouseUp(3, MouseButton::Right);
    EXPECT_EQ(form.curExpr, U"6*66");
}

TEST_F(ScrolledBack, HoverAndDoubleClickTakeTheShownNumber) {
    form.deyN_MouseMove(2, cell(5)); // the 1 of 15
    EXPECT_EQ(form.pickedNumber, U"15");
    EXPECT_EQ(form.Text1.text, U"15 ");
    form.deyN_MouseMove(3, cell(3)); // the first 6 of 66
    EXPECT_EQ(form.pickedNumber, U"66");
    form.deyN_MouseUp(3, MouseButton::Left);
    EXPECT_EQ(form.curExpr, U"66");
}

TEST_F(ScrolledBack, ABarDrawingTheNewestLineMakesItsLabelPickThat) {
    form.tape.append(U"123456789012+123456789012=246913578024"); // 38 characters
    form.tape.VSl1.setValue(8);
    form.tape.VSl1.setValue(7);
    ASSERT_EQ(form.tape.dey2.caption, U"7+8=15");
    form.tape.sdey2.setValue(3); // the newest entry's window, from character 2
    ASSERT_EQ(form.tape.dey2.caption.substr(0, 3), U"234");
    form.deyN_MouseUp(2, MouseButton::Right);
    EXPECT_EQ(form.curExpr, U"123456789012+123456789012");
}

// Two long lines pasted and evaluated, then VSl1's down and up arrows: dey2
// shows the older line's tail, and every pick reads that line, whichever
// bar handler drew the label last.
TEST(PickingLongLines, AScrolledBackTailIsTheLineItsLabelShows) {
    FakeClipboard clipboard;
    calc::Services services;
    services.clipboard = &clipboard;
    Form1 form(services);
    for (const char32_t* line : {U"1111111111+2222222222", U"9+9+9+9+9+9+9+9+9+9+9+9+9+9+9"}) {
        clipboard.content = line;
        form.mnuPaste_clicked();
        form.KeyPress(U' ');
    }
    form.tape.VSl1.setValue(form.tape.VSl1.value() + 1); // down arrow
    form.tape.VSl1.setValue(form.tape.VSl1.value() - 1); // up arrow
    ASSERT_EQ(form.tape.dey2.caption, U"1+2222222222=3333333333");
    form.deyN_MouseMove(2, cell(4));
    EXPECT_EQ(form.pickedNumber, U"2222222222");
    form.deyN_MouseMove(2, cell(2)); // the "+" shown, not the line's second "1"
    EXPECT_EQ(form.pickedNumber, U"2222222222");
    form.deyN_MouseMove(2, cell(1));
    EXPECT_EQ(form.pickedNumber, U"1");
    form.deyN_MouseUp(2, MouseButton::Right);
    EXPECT_EQ(form.curExpr, U"1111111111+2222222222");
}

// A number picked from the current line can be most of it; pressed again
// and again, the line would double each time. The transfer stays within a
// paste's length.
TEST(PickingLongLines, ATransferKeepsTheLineWithinAPastesLength) {
    Form1 form;
    form.curExpr = U"1+0." + Text(2997, U'7') + U"km+";
    form.showCurrentLine();
    form.dey_MouseMove(cell(6)); // a 7 of the long tail: the whole tail is the number
    ASSERT_EQ(form.pickedNumber.size(), 3001u);
    const Text before = form.curExpr;
    form.dey_MouseDown(MouseButton::Left); // 6005 characters: refused
    EXPECT_EQ(form.curExpr, before);
    form.curExpr = U"1+";
    form.dey_MouseDown(MouseButton::Left); // 3003 characters: taken
    EXPECT_EQ(form.curExpr.size(), 3003u);
}

} // namespace
