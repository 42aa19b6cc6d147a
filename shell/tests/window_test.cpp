// The window's wiring: its controls and places, clicks, the keyboard,
// menus, the tape lines' mouse actions, scroll bars and the platform.
#include "shell/tests/window_fixture.h"

#include "shell/file_dialog.h"
#include "shell/layout.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

namespace shell::testing {
namespace {

// Starts each test with no option.ini, so the window comes up with its default settings.
class WindowTest : public WindowFixture {
  protected:
    void SetUp() override { start(); }
    // Sends the keys to the edit box; the window's key preview sees them before the box does.
    void type(const char* keys) { QTest::keyClicks(find("Text1"), keys); }
};

TEST_F(WindowTest, FixedFramelessWindowWithItsCaptionAndClientArea) {
    // The three trailing spaces belong to the title, and the drawn caption has to carry the same
    // text.
    EXPECT_EQ(window->windowTitle(), "TB - Tabulon   ");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(find<QLabel>("captionTitle")->text(), "TB - Tabulon   ");
    EXPECT_NE(find("closeBox"), nullptr);
    const Twips twips = Twips::forScreen(window.get());
    // Sizes are kept in twips and converted for the screen, so the test converts too and holds no
    // pixel counts. At 15 twips to a pixel this is 284 by 299.
    EXPECT_EQ(find("clientArea")->size(), QSize(twips.toPixels(4260), twips.toPixels(4485)));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()); // fixed size
    // The background is an image of its own and has to match the area it fills.
    EXPECT_EQ(background().size(), find("clientArea")->size());
}

// Every key's place, picture and caption font, read from the window.
TEST_F(WindowTest, KeysStandAtTheirPlacesWithCaptionsToolTipsAndFonts) {
    const Twips twips = Twips::forScreen(window.get());
    struct Row {
        const char* name;
        const char* caption;
        const char* toolTip;
        QRect place; // twips
        double size;
        int picture; // Image1(n), at the place's top left, 456 by 372 twips
    };
    // A digit's picture has the digit's own number, and the other keys take 10 to 23. The texts
    // are compared exactly, down to the space in "+/ -".
    const Row rows[] = {
        {"Zifra(7)", "7", "", {120, 3000, 420, 372}, 14.25, 7},
        {"Zifra(8)", "8", "", {720, 3000, 420, 372}, 14.25, 8},
        {"Zifra(9)", "9", "", {1320, 3000, 456, 372}, 14.25, 9},
        {"cmdLSkobka", "(", "", {1920, 3000, 456, 372}, 12, 11},
        {"cmdRSkobka", ")", "", {2520, 3000, 456, 372}, 12, 12},
        {"cmdProizv", "X", "", {3120, 3000, 456, 372}, 14.25, 17},
        {"CE", "Del", "Delete last symbol", {3720, 3000, 456, 372}, 12, 20},
        {"Zifra(4)", "4", "", {120, 3480, 456, 372}, 14.25, 4},
        {"Zifra(5)", "5", "", {720, 3480, 456, 372}, 14.25, 5},
        {"Zifra(6)", "6", "", {1320, 3480, 456, 372}, 14.25, 6},
        {"tochka", ".", "", {1920, 3480, 456, 372}, 14.25, 10},
        {"Command3", "+/ -", "", {2520, 3480, 456, 372}, 10.5, 13},
        {"cmdDelen", "/", "", {3120, 3480, 456, 372}, 14.25, 16},
        {"Command5", "1/x", "", {3720, 3480, 456, 372}, 10.5, 19},
        {"Zifra(1)", "1", "", {120, 3960, 456, 372}, 14.25, 1},
        {"Zifra(2)", "2", "", {720, 3960, 456, 372}, 14.25, 2},
        {"Zifra(3)", "3", "", {1320, 3960, 456, 372}, 14.25, 3},
        {"Zifra(0)", "0", "", {1920, 3960, 456, 372}, 14.25, 0},
        {"cmdPlus", "+", "", {2520, 3960, 456, 372}, 14.25, 14},
        {"cmdMinus", "-", "", {3120, 3960, 456, 372}, 14.25, 15},
        {"Command4", "?", "square root", {3720, 3960, 450, 375}, 15.75, 18},
        {"C", "C", "Clear", {2520, 2400, 456, 372}, 14.25, 21},
        {"CO", "= C", "Equal and clear", {3120, 2400, 456, 372}, 10.5, 22},
        {"Command2", "=", "Equal", {3720, 2400, 456, 372}, 14.25, 23},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* key = find<QLabel>(row.name);
        EXPECT_EQ(key->text(), row.caption);
        EXPECT_EQ(key->toolTip(), row.toolTip);
        EXPECT_EQ(key->geometry(), twips.toPixels(row.place));
        EXPECT_DOUBLE_EQ(key->font().pointSizeF(), row.size);
        EXPECT_TRUE(key->font().bold());
        EXPECT_TRUE(key->font().italic());
        // The picture has one size whatever the key's own: Zifra(7) is only 420 twips wide and
        // Command4 is 450 by 375, yet both stand on 456 by 372.
        const QRect picture(row.place.topLeft(), QSize(456, 372));
        EXPECT_EQ(find(QStringLiteral("Image1(%1)").arg(row.picture))->geometry(),
                  twips.toPixels(picture));
    }
    // The table has 24 rows, so a key added to the window without a row here fails this count.
    EXPECT_EQ(window->findChildren<KeyLabel*>().size(), 24);
}

TEST_F(WindowTest, TapeLinesAreFixedPitchBoldItalicAndStackedAboveTheKeys) {
    QWidget* previous = nullptr;
    // The names run from the top line to the bottom one, so each must lie lower than the one
    // before it.
    for (const char* name : {"dey6", "dey5", "dey4", "dey3", "dey2", "dey"}) {
        SCOPED_TRACE(name);
        auto* line = find<QLabel>(name);
        // Fixed pitch, with cells as wide as picking takes them.
        const QFontMetricsF metrics(line->font());
        // Narrow and wide letters take the same room only in a fixed pitch font.
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance("iiiii"), metrics.horizontalAdvance("WWWWW"));
        const Twips twips = Twips::forScreen(window.get());
        // The text has 11 characters and must be 11 cells wide to within a pixel. Wider or
        // narrower letters would drift away from the cells, and the pointer would pick a
        // neighbouring character.
        EXPECT_NEAR(metrics.horizontalAdvance("12+345=357*"),
                    11 * tape::kCellTwips / twips.perPixel(), 1.0);
        EXPECT_DOUBLE_EQ(line->font().pointSizeF(), 12);
        EXPECT_TRUE(line->font().bold() && line->font().italic());
        if (previous != nullptr) {
            EXPECT_GT(line->y(), previous->y());
        }
        previous = line;
    }
    auto* text1 = find<QLineEdit>("Text1");
    EXPECT_GT(text1->y(), find("dey")->y());
    // Together with the check before it, this places the result box between the lowest tape line
    // and the C key.
    EXPECT_LE(text1->geometry().bottom(), find("C")->y());
    EXPECT_TRUE(text1->alignment() & Qt::AlignRight);
    for (int N = 2; N <= 6; ++N) {
        auto* bar = find(QStringLiteral("sdey%1").arg(N));
        auto* line = find(QStringLiteral("dey%1").arg(N));
        // Each bar starts at the left edge, no further right and no lower than its line.
        EXPECT_EQ(bar->x(), 0);
        EXPECT_LE(bar->y(), line->y());
        EXPECT_LE(bar->x(), line->x());
    }
    EXPECT_GT(find("VSl1")->x(), find("dey2")->x());
    EXPECT_EQ(find("Command6")->toolTip(), "Scroll");
    // The widget exists, but its right edge is left of the window, so no user sees it.
    EXPECT_LT(find("Command7")->geometry().right(), 0); // off-screen
    for (const char* line : {"l1", "l2", "l3", "Lin3", "Line1"}) {
        EXPECT_NE(find<RuledLine>(line), nullptr);
    }
}

