// The caret's blink stops after the quiet time and starts again on input.
#include "shell/caret_rest.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the timer events of a widget and its children: the caret's blink.
class BlinkCounter : public QObject {
  public:
    explicit BlinkCounter(QWidget& widget) : watched(widget) { qApp->installEventFilter(this); }
    ~BlinkCounter() override { qApp->removeEventFilter(this); }
    int ticks = 0;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Timer &&
            (object == &watched || object->parent() == &watched)) {
            ++ticks;
        }
        return false;
    }

  private:
    QWidget& watched;
};

TEST(CaretRest, BlinkStopsAfterTheQuietAndInputStartsItAgain) {
    QStyleHints* hints = QGuiApplication::styleHints();
    const int desktop = hints->cursorFlashTime();
    hints->setCursorFlashTime(100); // a blink every 50 ms
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    BlinkCounter blink(edit);
    {
        shell::CaretRest rest(std::chrono::milliseconds(500));
        QTest::qWait(200);
        EXPECT_GT(blink.ticks, 0) << "it blinks before the quiet is over";

        for (int i = 0; i < 100 && !rest.resting(); ++i) {
            QTest::qWait(10);
        }
        ASSERT_TRUE(rest.resting());
        QTest::qWait(20);
        blink.ticks = 0;
        QTest::qWait(250);
        EXPECT_EQ(blink.ticks, 0) << "no blink while resting";

        rest.input();
        EXPECT_FALSE(rest.resting());
        QTest::qWait(200);
        EXPECT_GT(blink.ticks, 0) << "input lets it blink again";
    }
    EXPECT_EQ(hints->cursorFlashTime(), 100); // the desktop's time is given back
    hints->setCursorFlashTime(desktop);
}

} // namespace
