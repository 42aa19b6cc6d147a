// A window on a temporary data folder, loaded and shown offscreen.
#pragma once

#include "shell/MainWindow.h"
#include "shell/platform.h"
#include "shell/qt_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace shell::testing {

// Builds a whole window for one test. start() must run before the helpers, because window is null
// until then. Members are destroyed in reverse order, so the window goes before the model,
// platform and folder it was given, and the temporary directory goes last.
class WindowFixture : public ::testing::Test {
  protected:
    // Writes option.ini before the window starts; "" writes none.
    void start(const QByteArray& optionIni = {}) {
        ASSERT_TRUE(dir.isValid());
        if (!optionIni.isEmpty()) {
            QFile file(dir.filePath("option.ini"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(optionIni);
        }
        folder = posix::SessionFolder::open(QFile::encodeName(dir.path()).toStdString(), false);
        form = std::make_unique<calc::Form1>(platform.services(dir.path()));
        window = std::make_unique<MainWindow>(*form, platform, folder);
        window->load();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Loading may finish after the window is exposed; this runs the event loop for at most 500
        // times 10 ms, about 5 seconds.
        for (int i = 0; i < 500 && !window->loaded(); ++i) {
            QTest::qWait(10);
        }
        ASSERT_TRUE(window->loaded());
    }

    template <class W = QWidget> W* find(const QString& name) {
        W* widget = window->findChild<W*>(name);
        // This only records the failure and returns null, so a caller that uses the result at once
        // would crash on a wrong name.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    void click(const QString& name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    QString text1() { return find<QLineEdit>("Text1")->text(); }
    QString label(const QString& name) { return find<QLabel>(name)->text(); }
    QImage& background() { return find<ClientArea>("clientArea")->background(); }
    // A file of the data folder, or "<missing>".
    QByteArray readFile(const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    posix::SessionFolder folder;
    Platform platform;
    std::unique_ptr<calc::Form1> form;
    std::unique_ptr<MainWindow> window;
};

} // namespace shell::testing
