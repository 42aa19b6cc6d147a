#include "shell/appearance/hide_key.h"
#include "shell/appearance/tray.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace shell::appearance;

TEST(InsertEdge, OneTogglePerBarePress) {
    struct Case {
        const char* polls; // d: down at that poll, u: up; D, U: with a modifier held
        const char* toggles;
    };
    for (const Case c : std::vector<Case>{{"d", "t"},
                                          {"ddddd", "t...."},
                                          {"dudu", "t.t."},
                                          {"uuduu", "..t.."},
                                          {"dduddd", "t..t.."},
                                          {"uuu", "..."},
                                          {"DDu", "..."},   // Shift+Insert
                                          {"Dddu", "...."}, // the modifier let go first
                                          {"UdDd", ".t.."}, // a modifier pressed during
                                          {"DuUd", "...t"}}) {
        InsertEdge edge;
        std::string got;
        for (const char* p = c.polls; *p != 0; ++p) {
            const bool modifier = *p == 'D' || *p == 'U';
            got += edge.pressed(*p == 'd' || *p == 'D', modifier) ? 't' : '.';
        }
        EXPECT_EQ(got, c.toggles) << c.polls;
    }
}

// Raw key events carry no modifiers: the modifiers' own presses and
// releases tell which are held, and other keys change nothing.
TEST(HeldModifiers, FollowTheirOwnPressesAndReleases) {
    HeldModifiers held({50, 37, 64});
    EXPECT_FALSE(held.any());
    held.pressed(118); // Insert itself
    EXPECT_FALSE(held.any());
    held.pressed(50);
    held.pressed(37);
    EXPECT_TRUE(held.any());
    held.released(50);
    EXPECT_TRUE(held.any());
    held.released(37);
    EXPECT_FALSE(held.any());
    held.released(64); // a release seen without its press
    EXPECT_FALSE(held.any());
}

class FakeKeys : public KeyState {
  public:
    bool down = false;
    bool insertDown() override { return down; }
};

// Key events: a press however short counts once; the presses that
// auto-repeat gives while the key is held count not at all.
TEST(InsertPresses, OnePerPressNoneWhileHeld) {
    struct Case {
        const char* events; // p: a press event, r: a release
        const char* toggles;
    };
    // In "pprpp" the second p is an auto-repeat, and only the release lets the fourth event count.
    // "rrp" shows that releases without a press do no harm.
    for (const Case c : std::vector<Case>{
             {"prprpr", "t.t.t."}, {"ppppr", "t...."}, {"pprpp", "t..t."}, {"rrp", "..t"}}) {
        InsertPresses insert;
        std::string got;
        for (const char* e = c.events; *e != 0; ++e) {
            if (*e == 'p') {
                got += insert.pressed() ? 't' : '.';
            } else {
                insert.released();
                got += '.';
            }
        }
        EXPECT_EQ(got, c.toggles) << c.events;
    }
}

// A top-level window that hides itself when minimized, as the main
// window's state change does.
class Window : public QWidget {
  public:
    // Whether a tray is taken to be there; a test sets it to false to keep the minimized window on
    // the task bar.
    bool tray = true;

  protected:
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange) {
            hideIfMinimized(*this, tray);
        }
    }
};

struct Insert : testing::Test {
    Window window;
    FakeKeys keys;
    int restores = 0;
    // Declared last because it is built from the window and the keys, and its callback uses the
    // counter; it is also destroyed before them.
    HideKey hideKey{window, keys, [this] {
                        ++restores;
                        restoreWindow(window);
                    }};

    void SetUp() override {
        hideKey.hideBy = HideBy::Minimize;
        window.show();
    }

    // Sets the key and calls the timer's slot directly, so no test waits for the real 100 ms
    // interval.
    void poll(bool down) {
        keys.down = down;
        hideKey.Timer1_timeout();
    }
};

TEST_F(Insert, PressHidesHoldingDoesNotFlickerPressAgainRestores) {
    EXPECT_EQ(hideKey.Timer1.interval(), 100);
    EXPECT_TRUE(hideKey.Timer1.isActive());

    poll(false);
    EXPECT_TRUE(window.isVisible());
    poll(true);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    for (int i = 0; i < 30; ++i) {
        poll(true); // held for three seconds
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(restores, 0);
    poll(false);
    poll(true);
    EXPECT_EQ(restores, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    // Still the press that restored the window: neither holding on nor letting go may hide it
    // again.
    poll(true);
    poll(false);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(Insert, WithoutATrayTheWindowGoesToTheTaskBarAndComesBack) {
    window.tray = false;
    poll(true);
    // Qt counts a minimized window as visible, so visibility alone does not show here that the
    // window is away.
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    poll(false);
    poll(true);
    EXPECT_EQ(restores, 1);
    EXPECT_FALSE(window.isMinimized());
}

TEST_F(Insert, WhereMinimizedIsNotReportedTheWindowHidesAndComesBack) {
    hideKey.hideBy = HideBy::Hide;
    for (int round = 0; round < 3; ++round) {
        poll(true);
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.isMinimized()) << "a hide, never a minimize";
        poll(false);
        poll(true);
        EXPECT_TRUE(window.isVisible());
        poll(false);
    }
    EXPECT_EQ(restores, 3);
}

// While Tabulon has the focus: each bare press toggles at once, not at the
// next poll; a held key's auto-repeat, the release and Insert with a
// modifier (the paste and copy keys of many programs) do nothing.
TEST(FocusInsert, EachBarePressAtOnce) {
    EXPECT_EQ(makeX11KeyState(), nullptr); // offscreen has no X11 display
    int presses = 0;
    FocusInsert insert([&presses] { ++presses; });
    QWindow target;
    const auto send = [&](QEvent::Type type, Qt::KeyboardModifiers mods, bool repeat) {
        QKeyEvent event(type, Qt::Key_Insert, mods, QString(), repeat);
        QCoreApplication::sendEvent(&target, &event);
        return presses;
    };
    EXPECT_EQ(send(QEvent::KeyPress, Qt::NoModifier, false), 1);
    EXPECT_EQ(send(QEvent::KeyPress, Qt::NoModifier, true), 1);
    EXPECT_EQ(send(QEvent::KeyRelease, Qt::NoModifier, false), 1);
    EXPECT_EQ(send(QEvent::KeyPress, Qt::KeypadModifier, false), 2);
    for (const Qt::KeyboardModifier mod :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
        EXPECT_EQ(send(QEvent::KeyPress, mod, false), 2) << mod;
    }
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&target, &other);
    EXPECT_EQ(presses, 2);
}

} // namespace