TEST_F(WindowTest, ClickedKeysReachTheModelAndTheWindowShowsTheResult) {
    // The result box shows a space after the number, which the comparisons in these tests include.
    EXPECT_EQ(text1(), "0 ");
    for (const char* key : {"Zifra(2)", "cmdPlus", "Zifra(3)", "Command2"}) {
        click(key);
    }
    EXPECT_EQ(text1(), "5 ");
    EXPECT_EQ(label("dey2"), "2+3=5");
    // "=" puts the finished line with its result on dey2, while dey keeps the expression without
    // it.
    EXPECT_EQ(label("dey"), "2+3");
    // One evaluated line brings the count to 6; the newest entry is then history[5].
    EXPECT_EQ(form->tape.historyCount, 6);
}

TEST_F(WindowTest, DisabledKeyIgnoresClicksAndShowsDisabled) {
    // With an empty line there is nothing to add to, so plus is off and the click must not reach
    // the model.
    EXPECT_FALSE(find("cmdPlus")->isEnabled());
    click("cmdPlus");
    EXPECT_TRUE(form->curExpr.empty());
    click("Zifra(5)");
    // The first digit turns plus on, while the square root key stays off.
    EXPECT_TRUE(find("cmdPlus")->isEnabled());
    EXPECT_FALSE(find("Command4")->isEnabled());
}

TEST_F(WindowTest, TypedCharactersGoToTheKeyPreviewAndEnterEvaluates) {
    type("2+3");
    EXPECT_EQ(label("dey"), "2+3");
    // The box shows the number being typed, here 3, and not the whole line.
    EXPECT_EQ(text1(), "3 "); // consumed: nothing typed into the edit box
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    EXPECT_EQ(label("dey2"), "2+3=5");
    EXPECT_EQ(text1(), "5 ");
    // Escape takes one symbol off "2+3" and leaves "2+"; Backspace then takes the plus in the same
    // way.
    QTest::keyClick(find("Text1"), Qt::Key_Escape); // the cancel button: Del
    EXPECT_EQ(label("dey"), "2+");
    QTest::keyClick(find("Text1"), Qt::Key_Backspace);
    EXPECT_EQ(label("dey"), "2");
}

