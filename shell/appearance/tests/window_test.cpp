/*
 * Checks the window's outline and frame, the always-on-top item and the tray icon against real Qt
 * widgets. Clicks are played by triggering actions, emitting the icon's activated signal or
 * passing message numbers straight in, and the results are read back at once, with no event loop
 * turned in between. The tests share no state: gtest builds the topmost fixture anew for each of
 * its tests, and the others make what they need themselves. A QApplication must exist before the
 * tests that create widgets run.
 */
#include "shell/appearance/on_top.h"
#include "shell/appearance/tray.h"
#include "shell/appearance/window_shape.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace shell::appearance;

TEST(WindowShape, CornersAreCutByA20PixelEllipse) {
    const QRegion r = roundedRegion(284, 330);
    struct Point {
        int x, y;
        bool inside;
    };
    // Both radii are 10. Row 0 has its centre 9.5 from the ellipse's, so its half width is 10 *
    // sqrt(1 - 0.9025) = 3.12 and its inset 7: x = 6 is cut, 7 is kept. The last row mirrors it
    // and ends at 284 - 1 - 7 = 276. Row 2 has inset 3 and row 3 inset 2; row 10 is already full.
    // x = 284 and y = 330 lie one past the edges.
    for (const Point p : std::vector<Point>{{0, 0, false},
                                            {6, 0, false},
                                            {7, 0, true},
                                            {0, 10, true},
                                            {2, 2, false},
                                            {3, 3, true},
                                            {142, 0, true},
                                            {283, 165, true},
                                            {284, 165, false},
                                            {283, 329, false},
                                            {276, 329, true},
                                            {0, 329, false},
                                            {142, 329, true},
                                            {142, 330, false}}) {
        EXPECT_EQ(r.contains(QPoint(p.x, p.y)), p.inside) << p.x << "," << p.y;
    }
}

TEST(WindowShape, MaskAndItsFrame) {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(120, 90);
    const QRegion region = applyWindowShape(window);
    EXPECT_EQ(window.mask(), region);
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));

    EXPECT_EQ(frameColour(), QColor(10, 0, 0));
    // A pixel counts as inside only if the pixels 3 to its left, right, above and below are in the
    // region too. That is why (4, 4) below belongs to the frame: row 4 has an inset of 2, so (1,
    // 4) is cut.
    const QRegion frame = frameOf(region, 3, 3);
    // three pixels along each straight edge, nothing inside
    for (const QPoint p : {QPoint(60, 0), QPoint(60, 2), QPoint(0, 45), QPoint(2, 45),
                           QPoint(119, 45), QPoint(117, 45), QPoint(60, 89), QPoint(60, 87)}) {
        EXPECT_TRUE(frame.contains(p)) << p.x() << "," << p.y();
    }
    // The region ends at x = 119 and y = 89, so 116 and 86 are the first pixels past the band. (0,
    // 0) fails for another reason: the corner cut takes it out of the region itself.
    for (const QPoint p : {QPoint(60, 3), QPoint(3, 45), QPoint(116, 45), QPoint(60, 86),
                           QPoint(60, 45), QPoint(0, 0)}) {
        EXPECT_FALSE(frame.contains(p)) << p.x() << "," << p.y();
    }
    // the frame follows the curve: the corner's inside is framed too
    EXPECT_TRUE(frame.contains(QPoint(4, 4)));
}

struct TopWindow : testing::Test {
    QWidget window{nullptr, Qt::FramelessWindowHint};
    QAction item{"Always on &Top"};
    bool tick = false; // the model's setting
    // Declared last, as it is built on the three members above and must be destroyed before them.
    // It works on tick itself, not on a copy: a click shows up there.
    OnTop onTop{window, &item, tick};

    void SetUp() override {
        window.resize(100, 80);
        window.setMask(roundedRegion(100, 80));
        window.show();
    }
};

