// The ends of the window that are no plain close: a failed autosave at the
// user's close asks to try again or to close without saving, a session
// manager's save leaves the real end to come, and a signal ends the program
// once, with nobody asked.
#include "shell/tests/window_fixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace shell::testing {
namespace {

class SessionEndTest : public WindowFixture {
  protected:
    // Answers each box of the failed autosave in turn; counts the boxes.
    void answerBoxes(std::vector<std::function<void(QMessageBox&)>> answers) {
        pending = std::move(answers);
        QTimer::singleShot(0, [this] { answerNext(); });
    }

    void answerNext() {
        auto* box = window->findChild<QMessageBox*>("autosaveMessage");
        if (box == nullptr || !box->isVisible()) {
            QTimer::singleShot(10, [this] { answerNext(); });
            return;
        }
        texts.push_back(box->text());
        const auto answer = pending.front();
        pending.erase(pending.begin());
        answer(*box);
        if (!pending.empty()) {
            QTimer::singleShot(10, [this] { answerNext(); });
        }
    }

    void typeSum() {
        for (const char* key : {"Zifra(2)", "cmdPlus", "Zifra(3)", "Command2"}) {
            click(key);
        }
    }

    std::vector<std::function<void(QMessageBox&)>> pending;
    std::vector<QString> texts;
};

void press(QMessageBox& box, QMessageBox::StandardButton which) {
    box.button(which)->click();
}

TEST_F(SessionEndTest, FailedAutosaveAtACloseAsksToTryAgainOrToCloseWithoutSaving) {
    start();
    typeSum();
    ASSERT_TRUE(QDir(dir.path()).mkdir("autosave.tbn")); // no file can be written there
    answerBoxes({[](QMessageBox& box) { press(box, QMessageBox::Retry); },
                 [this](QMessageBox& box) {
                     QDir(dir.filePath("autosave.tbn")).removeRecursively();
                     press(box, QMessageBox::Retry);
                 }});
    window->close();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "The tape could not be saved to " + dir.filePath("autosave.tbn") +
                            ": Is a directory.");
    EXPECT_TRUE(readFile("autosave.tbn").endsWith("2+3=5\r\n"));
    EXPECT_TRUE(readFile("option.ini").contains("autosave=true"));
}

TEST_F(SessionEndTest, CloseWithoutSavingKeepsTheEarlierFileAndStillWritesTheSettings) {
    start();
    typeSum();
    ASSERT_TRUE(QDir(dir.path()).mkdir("autosave.tbn"));
    answerBoxes({[](QMessageBox& box) { press(box, QMessageBox::Discard); }});
    window->close();
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(QFileInfo(dir.filePath("autosave.tbn")).isDir());
    EXPECT_TRUE(readFile("option.ini").contains("color=Stand"));
}

// A session save that does not end the session writes what the window
// holds then; the real end later writes again what it holds by then.
TEST_F(SessionEndTest, SessionSaveLeavesTheShutdownToTheRealEnd) {
    start();
    typeSum();
    window->saveForSession();
    EXPECT_FALSE(window->shutdownRan());
    EXPECT_TRUE(readFile("autosave.tbn").endsWith("2+3=5\r\n"));
    EXPECT_TRUE(readFile("option.ini").contains("color=Stand"));

    window->action("mnuViolet")->trigger();
    for (const char* key : {"Zifra(4)", "Command2"}) {
        click(key);
    }
    window->close();
    EXPECT_TRUE(window->shutdownRan());
    EXPECT_TRUE(readFile("autosave.tbn").endsWith("2+3=5\r\n2+34=36\r\n"));
    EXPECT_TRUE(readFile("option.ini").contains("color=Violet"));
}

// A signal while the close's question is open: the question goes, the
// reason goes to standard error, the settings are written, once.
TEST_F(SessionEndTest, SignalDuringTheClosesQuestionEndsWithoutAsking) {
    start();
    ASSERT_TRUE(QDir(dir.path()).mkdir("autosave.tbn"));
    answerBoxes({[this](QMessageBox&) { window->endBySignal(); }});
    ::testing::internal::CaptureStderr();
    window->close();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_NE(err.find("autosave.tbn: Is a directory"), std::string::npos) << err;
    EXPECT_TRUE(readFile("option.ini").contains("autosave=true"));
    // The signal told the loop to end: one short exec clears that for the
    // tests that follow in this process.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace
} // namespace shell::testing