// The keypad's decimal key is the point even where the layout writes ","
// on it; the comma of the main keys stays a comma, which no rule takes.
TEST_F(WindowTest, KeypadDecimalIsThePointInEveryLayout) {
    type("1");
    // The key code is a comma, and only the keypad modifier tells it from the main comma typed
    // further down.
    QTest::keyClick(find("Text1"), Qt::Key_Comma, Qt::KeypadModifier);
    type("5");
    EXPECT_EQ(label("dey"), "1.5");
    // Neither this comma nor the second point after it may change the line, so one comparison
    // covers both.
    type(",");
    QTest::keyClick(find("Text1"), Qt::Key_Period, Qt::KeypadModifier); // a point already
    EXPECT_EQ(label("dey"), "1.5");
}

TEST_F(WindowTest, RefusedZeroGoesOnToTheFocusedEditBox) {
    type("5+");
    // The rest of the test depends on this: the zero key is off after "5+", so the preview leaves
    // the typed 0 to the edit box.
    ASSERT_FALSE(form->Zifra[0].enabled);
    find("Text1")->setFocus();
    type("0");
    // The 0 goes into the box's text only; the expression stays as it was.
    EXPECT_EQ(form->curExpr, U"5+");
    EXPECT_TRUE(text1().contains("0"));
    EXPECT_EQ(qText(form->Text1.text), text1()); // the model follows the edit box
}

// Delete clears the line as "C" does (X11 gives it the text DEL, which is
// no character of the calculator): a pasted line no other key can shorten
// goes at once.
TEST_F(WindowTest, DeleteKeyClearsTheLineAsC) {
    // The bracket is left open, so the test can see the count of open brackets go back to 0 along
    // with the text.
    type("7(8");
    auto* edit = find<QLineEdit>("Text1");
    // With the cursor at the start, the edit box's own Delete would have a character to remove if
    // the key got through to it.
    edit->setCursorPosition(0);
    // The event carries the DEL character explicitly, to bring the text that X11 would send.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    EXPECT_EQ(form->curExpr, U"");
    EXPECT_EQ(form->openBrackets, 0);
    EXPECT_EQ(text1(), "0 ");
    // Nothing is left to delete, so the Del key has to go off as well.
    EXPECT_FALSE(form->CE.enabled);
}

TEST_F(WindowTest, KeysReachThePreviewWhileAnotherWindowIsActive) {
    // Without a window manager the X server sends keys to the window under
    // the pointer, which Qt hands to that window's focus widget although
    // another window is the active one.
    find("Text1")->setFocus();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    // If the window were still the active one, the keys would arrive the ordinary way and the test
    // would show nothing.
    ASSERT_NE(QApplication::activeWindow(), window.get());
    type("2+3");
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    EXPECT_EQ(form->curExpr, U"2+3");
    // Enter has to evaluate here too: the finished line is the newest of the 6 history entries.
    EXPECT_EQ(form->tape.history[5], U"2+3=5");
}