TEST_F(TopWindow, ClickTogglesTheFlagAndKeepsTheWindowShown) {
    item.trigger(); // a checkable item flips its tick first
    EXPECT_TRUE(item.isChecked());
    EXPECT_TRUE(onTop.topmost());
    // Qt hides a widget whose window flags are changed, so a toggle must leave it shown again,
    // with its mask still in place.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.mask(), roundedRegion(100, 80));
    onTop.onTop_triggered(); // the tick did not change: nothing to do
    EXPECT_TRUE(onTop.topmost());
    item.trigger();
    EXPECT_FALSE(item.isChecked());
    EXPECT_FALSE(onTop.topmost());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TopWindow, ClickAndApplyFollowTheModelsTick) {
    item.trigger();
    EXPECT_TRUE(tick);
    // Changed with no click, so apply() has to read the tick and bring both the item and the
    // window into line with it.
    tick = false;
    onTop.apply();
    EXPECT_FALSE(item.isChecked());
    EXPECT_FALSE(onTop.topmost());
    tick = true;
    onTop.apply();
    EXPECT_TRUE(item.isChecked());
    EXPECT_TRUE(onTop.topmost());
    EXPECT_TRUE(window.isVisible());
}

// Where the display keeps no window above (Wayland), the item says so and
// ticks nothing, and no window is recreated (which would lose its place);
// the stored tick is kept for a desktop that has it.
TEST(OnTopWithoutKeepingAbove, TheItemSaysSoAndTheWindowStaysAsItIs) {
    QWidget window{nullptr, Qt::FramelessWindowHint};
    QAction item{"Always on &Top"};
    bool tick = true; // as read from the settings
    window.show();
    // Taken after show(), when the native window exists, so that a recreated window would be
    // noticed by the comparisons at the end.
    const QWindow* handle = window.windowHandle();
    const WId id = window.winId();
    OnTop onTop{window, &item, tick, false};
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(item.isChecked());
    EXPECT_NE(item.text(), "Always on &Top");
    // The ways by which a window could be raised or the item ticked are tried in turn: apply(), a
    // click, and the end of a lift.
    onTop.apply();
    item.trigger();
    {
        const TopmostLift lift(&onTop); // a help box
    }
    EXPECT_FALSE(item.isChecked());
    EXPECT_FALSE(onTop.ticked());
    EXPECT_FALSE(onTop.topmost());
    EXPECT_TRUE(tick);
    EXPECT_EQ(window.windowHandle(), handle);
    EXPECT_EQ(window.winId(), id);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TopWindow, LiftLowersATickedWindowWhileABoxIsOpen) {
    tick = true;
    onTop.apply();
    {
        // The lift lasts as long as its scope: the window is lowered when it is built and raised
        // again when it is destroyed. The item stays checked, since the setting has not changed.
        const TopmostLift lift(&onTop);
        EXPECT_FALSE(onTop.topmost());
        EXPECT_TRUE(item.isChecked());
    }
    EXPECT_TRUE(onTop.topmost());

    tick = false;
    onTop.apply();
    {
        const TopmostLift lift(&onTop);
        EXPECT_FALSE(onTop.topmost());
    }
    EXPECT_FALSE(onTop.topmost()); // an unticked window is not raised afterwards
    // A null OnTop is accepted, both here and when the lift is destroyed at the end of the test.
    const TopmostLift none(nullptr);
}

TEST(Tray, DecodeTable) {
    struct Row {
        int message;
        TrayAction action;
    };
    // Only 514, 515 and 517 act. Their neighbours are listed so that a range test in place of
    // exact values would fail.
    for (const Row row : std::vector<Row>{{514, TrayAction::Restore},
                                          {515, TrayAction::Restore},
                                          {517, TrayAction::Menu},
                                          {512, TrayAction::None},
                                          {513, TrayAction::None},
                                          {516, TrayAction::None},
                                          {518, TrayAction::None},
                                          {520, TrayAction::None},
                                          {0, TrayAction::None},
                                          {37, TrayAction::None}}) {
        EXPECT_EQ(decodeTrayMessage(row.message), row.action) << row.message;
    }
    EXPECT_EQ(trayMessageFor(QSystemTrayIcon::Trigger), 514);
    EXPECT_EQ(trayMessageFor(QSystemTrayIcon::DoubleClick), 515);
    EXPECT_EQ(trayMessageFor(QSystemTrayIcon::Context), 517);
    // MiddleClick becomes 520 and Unknown becomes 0; neither has a case in the decoder, so both
    // give None.
    EXPECT_EQ(decodeTrayMessage(trayMessageFor(QSystemTrayIcon::MiddleClick)), TrayAction::None);
    EXPECT_EQ(decodeTrayMessage(trayMessageFor(QSystemTrayIcon::Unknown)), TrayAction::None);
}

