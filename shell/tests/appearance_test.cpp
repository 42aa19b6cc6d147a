// The appearance parts in the real window: load, stored scheme, key
// pictures, help boxes, autostart and the Insert key.
#include "shell/appearance/help_text.h"
#include "shell/appearance/hide_key.h"
#include "shell/appearance/key_pictures.h"
#include "shell/appearance/tray.h"
#include "shell/tests/window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace shell;

class Wired : public shell::testing::WindowFixture {
  protected:
    QPoint centreOf(const QString& name) {
        auto* widget = window->findChild<QWidget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget->mapTo(window.get(), widget->rect().center());
    }

    // Insert as Qt delivers it to the focused window: its handle first.
    void insert(QEvent::Type type) {
        QKeyEvent event(type, Qt::Key_Insert, Qt::NoModifier);
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }

    // The picture a key's Image1 shows now, as pixels.
    QImage picture(int index) {
        return find<QLabel>(QStringLiteral("Image1(%1)").arg(index))->pixmap().toImage();
    }
};

TEST_F(Wired, LoadGivesOutlineFrameKeyPicturesAndTray) {
    start();
    EXPECT_FALSE(window->mask().isEmpty());
    EXPECT_FALSE(window->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window->mask().contains(QPoint(window->width() / 2, window->height() / 2)));
    // painted with alpha: the four corners are clear, the inside is not
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    const QImage shot = window->grab().toImage();
    const int right = shot.width() - 1;
    const int bottom = shot.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom), QPoint(2, 1)}) {
        EXPECT_EQ(qAlpha(shot.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
    EXPECT_EQ(qAlpha(shot.pixel(shot.width() / 2, 1)), 255);
    EXPECT_EQ(qAlpha(shot.pixel(shot.width() / 2, shot.height() / 2)), 255);
    EXPECT_EQ(qAlpha(shot.pixel(shot.width() / 2, bottom)), 255);
    EXPECT_EQ(background().pixelColor(100, 1), QColor(10, 0, 0));
    const QImage up = appearance::builtInKeyUp().toImage();
    for (int i = 0; i < 24; ++i) {
        ASSERT_EQ(picture(i), up) << i;
    }
    const auto* tray = window->findChild<QSystemTrayIcon*>();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->toolTip(), "Tabulon");
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_FALSE(tray->icon().isNull());
    auto* hideKey = window->findChild<appearance::HideKey*>();
    ASSERT_NE(hideKey, nullptr);
    EXPECT_FALSE(hideKey->global()); // offscreen: only while focused
    EXPECT_FALSE(hideKey->polling());
    // so the Option menu tells how to bind a key of the desktop
    QAction* hideKeyItem = window->action("mnuHideKey");
    ASSERT_NE(hideKeyItem, nullptr);
    EXPECT_TRUE(hideKeyItem->isVisible());
    hideKeyItem->trigger();
    auto* box = window->findChild<QMessageBox*>("hideKeyMessage");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text().indexOf(QStringLiteral("\" --toggle")), -1) << box->text().toStdString();
    EXPECT_NE(box->text().indexOf(QStringLiteral("bindsym Insert exec")), -1);
    box->close();
    // A portal that binds the key later takes the help away.
    emit hideKey->globalChanged(true);
    EXPECT_FALSE(hideKeyItem->isVisible());
}

TEST_F(Wired, StoredSchemeIsPaintedAndTicked) {
    start("[Interface]\nfont=italic\ntop=notonTop\ncolor=Violet\n");
    EXPECT_EQ(background().pixelColor(100, 0), QColor(0, 90, 254)); // green 90
    QWidget* command6 = find("Command6");
    EXPECT_EQ(command6->palette().color(QPalette::Button), QColor(0, 100, 200));
    // a graphical button: the colour shows as it is, without the style's shading
    const QImage button = command6->grab().toImage();
    EXPECT_EQ(button.pixelColor(button.width() / 2, button.height() / 2), QColor(0, 100, 200));
    EXPECT_TRUE(window->action("mnuViolet")->isChecked());
    EXPECT_FALSE(window->action("mnuStandart")->isChecked());

    window->action("mnuStandart")->trigger(); // keeps the gradient
    EXPECT_EQ(background().pixelColor(100, 0), QColor(0, 90, 254));
    EXPECT_EQ(find<RuledLine>("l1")->colour(),
              find("clientArea")->palette().color(QPalette::WindowText));
}