TEST_F(WindowTest, MenusHoldTheirItemsCaptionsAndShortcuts) {
    struct Row {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool checked;
    };
    // Names and captions do not always agree: mnuBlue shows "&Sea" and mnuWhite shows "&Blue". The
    // last column is the state at a start without option.ini, where Save with Exit, 10 places and
    // the Standart colours are ticked.
    const Row rows[] = {
        {"mnuSave", "&Save As", "Ctrl+S", false},
        {"mnuOpen", "&Open", "Ctrl+O", false},
        {"mnuNew", "&New", "Ctrl+N", false},
        {"mnuPrint", "&Print", "Ctrl+P", false},
        {"mnuPaste", "&Paste", "Ctrl+V", false},
        {"mnuUndo", "&Undo", "Ctrl+Z", false},
        {"mnuRedo", "&Redo", "Ctrl+Shift+Z", false},
        {"mStart", "Autostart", "", false},
        {"mnuSExit", "Save with Exit", "Ctrl+A", true},
        {"mnuReopen", "Reopen the tape at start (with Save with Exit)", "", false},
        {"mnuKeyboardMinus", "Keyboard minus subtracts", "", false},
        {"mnuExit", "&Exit", "Ctrl+X", false},
        {"mnuFont", "&Direct Font", "", false},
        {"onTop", "Always on &Top", "", false},
        {"mnuGray", "&Gray", "Ctrl+G", false},
        {"mnuBlue", "&Sea", "Ctrl+B", false},
        {"mnuWhite", "&Blue", "Ctrl+W", false},
        {"mnuViolet", "&Violet", "Ctrl+I", false},
        {"mnuGreen", "&Lightgreen", "Ctrl+L", false},
        {"mnuYellow", "&Skin", "Ctrl+Y", false},
        {"mnuStandart", "&Standart (after restart)", "", true},
        {"m1", "1", "Shift+F1", false},
        {"m2", "2 ", "Shift+F2", false},
        {"m10", "10", "", true},
        {"m12", "12", "Shift+F12", false},
        {"mnuHelp", "&?", "", false},
        {"mPopRestore", "Restore", "", false},
        {"mPopExit", "Exit", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QAction* item = window->action(row.name);
        // Stops here for a missing item, because the next lines use the pointer.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), row.caption);
        // An empty text gives an empty key sequence, so these rows also check that the item has no
        // shortcut.
        EXPECT_EQ(item->shortcut(), QKeySequence(row.shortcut));
        EXPECT_EQ(item->isChecked(), row.checked);
    }
    const QStringList bar{"&Option", "&Interface", "&Exactness", "&?"};
    QStringList shown;
    for (QAction* top : find<QMenuBar>({})->actions()) {
        // Hidden top entries are skipped, so the list holds what the user sees, in its order.
        if (top->isVisible()) {
            shown << top->text();
        }
    }
    EXPECT_EQ(shown, bar);
    EXPECT_EQ(find<QMenu>("mPopupSys")->title(), "PopUp");
}

TEST_F(WindowTest, ExactnessItemsSetThePlacesAndMoveTheTick) {
    // The tick leaves m10, the default, and 1/3 then shows two places, 0.33.
    window->action("m2")->trigger();
    EXPECT_EQ(form->exactness, 2);
    EXPECT_TRUE(window->action("m2")->isChecked());
    EXPECT_FALSE(window->action("m10")->isChecked());
    type("1/3");
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    EXPECT_EQ(text1(), "0.33 ");
    // Shift+F1 reaches the menu while the edit box has the focus.
    QTest::keyClick(find("Text1"), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(form->exactness, 1);
    EXPECT_TRUE(window->action("m1")->isChecked());
}

TEST_F(WindowTest, M12ResizesTheWindowToTheModelsWidth) {
    window->action("m12")->trigger();
    const Twips twips = Twips::forScreen(window.get());
    // The model changes its size in twips, and the window has to follow with the converted width
    // and height.
    EXPECT_EQ(find("clientArea")->width(), twips.toPixels(form->Width));
    EXPECT_EQ(find("clientArea")->height(), twips.toPixels(form->ScaleHeight));
    // The background has to be made anew for the new size, or it would no longer fill the area.
    EXPECT_EQ(background().size(), find("clientArea")->size());
}

TEST_F(WindowTest, MenuShortcutsWinOverTheEditBox) {
    find("Text1")->setFocus();
    // In a line edit Ctrl+A normally selects all the text; here it has to reach the menu item,
    // which the first press turns off and the second on again.
    QTest::keyClick(find("Text1"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(window->action("mnuSExit")->isChecked());
    QTest::keyClick(find("Text1"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(window->action("mnuSExit")->isChecked());
}

TEST_F(WindowTest, CtrlZTakesBackNewAndCtrlShiftZRedoesIt) {
    QAction* undo = window->action("mnuUndo");
    QAction* redo = window->action("mnuRedo");
    // Nothing has been done yet, so both items start off.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // Nothing to undo: the edit box's own undo does not take the key either.
    QWidget* edit = find("Text1");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text1(), "0 ");

    type("2+3");
    QTest::keyClick(edit, Qt::Key_Return);
    // Ctrl+N empties the tape, which shows as a line of underscores on dey2, and this is the step
    // that undo takes back.
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(label("dey2"), "_______________________");
    EXPECT_TRUE(undo->isEnabled());

    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    // Undo brings back more than the tape: the current line, the result and the keys that were on
    // return with it.
    EXPECT_EQ(label("dey2"), "2+3=5");
    EXPECT_EQ(label("dey"), "2+3");
    EXPECT_EQ(text1(), "5 ");
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_TRUE(find("cmdPlus")->isEnabled());

    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // Redo goes back to the emptied tape, with the plus key off again, and leaves nothing more to
    // redo.
    EXPECT_EQ(label("dey2"), "_______________________");
    EXPECT_EQ(label("dey"), "");
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_FALSE(find("cmdPlus")->isEnabled());
}

TEST_F(WindowTest, TheKeyboardMinusTickMakesMinusSubtractAndF9ChangeTheSign) {
    QWidget* edit = find("Text1");
    type("100-30");
    // Without the tick, minus changes the sign of the number typed so far: 100 becomes -100, and
    // 30 is then added to its digits.
    EXPECT_EQ(label("dey"), "-10030");
    // F9 does nothing while the tick is off, so the line stays as it is.
    QTest::keyClick(edit, Qt::Key_F9);
    EXPECT_EQ(label("dey"), "-10030");
    // Empties the line, so that the second half starts with the same keys from the same state.
    click("C");

    window->action("mnuKeyboardMinus")->trigger();
    EXPECT_TRUE(form->settings.keyboardMinus);
    type("100-30");
    EXPECT_EQ(label("dey"), "100-30");
    // Only the last number is affected: 100-30 becomes 100+30, while the 100 keeps its sign.
    QTest::keyClick(edit, Qt::Key_F9); // the sign of 30, as "+/-"
    EXPECT_EQ(label("dey"), "100+30");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(label("dey2"), "100+30=130");
    // The keypad's minus follows the tick too. After "=" the line goes on from the expression,
    // 100+30, and not from its result.
    QTest::keyClick(edit, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(label("dey"), "100+30-");
}

TEST_F(WindowTest, ColourItemsTickOneAtATimeAndFontItemToggles) {
    window->action("mnuViolet")->trigger();
    // One pixel of the top row is enough to tell that the new gradient was painted.
    EXPECT_EQ(background().pixelColor(100, 0), QColor(0, 90, 254)); // the Violet gradient
    // Counting over all seven items shows that the earlier tick, on mnuStandart, has gone.
    int ticked = 0;
    for (const char* name :
         {"mnuGray", "mnuBlue", "mnuWhite", "mnuViolet", "mnuGreen", "mnuYellow", "mnuStandart"}) {
        ticked += window->action(name)->isChecked() ? 1 : 0;
    }
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(window->action("mnuViolet")->isChecked());

    window->action("mnuFont")->trigger();
    // The caption names the font that the next click would bring, so it reads "Italic" while the
    // texts stand upright.
    EXPECT_EQ(window->action("mnuFont")->text(), "&Italic Font");
    EXPECT_FALSE(find("Text1")->font().italic());
    EXPECT_FALSE(find("Zifra(1)")->font().italic());
    EXPECT_FALSE(find("dey3")->font().italic());
    // Only the slant changes; the tape lines stay bold in both fonts.
    EXPECT_TRUE(find("dey3")->font().bold());
    window->action("mnuFont")->trigger();
    EXPECT_EQ(window->action("mnuFont")->text(), "&Direct Font");
    EXPECT_TRUE(find("Text1")->font().italic());
}

TEST_F(WindowTest, OnTopTicksAndSetsTheWindowFlag) {
    window->action("onTop")->trigger();
    EXPECT_TRUE(window->action("onTop")->isChecked());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags are changed, so it has to be shown again each time.
    EXPECT_TRUE(window->isVisible());
    window->action("onTop")->trigger();
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Starts each test with "12+345=357" on dey2 and an empty current line, ready for picking with the
// mouse.
class TapeMouseTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        type("12+345");
        QTest::keyClick(find("Text1"), Qt::Key_Return);
        // Clears the current line, so that what a test finds there was transferred by its own
        // mouse action.
        click("C");
        ASSERT_EQ(label("dey2"), "12+345=357");
    }
    // Moves the pointer there; a move to where it already is would not be
    // reported, so it goes through another spot first.
    void hover(QWidget* widget, QPoint at) {
        // Starting 3 pixels lower makes the second move a real one even when the pointer is
        // already at the spot.
        QTest::mouseMove(widget, at + QPoint(0, 3));
        QTest::mouseMove(widget, at);
    }
    // The pixel of character k (1-based) of a tape line.
    QPoint cell(int k) {
        const Twips twips = Twips::forScreen(window.get());
        // Aims at the middle of the cell, so rounding to pixels cannot slip into the next one: for
        // k = 5 that is four and a half cells from the left.
        return {twips.toPixels(tape::kCellTwips * (k - 1) + tape::kCellTwips / 2), 8};
    }
};

TEST_F(TapeMouseTest, MoveOverADigitPreviewsAndDoubleClickTransfers) {
    QWidget* dey2 = find("dey2");
    // The cell lies within 345, which fills cells 4 to 6, and pointing at one digit picks the
    // whole number.
    hover(dey2, cell(5)); // the 5 of 345
    EXPECT_EQ(text1(), "345 ");
    // The preview is also kept in the model, while the current line does not change yet.
    EXPECT_EQ(form->pickedNumber, U"345");
    QTest::mouseClick(dey2, Qt::LeftButton, {}, cell(5));
    EXPECT_TRUE(form->curExpr.empty()) << "a single left click transfers nothing";
    // The double click puts the picked number into the empty line.
    QTest::mouseDClick(dey2, Qt::LeftButton, {}, cell(5));
    QTest::mouseRelease(dey2, Qt::LeftButton, {}, cell(5));
    EXPECT_EQ(form->curExpr, U"345");
    EXPECT_EQ(label("dey"), "345");
}

TEST_F(TapeMouseTest, RightClickTransfersTheLinesExpression) {
    // Where the pointer stands does not matter: cell 2 lies in 12, yet the whole expression is
    // taken, without "=357".
    QTest::mouseClick(find("dey2"), Qt::RightButton, {}, cell(2));
    EXPECT_EQ(form->curExpr, U"12+345");
    EXPECT_EQ(label("dey"), "12+345");
}

TEST_F(TapeMouseTest, ALinesMoveStartsWhenThePointerTravelsTheSurfacesAtThePress) {
    QWidget* dey4 = find("dey4");
    QTest::mouseClick(dey4, Qt::LeftButton, {}, cell(1));
    EXPECT_EQ(platform.drag.movesStarted(), 0) << "a click is no drag";
    QTest::mousePress(dey4, Qt::LeftButton, {}, cell(1));
    // Moving five cells with the button down starts one move; the click before it, which stayed in
    // place, started none.
    QTest::mouseMove(dey4, cell(6));
    EXPECT_EQ(platform.drag.movesStarted(), 1);
    QTest::mouseRelease(dey4, Qt::LeftButton, {}, cell(6));
    // The surface takes no click: its move starts at the press, so the
    // platform follows the pointer's whole motion.
    QTest::mousePress(find("clientArea"), Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(platform.drag.movesStarted(), 2) << "any button drags the surface";
    QTest::mouseMove(find("clientArea"), QPoint(30, 3));
    // The move has already begun at the press, so the motion after it must not start a second one.
    EXPECT_EQ(platform.drag.movesStarted(), 2);
    QTest::mouseRelease(find("clientArea"), Qt::RightButton, {}, QPoint(30, 3));
}

TEST_F(TapeMouseTest, LeftPressDragsTheWindowRightPressDoesNot) {
    // Clicks made during the set-up may have been counted already, so the test compares with this
    // value and not with 0.
    const int before = platform.drag.started();
    QTest::mousePress(find("dey3"), Qt::LeftButton, {}, cell(1));
    QTest::mouseRelease(find("dey3"), Qt::LeftButton, {}, cell(1));
    // The press alone counts here, without any travel, whereas movesStarted() in the test above
    // rises for a line only once the pointer moves.
    EXPECT_EQ(platform.drag.started(), before + 1);
    QTest::mouseClick(find("dey3"), Qt::RightButton, {}, cell(1));
    EXPECT_EQ(platform.drag.started(), before + 1);
}

TEST_F(TapeMouseTest, MoveOverTheSurfaceUndoesThePreview) {
    hover(find("dey2"), cell(5));
    ASSERT_EQ(text1(), "345 ");
    // below the keys, clear of the rounded corner
    hover(find("clientArea"), QPoint(20, find("clientArea")->height() - 3));
    // The box goes back to what it showed before the preview, the 0 left by the C key.
    EXPECT_EQ(text1(), "0 ");
}

TEST_F(WindowTest, UserMoveOfAScrollBarRunsTheModelsChangeOnce) {
    type("1+1");
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    auto* vsl1 = find<QScrollBar>("VSl1");
    // Acts as a click on the bar's arrow would, so the change comes from the widget and has to
    // reach the model.
    vsl1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form->tape.VSl1.max(), form->tape.historyCount); // VSl1's Change ran
    // The model's Change sets a new range, which the widget then has to take over along with the
    // value.
    EXPECT_EQ(vsl1->maximum(), form->tape.VSl1.max());
    EXPECT_EQ(vsl1->value(), form->tape.VSl1.value());
}

// Dragging the thumb changes the bar when the thumb is let go, not at each
// position it passes.
TEST_F(WindowTest, ThumbDragRunsTheModelsChangeOnRelease) {
    type("1+1");
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    auto* vsl1 = find<QScrollBar>("VSl1");
    // The bar now counts as held by the user, and the two positions set next are places the thumb
    // passes on its way.
    vsl1->setSliderDown(true);
    vsl1->setSliderPosition(40);
    vsl1->setSliderPosition(300);
    EXPECT_EQ(form->tape.VSl1.max(), 1000); // no Change yet
    EXPECT_EQ(form->tape.VSl1.value(), 6);
    vsl1->setSliderDown(false);
    // Letting go runs the Change once the thumb has settled: the range shrinks from 1000 to the
    // number of history lines.
    EXPECT_EQ(form->tape.VSl1.max(), form->tape.historyCount);
    // Position 300 lies beyond the 6 lines of the tape, so the value ends at the last one.
    EXPECT_EQ(form->tape.VSl1.value(), form->tape.historyCount);
    EXPECT_EQ(vsl1->value(), form->tape.VSl1.value());
}

// The reason of a failed "=" shows in the result box's place, over no key
// and taking no click, for a screen reader too, until the next key.
TEST_F(WindowTest, ReasonShowsInTheResultBoxPlaceUntilTheNextKey) {
    // The line is put straight into the model; showCurrentLine and refresh then bring it to the
    // window, so that "=" meets it as if it had been entered.
    form->curExpr = U"2+*3";
    form->showCurrentLine();
    window->refresh();
    click("Command2");
    auto* reason = find<QLabel>("reason");
    // Positions count from 1, and the third character, "*", stands where a number was due.
    const QString words = "Missing number after + at character 3";
    EXPECT_TRUE(reason->isVisible());
    // The two share one place, so the result box is hidden while the reason is shown.
    EXPECT_FALSE(find("Text1")->isVisible());
    EXPECT_EQ(reason->text(), words);
    EXPECT_EQ(window->syntaxMessage(), words);
    // The words go to the label's name and to the hidden box's description, so that a screen
    // reader finds them in either.
    EXPECT_EQ(reason->accessibleName(), words);
    EXPECT_EQ(find("Text1")->accessibleDescription(), words);
    EXPECT_TRUE(reason->testAttribute(Qt::WA_TransparentForMouseEvents));
    for (const calc::OnScreenKey& key : calc::onScreenKeys()) {
        // The name is passed with its length, so nothing depends on a zero byte at its end.
        const QString name = QString::fromLatin1(key.name.data(), qsizetype(key.name.size()));
        EXPECT_FALSE(reason->geometry().intersects(find(name)->geometry())) << name.toStdString();
    }
    // The line with the mistake stays as it is for the user to correct.
    EXPECT_EQ(label("dey"), "2+*3");
    // The longest words (a detail is cut at 20 characters) fit the place.
    EXPECT_LE(reason->heightForWidth(reason->width()), reason->height()) << "as shown";
    // The texts are put into the label directly, to test its size and not the parser. Each must
    // wrap within the label's height at its present width.
    for (const QString longest : {"Unknown function: 1234567890123456789\u2026 at character 220",
                                  "No commas in numbers: 1234567890,1234567\u2026 at character 220",
                                  "A negative number to a fractional power at character 220",
                                  "A ; outside a function of two numbers at character 220"}) {
        reason->setText(longest);
        EXPECT_LE(reason->heightForWidth(reason->width()), reason->height())
            << longest.toStdString();
    }
    // Puts the real words back before the test goes on with the window.
    reason->setText(words);

    QTest::mouseMove(find("clientArea"), QPoint(2, 2)); // no key: the reason stays
    EXPECT_TRUE(reason->isVisible());
    // The next key takes the reason away everywhere: the label, the window's message and the
    // description for screen readers, and the result box returns.
    type("4");
    EXPECT_FALSE(reason->isVisible());
    EXPECT_TRUE(find("Text1")->isVisible());
    EXPECT_TRUE(window->syntaxMessage().isEmpty());
    EXPECT_TRUE(find("Text1")->accessibleDescription().isEmpty());

    form->curExpr = U"1/0";
    form->showCurrentLine();
    window->refresh();
    click("Command2");
    // The position is that of the division sign, the second character of 1/0.
    EXPECT_EQ(reason->text(), "Division by zero at character 2");
    // A clicked key ends the reason just as a typed one does.
    click("C");
    EXPECT_FALSE(reason->isVisible());
}

// Texts from outside (a name in the line, a file name) are shown as they
// are: "<h1>" is no heading, and the name stays in the message.
TEST_F(WindowTest, MessagesShowMarkupAsText) {
    form->curExpr = U"5+h1(2)";
    form->showCurrentLine();
    window->refresh();
    click("Command2");
    // The position is that of the opening bracket, the fifth character, and not the start of the
    // name at the third.
    EXPECT_EQ(find<QLabel>("reason")->text(), "Unknown function: h1 at character 5");
    // Left to itself, a label guesses from the text whether it is markup; plain text rules that
    // out.
    EXPECT_EQ(find<QLabel>("reason")->textFormat(), Qt::PlainText);

    // Starts with the wrong value, so the check below fails if the box is never looked at.
    Qt::TextFormat format = Qt::RichText;
    QString text;
    // The timer is set before the message, because the box has to be read and closed while tell()
    // is still waiting for it.
    QTimer::singleShot(0, [&] {
        auto* box = window->findChild<QMessageBox*>("commandMessage");
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        text = box->text();
        box->close();
    });
    platform.messages.tell(U"<h1>big.tbn is too large for a tape.");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(text, "<h1>big.tbn is too large for a tape.");
}

// Without a printer, Print offers a PDF file in a save dialog; a cancel
// prints nothing and says nothing.
TEST_F(WindowTest, PrintWithoutAPrinterOffersAPdfFile) {
    // The offer of a PDF comes only without a default printer, so the test is skipped on a machine
    // that has one.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "a printer exists here";
    }
    const QString pdf = dir.filePath("tape.pdf");
    QString suffix;
    QStringList filters;
    bool confirms = false;
    // The runner stands in for showing the dialog: it looks at how the dialog was set up and
    // returns the path the user would have chosen.
    platform.dialogs.runner = [&](QWidget& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        suffix = files.defaultSuffix();
        filters = files.nameFilters();
        // Qt's option is the negative one, so the question about replacing a file is asked when
        // the option is off.
        confirms = !files.testOption(QFileDialog::DontConfirmOverwrite);
        return pdf;
    };
    type("2+2");
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    window->action("mnuPrint")->trigger();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every PDF file starts with these five characters, so a file of another kind or an empty one
    // is noticed.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_EQ(suffix, "pdf");
    // The pattern stands there twice because the dialog hides the last one and the user should
    // still see "(*.pdf)".
    EXPECT_EQ(filters, QStringList{"PDF file (*.pdf) (*.pdf)"});
    EXPECT_TRUE(confirms);
    EXPECT_EQ(window->findChild<QMessageBox*>("printerMessage"), nullptr);

    file.close();
    // The first file has to go, or it could not be told from one written after the cancel.
    QFile::remove(pdf);
    // An empty path is what a cancelled dialog returns.
    platform.dialogs.runner = [](QWidget&) { return QString(); };
    window->action("mnuPrint")->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(window->findChild<QMessageBox*>("printerMessage"), nullptr);
}

TEST_F(WindowTest, PrintIntoAPdfWritesTheLines) {
    const QString pdf = dir.filePath("tape.pdf");
    // With the output set beforehand the test does not depend on the machine's printers and needs
    // no answer from a dialog.
    platform.printer.setPdfOutput(pdf);
    type("2+2");
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    window->action("mnuPrint")->trigger();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST(FileDialogSetup, ClsDialogRecordBecomesQtDialogSettings) {
    tape::clsDialog dialog;
    dialog.InitDir = U"/tmp/tapes";
    // The text before the bar is the description and the text after it the pattern.
    dialog.Filter = U"Tabulon tape (*.tbn)|*.tbn";
    const FileDialogSetup setup = fileDialogSetup(dialog.request(tape::DialogRequest::Kind::Save));
    // Shows that the kind given to request() comes through the record to the Qt side.
    EXPECT_TRUE(setup.save);
    EXPECT_EQ(setup.directory, "/tmp/tapes");
    // the dialog hides the patterns it adds: "Tabulon tape (*.tbn)" shows
    EXPECT_EQ(setup.nameFilters, QStringList{"Tabulon tape (*.tbn) (*.tbn)"});
    EXPECT_EQ(setup.fileName, ""); // the padded buffer holds no name
    EXPECT_EQ(setup.title, "");
}

// The flags go to the dialog unchanged: without "file must exist" Open
// takes any typed name, without "overwrite prompt" Save asks nothing.
TEST(FileDialogSetup, FlagsDecideTheChecksOfTheDialog) {
    struct Row {
        tape::DialogRequest::Kind kind;
        std::int32_t flags;
        bool mustExist;
        bool confirmOverwrite;
    };
    using K = tape::DialogRequest::Kind;
    // Both kinds appear without flags, where no check is asked for, and then each with the one
    // flag that matters to it.
    const Row rows[] = {
        {K::Open, 0, false, false},
        {K::Open, 0x1000, true, false}, // OFN_FILEMUSTEXIST
        {K::Save, 0, false, false},
        {K::Save, 0x2, false, true}, // OFN_OVERWRITEPROMPT
    };
    for (const Row& row : rows) {
        // The trace gives only the flags, so a failure in one of the two rows with 0 does not say
        // which kind it was.
        SCOPED_TRACE(row.flags);
        tape::clsDialog dialog;
        dialog.Flags = row.flags;
        const FileDialogSetup setup = fileDialogSetup(dialog.request(row.kind));
        EXPECT_EQ(setup.mustExist, row.mustExist);
        EXPECT_EQ(setup.confirmOverwrite, row.confirmOverwrite);
    }
}

TEST_F(WindowTest, OpenTakesATypedNameOfNoFileAndChangesNothing) {
    // Starts with the stricter mode, so finding AnyFile afterwards also proves that the dialog was
    // reached.
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
    platform.dialogs.runner = [&](QWidget& dialog) {
        mode = static_cast<QFileDialog&>(dialog).fileMode();
        return dir.filePath("none.tbn");
    };
    type("2+2");
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    window->action("mnuOpen")->trigger();
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    // The line entered before is still the newest of 6: a name without a file must not empty the
    // tape first.
    EXPECT_EQ(form->tape.historyCount, 6);
    EXPECT_EQ(label("dey2"), "2+2=4");
}

TEST_F(WindowTest, SaveAsWritesTheTapeWhereTheDialogSays) {
    const QString path = dir.filePath("mine.tbn");
    QString shownDir;
    QStringList filters;
    QString suffix;
    bool confirms = false;
    platform.dialogs.runner = [&](QWidget& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        // The settings are copied while the dialog exists, since it is only passed to the runner
        // for the call.
        shownDir = files.directory().absolutePath();
        filters = files.nameFilters();
        suffix = files.defaultSuffix();
        confirms = !files.testOption(QFileDialog::DontConfirmOverwrite);
        return path;
    };
    type("2+2");
    QTest::keyClick(find("Text1"), Qt::Key_Return);
    window->action("mnuSave")->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Only the end is compared, because the file holds more than this one line; each line ends in
    // CR LF.
    EXPECT_TRUE(bytes.endsWith("2+2=4\r\n"));
    // Save As has to open in the data folder, not in the directory the program was started from.
    EXPECT_EQ(shownDir, QDir(dir.path()).absolutePath());
    EXPECT_EQ(filters, QStringList{"Tabulon tape (*.tbn) (*.tbn)"});
    EXPECT_EQ(suffix, "tbn"); // "week1" is saved as week1.tbn
    EXPECT_TRUE(confirms);    // an existing file is replaced only when the user says so
}

} // namespace
} // namespace shell::testing