TEST(Tray, MessagesRestoreOrShowTheMenu) {
    QWidget window;
    Tray tray(window, nullptr, QIcon());
    EXPECT_EQ(tray.trayIcon().toolTip(), "Tabulon");
    ASSERT_NE(tray.restoreAction(), nullptr);
    EXPECT_EQ(tray.restoreAction()->text(), "Restore");
    EXPECT_EQ(tray.exitAction()->text(), "Exit");
    int restores = 0;
    int moves = 0;
    // Replaced after construction, which works because the handlers call whatever the member holds
    // at that moment.
    tray.restore = [&] { ++restores; };
    tray.afterMessage = [&] { ++moves; };

    tray.handleMessage(512);
    EXPECT_EQ(restores, 0);
    tray.handleMessage(514);
    tray.handleMessage(515);
    EXPECT_EQ(restores, 2);
    tray.trayIcon().activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(restores, 3);
    // The menu item calls restore directly, not through handleMessage, so afterMessage does not
    // run for it.
    tray.restoreAction()->trigger();
    EXPECT_EQ(restores, 4);

    // The menu is the icon's, for the tray host to draw at the icon; the
    // window pops up nothing of its own.
    EXPECT_EQ(tray.trayIcon().contextMenu(), tray.menu());
    tray.trayIcon().activated(QSystemTrayIcon::Context);
    EXPECT_FALSE(tray.menu()->isVisible());
    EXPECT_EQ(restores, 4);
    // The five are 512, 514, 515, Trigger and Context: afterMessage runs even for a message that
    // does nothing else.
    EXPECT_EQ(moves, 5);
}

TEST(Tray, UsesTheWindowsOwnPopupMenu) {
    QWidget window;
    QMenu popup(&window);
    QAction* restore = popup.addAction("Restore");
    // Must be set before the Tray is built, since its constructor looks the items up by object
    // name among the menu's children. No mPopExit is added, hence the null exitAction() below.
    restore->setObjectName("mPopRestore");
    Tray tray(window, &popup, QIcon());
    EXPECT_EQ(tray.menu(), &popup);
    EXPECT_EQ(tray.trayIcon().contextMenu(), &popup);
    EXPECT_EQ(tray.restoreAction(), restore);
    EXPECT_EQ(tray.exitAction(), nullptr);
}

TEST(Tray, RestoreShowsAHiddenMinimizedWindow) {
    QWidget window;
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    // Called by hand, as this window has no HideOnMinimize filter to do it.
    hideIfMinimized(window, true);
    EXPECT_FALSE(window.isVisible());
    restoreWindow(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
}

TEST(Tray, MinimizeFilterHidesOnlyWithATray) {
    for (const bool trayThere : {true, false}) {
        QWidget window;
        // The filter is a child of the window, which deletes it.
        new HideOnMinimize(window, [trayThere] { return trayThere; });
        window.show();
        // Qt delivers the state change before this call returns, so the filter has already run at
        // the next line.
        window.setWindowState(Qt::WindowMinimized);
        EXPECT_EQ(window.isVisible(), !trayThere);
        EXPECT_TRUE(window.isMinimized());
    }
}

TEST(Tray, WithoutATrayAMinimizedWindowStaysOnTheTaskBar) {
    QWidget window;
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    hideIfMinimized(window, false);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    window.setWindowState(Qt::WindowNoState);
    hideIfMinimized(window, true); // a normal window is never hidden
    EXPECT_TRUE(window.isVisible());
}

} // namespace
