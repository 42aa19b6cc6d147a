// The keys beside the key rules through the window (copy, recall, the
// wheel), what assistive tools find, key captions that fit and the close box.
#include "shell/tests/window_fixture.h"

#include "calc/key_list.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace shell::testing {
namespace {

// Drives the calculator window with synthesized keyboard, wheel and accessibility events, then
// checks what its labels, scroll bars, clipboard and key captions show. SetUp starts a new window
// for each test, and the helpers reach widgets by object name, with typed keys going to Text1.
// Some checks read both the widget and the form behind it, so a view that drifts from its state
// fails. The last two tests draw widgets into images and judge the pixels.
class AccessTest : public WindowFixture {
  protected:
    void SetUp() override { start(); }
    void type(const char* keys) { QTest::keyClicks(find("Text1"), keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(find("Text1"), k, mods);
    }
    // Sends the event straight to the named widget, at its centre, with an angle and no pixel
    // distance. Angles are in eighths of a degree: 120 is one notch of a common wheel, and
    // negative values turn toward the user.
    void wheel(const QString& name, int angle) {
        QWidget* target = find(name);
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), {}, QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    // The interface belongs to Qt's accessibility cache, so callers must not delete it.
    QAccessibleInterface* accessible(const QString& name) {
        return QAccessible::queryAccessibleInterface(find(name));
    }
};

TEST_F(AccessTest, CtrlCCopiesTheShownNumberAndCtrlShiftCTheNewestLine) {
    type("2+3");
    key(Qt::Key_Return);
    find<QLineEdit>("Text1")->selectAll(); // the edit box's own copy would take "5 "
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "5");
    key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2+3=5");
    EXPECT_EQ(label("dey"), "2+3") << "nothing else changes";
    EXPECT_EQ(text1(), "5 ");
}

TEST_F(AccessTest, UpAndDownRecallExpressionsAndEnterEvaluatesOne) {
    // A space enters the expression before it: the tape gets 2+3=5 and 4*5=20, while 7 stays
    // unfinished in the current line.
    type("2+3 4*5 7");
    key(Qt::Key_Up);
    EXPECT_EQ(label("dey"), "4*5");
    key(Qt::Key_Up);
    EXPECT_EQ(label("dey"), "2+3");
    // The first Down goes from 2+3 to 4*5, the second leaves the recalled entries and brings back
    // the unfinished 7.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(label("dey"), "7") << "past the newest, the line as it was";
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    // Evaluating a recalled expression appends a new entry and leaves the old one, so 2+3=5 stands
    // on both sides of 4*5=20. The unfinished 7 leaves no entry.
    EXPECT_EQ(label("dey2"), "2+3=5");
    EXPECT_EQ(label("dey3"), "4*5=20");
    EXPECT_EQ(label("dey4"), "2+3=5");
}

TEST_F(AccessTest, TheWheelMovesTheTapeBarsOneStepPerNotch) {
    type("1+1 2+2 3+3 4+4 5+5 6+6 7+7 8+8 ");
    auto* VSl1 = find<QScrollBar>("VSl1");
    wheel("dey4", -120); // toward the user: newer entries
    EXPECT_EQ(form->tape.VSl1.value(), 7);
    EXPECT_EQ(VSl1->value(), 7);
    EXPECT_EQ(label("dey2"), "2+2=4");
    // Angles smaller than a notch have to be added up between events: -60 and -60 make one step
    // from 7 to 8. If the remainder were dropped, fine wheels would never move the bar.
    wheel("dey4", -60);
    EXPECT_EQ(form->tape.VSl1.value(), 7) << "half a notch waits for the other half";
    wheel("dey4", -60);
    EXPECT_EQ(form->tape.VSl1.value(), 8);
    // Over the bar itself, a scroll bar's own wheel handling would move three lines by default,
    // from 8 to 5 instead of 7.
    wheel("VSl1", 120);
    EXPECT_EQ(form->tape.VSl1.value(), 7) << "one step, not the toolkit's three";
    wheel("VSl1", -360);
    EXPECT_EQ(form->tape.VSl1.value(), 10);

    // The full entry is 1234567890+1234567890+12=2469135792, 35 characters. After the notch, dey2
    // shows 27 of them, starting at the second.
    type("1234567890+1234567890+12 ");
    const int before = form->tape.sdey2.value();
    wheel("sdey2", 120);
    EXPECT_EQ(form->tape.sdey2.value(), before - 10) << "one number to the left";
    EXPECT_EQ(label("dey2"), "234567890+1234567890+12=246");
}

TEST_F(AccessTest, KeysArePushButtonsNamedByWhatTheyDoAndPressable) {
    for (const calc::OnScreenKey& row : calc::onScreenKeys()) {
        const QString name = QString::fromLatin1(row.name.data(), row.name.size());
        QAccessibleInterface* key = accessible(name);
        ASSERT_NE(key, nullptr) << name.toStdString();
        EXPECT_EQ(key->role(), QAccessible::Button) << name.toStdString();
        EXPECT_EQ(key->text(QAccessible::Name).toStdString(), row.spokenName);
        ASSERT_NE(key->actionInterface(), nullptr);
        EXPECT_TRUE(key->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
    const auto press = [this](const char* name) {
        accessible(name)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    press("cmdPlus"); // disabled at the start: nothing
    EXPECT_TRUE(form->curExpr.empty());
    // The 2 has to enable cmdPlus before the next press, or the plus would be ignored as it was
    // above.
    for (const char* name : {"Zifra(2)", "cmdPlus", "Zifra(3)", "Command2"}) {
        press(name);
    }
    EXPECT_EQ(label("dey2"), "2+3=5");

    QAccessibleInterface* newest = accessible("dey2");
    // Lines are numbered from the oldest shown to the newest, so dey2 is 5 and dey6 is 1.
    EXPECT_EQ(newest->text(QAccessible::Name), "Tape line 5");
    ASSERT_NE(newest->textInterface(), nullptr);
    EXPECT_EQ(newest->textInterface()->text(0, newest->textInterface()->characterCount()), "2+3=5");
    EXPECT_EQ(accessible("dey6")->text(QAccessible::Name), "Tape line 1");
    EXPECT_EQ(accessible("dey")->text(QAccessible::Name), "Current line");
    EXPECT_EQ(accessible("dey")->textInterface()->text(0, 3), "2+3");
    EXPECT_EQ(accessible("Text1")->text(QAccessible::Name), "Result");
    EXPECT_EQ(accessible("closeBox")->text(QAccessible::Name), "Close");
    EXPECT_TRUE(accessible("Image1(0)")->state().invisible) << "a key picture is no control";
}

// Every caption's ink lies inside its key, upright and italic: rendered
// alone, no inked pixel touches the key's edge.
TEST_F(AccessTest, EveryKeyCaptionFitsItsKey) {
    for (const bool italic : {true, false}) {
        for (const calc::OnScreenKey& row : calc::onScreenKeys()) {
            auto* key = find<QLabel>(QString::fromLatin1(row.name.data(), row.name.size()));
            QFont font = key->font();
            font.setItalic(italic);
            key->setFont(font);
            QImage image(key->size(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            // Empty render flags leave out the window background and child widgets, so that what
            // is inked on the transparent image is the label's own drawing.
            key->render(&image, {}, {}, QWidget::RenderFlags());
            int inked = 0;
            bool atEdge = false;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // Alpha runs to 255; the faint fringe of smoothed glyphs, up to 40, does not
                    // count as ink.
                    if (qAlpha(image.pixel(x, y)) > 40) {
                        ++inked;
                        atEdge = atEdge || x == 0 || y == 0 || x == image.width() - 1 ||
                                 y == image.height() - 1;
                    }
                }
            }
            const std::string what = std::string(row.name) + (italic ? " italic" : " upright");
            // Without this, a caption that draws nothing would pass the edge check.
            EXPECT_GT(inked, 10) << what;
            EXPECT_FALSE(atEdge) << what << ": the caption is cut at the key's edge";
        }
    }
}

// Relative luminance as contrast ratios use it: each sRGB channel is made linear, then weighted.
// Black gives 0 and white 1.
double luminance(QColor c) {
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

TEST_F(AccessTest, TheCloseBoxShowsAtRestAgainstTheCaptionBar) {
    QWidget* bar = find("captionBar");
    QWidget* box = find("closeBox");
    const QImage picture = bar->grab().toImage();
    // This navy has a luminance of about 0.016, so a pixel needs about 0.245 to reach the 4.5
    // asked for below.
    const double back = luminance(QColor(0, 0, 128));
    double best = 1;
    // The grabbed picture is in device pixels and widget geometry is not: at a ratio of 2, x = 10
    // becomes 20.
    const double ratio = picture.devicePixelRatio();
    const QRect area(box->geometry().topLeft() * ratio, box->geometry().size() * ratio);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double l = luminance(picture.pixelColor(x, y));
            // The lighter value goes on top, so the ratio is at least 1 whichever side is
            // brighter.
            best = std::max(best, (std::max(l, back) + 0.05) / (std::min(l, back) + 0.05));
        }
    }
    EXPECT_GE(best, 4.5);
    // QRect's right() is the last column inside the box, hence the extra 1: a bar 200 wide with a
    // box ending at column 195 leaves 4 free.
    EXPECT_GE(bar->width() - box->geometry().right() - 1, 4) << "clear of the rounded corner";
}

} // namespace
} // namespace shell::testing