// Any button held on an enabled key shows the pressed picture on the one
// picture that lies under that key; a switched-off key shows none.
TEST_F(Wired, EachKeyPressesThePictureUnderIt) {
    start();
    const QImage up = appearance::builtInKeyUp().toImage();
    const QImage down = appearance::builtInKeyDown().toImage();
    const auto keys = window->findChildren<KeyLabel*>();
    ASSERT_EQ(keys.size(), 24);
    int enabled = 0;
    for (KeyLabel* key : keys) {
        SCOPED_TRACE(key->objectName().toStdString());
        const QPoint centre = key->mapTo(window.get(), key->rect().center());
        QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, centre);
        std::vector<int> pressed;
        for (int i = 0; i < 24; ++i) {
            if (picture(i) == down) {
                pressed.push_back(i);
            }
        }
        if (key->isEnabled()) {
            ++enabled;
            ASSERT_EQ(pressed.size(), 1u);
            const QWidget* image = find(QStringLiteral("Image1(%1)").arg(pressed[0]));
            EXPECT_EQ(image->geometry().topLeft(), key->geometry().topLeft());
        } else {
            EXPECT_TRUE(pressed.empty());
        }
        QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, centre);
        for (int i = 0; i < 24; ++i) {
            ASSERT_EQ(picture(i), up) << "Image1(" << i << ") after the release";
        }
    }
    EXPECT_GT(enabled, 0);
    EXPECT_LT(enabled, 24); // the start state switches some keys off
}

// The real, modal boxes: each is closed by its OK button from a timer that
// looks for it until it is up, so the test cannot wait on it for ever.
TEST_F(Wired, HelpBoxesShowTheirTextsAndCloseWithOk) {
    start();
    struct Shown {
        QString title, text;
        bool okOnly;
    };
    std::vector<Shown> shown;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.push_back(
                {box->windowTitle(), box->text(),
                 box->buttons().size() == 1 && box->button(QMessageBox::Ok) != nullptr});
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start();
    window->action("mnuHelp")->trigger();
    QTest::mouseClick(find("Command4"), Qt::LeftButton); // the "?" key
    closer.stop();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Tabulon");
    EXPECT_EQ(shown[0].text, appearance::forDisplay(appearance::helpMenuText()));
    EXPECT_TRUE(shown[0].okOnly);
    EXPECT_EQ(shown[1].text, appearance::forDisplay(appearance::helpKeyText()));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Wired, AutostartTickWritesAndRemovesTheEntry) {
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    start();
    const QString entry = QDir(config.path()).filePath("autostart/tabulon.desktop");
    window->action("mStart")->trigger();
    EXPECT_TRUE(window->action("mStart")->isChecked());
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // started on a folder of its own: the entry passes it on
    EXPECT_TRUE(
        file.readAll().contains(QStringLiteral("\nExec=\"%1\" --data-dir \"%2\"\n")
                                    .arg(QCoreApplication::applicationFilePath(), dir.path())
                                    .toUtf8()));
    file.close();
    window->action("mStart")->trigger();
    EXPECT_FALSE(QFile::exists(entry));
    qputenv("XDG_CONFIG_HOME", saved);
}

// An autostart folder that cannot be made: the user is told why, and the
// tick stays off, as the entry is.
TEST_F(Wired, AutostartThatCannotBeWrittenIsToldAndNotTicked) {
    QTemporaryDir config;
    QFile blocker(QDir(config.path()).filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder would be
    blocker.close();
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    start();
    QString told;
    QTimer::singleShot(0, [&told] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->objectName() + QStringLiteral(": ") + box->text();
            box->done(QMessageBox::Ok);
        }
    });
    window->action("mStart")->trigger();
    EXPECT_EQ(told, QStringLiteral("autostartMessage: Autostart could not be switched on: the "
                                   "folder %1 cannot be made.")
                        .arg(QDir(config.path()).filePath("autostart")));
    EXPECT_FALSE(window->action("mStart")->isChecked());
    EXPECT_FALSE(form->settings.autostart);
    qputenv("XDG_CONFIG_HOME", saved);
}

// Offscreen reports no minimized state back, as Wayland does not: the
// window hides, and the next press (or a toggle from the desktop) shows it.
TEST_F(Wired, InsertHidesAndRestoresWithTheStoredSettings) {
    start("[Interface]\ntop=notonTop\ncolor=Stand\n");
    window->action("onTop")->trigger();
    ASSERT_TRUE(window->action("onTop")->isChecked());
    insert(QEvent::KeyPress);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    insert(QEvent::KeyRelease);
    window->toggleShown(); // `tabulon --toggle`
    EXPECT_TRUE(window->isVisible());
    // shown again after a hide: "notonTop" is read back
    EXPECT_FALSE(window->action("onTop")->isChecked());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window->toggleShown();
    EXPECT_FALSE(window->isVisible());
    window->bringToFront(); // a second start
    EXPECT_TRUE(window->isVisible());
}

} // namespace
