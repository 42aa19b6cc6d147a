// The recovery journal around a window: a session that ended without
// saving comes back at the next start and is said to, the close saves it
// and removes the journal, and Exit keeps nothing for the next start.
#include "shell/tests/window_fixture.h"

#include "shell/window_session.h"
#include "tape/journal.h"

#include <QMessageBox>

#include <fstream>

namespace shell::testing {
namespace {

// Puts a WindowSession around the fixture's window, so a test can lay a journal in the folder
// before a start and read it back from the disk afterwards.
class JournalSessionTest : public WindowFixture {
  protected:
    std::filesystem::path folder() const { return QFile::encodeName(dir.path()).toStdString(); }
    std::filesystem::path journalPath() const { return folder() / kJournalName; }

    void writeJournal(const tape::JournalState& state) {
        const std::string bytes = tape::journalSnapshot(state);
        // The temporary stream closes at the end of this statement, so the whole journal is
        // written before a session opens the folder.
        std::ofstream(journalPath(), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::optional<tape::JournalState> journalOnDisk() {
        const QByteArray bytes = readFile(kJournalName);
        // An absent file gives nullopt, which keeps it apart from a journal that is there but
        // holds no entries.
        if (bytes == "<missing>") {
            return std::nullopt;
        }
        return tape::replayJournal(std::string_view(bytes.constData(), bytes.size()));
    }

    // Used in place of start(): the session opens the folder first, the form and window are made
    // next, and attach() comes before load() so that the session is connected when loading begins.
    void startSession() {
        ASSERT_TRUE(dir.isValid());
        session = std::make_unique<WindowSession>(posix::SessionFolder::open(folder(), false));
        ASSERT_TRUE(session->runs());
        ASSERT_NE(session->sessionJournal(), nullptr);
        form = std::make_unique<calc::Form1>(platform.services(dir.path()));
        window = std::make_unique<MainWindow>(*form, platform, session->folder());
        session->attach(*window, *form);
        window->load();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Loading may still be going on when the window is exposed; this waits at most 500 rounds
        // of 10 ms, about 5 seconds.
        for (int i = 0; i < 500 && !window->loaded(); ++i) {
            QTest::qWait(10);
        }
        ASSERT_TRUE(window->loaded());
    }

    // The session is attached to the window and the form, so it goes last. Left to the destructors
    // it would go first, as a member of the derived class.
    void TearDown() override {
        window.reset();
        form.reset();
        session.reset();
    }

    std::unique_ptr<WindowSession> session;
};

// Serves both as the journal to write and as the value expected back; it is made from a bare form,
// without a window.
tape::JournalState crashedSession() {
    calc::Form1 crashed;
    crashed.tape.append(U"6*7=42");
    crashed.tape.append(U"1/4=0.25");
    crashed.settings.colour = "Green";
    return calc::journalStateOf(crashed);
}

TEST_F(JournalSessionTest, ASessionThatEndedWithoutSavingComesBackAndTheCloseSavesIt) {
    writeJournal(crashedSession());
    startSession();
    // dey2 shows the newest line and dey3 the one before it.
    EXPECT_EQ(label("dey2"), "1/4=0.25");
    EXPECT_EQ(label("dey3"), "6*7=42");
    EXPECT_TRUE(window->action("mnuGreen")->isChecked()) << "its settings came back too";
    auto* box = window->findChild<QMessageBox*>("recoveredMessage");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->text().contains("brought back: 2.")) << box->text().toStdString();

    // Journaled again at once: a second crash loses nothing either.
    session->sessionJournal()->flush();
    EXPECT_EQ(journalOnDisk(), crashedSession());

    // Enters 2+3 and its result, a third line after the two that were recovered.
    for (const char* key : {"Zifra(2)", "cmdPlus", "Zifra(3)", "Command2"}) {
        click(key);
    }
    session->sessionJournal()->flush();
    ASSERT_TRUE(journalOnDisk().has_value());
    EXPECT_EQ(journalOnDisk()->entries.back(), U"2+3=5");

    window->close();
    EXPECT_TRUE(readFile("autosave.tbn").endsWith("6*7=42\r\n1/4=0.25\r\n2+3=5\r\n"));
    EXPECT_TRUE(readFile("option.ini").contains("color=Green"));
    EXPECT_EQ(journalOnDisk(), std::nullopt) << "a clean close removes the journal";
}

TEST_F(JournalSessionTest, ASessionBroughtBackWinsOverTheReopenedAutosave) {
    tape::JournalState crashed = crashedSession();
    crashed.set("reopentape", "true");
    writeJournal(crashed);
    {
        // The block closes this stream before the window starts. The journal has no 9+9=18, so
        // that line on the tape would show that the autosave had won.
        std::ofstream(folder() / "autosave.tbn", std::ios::binary)
            << "_\r\n \r\nabout\r\nabout\r\n_\r\n9+9=18\r\n";
    }
    startSession();
    EXPECT_TRUE(window->action("mnuReopen")->isChecked());
    EXPECT_EQ(label("dey2"), "1/4=0.25");
    EXPECT_EQ(label("dey3"), "6*7=42");
    EXPECT_NE(window->findChild<QMessageBox*>("recoveredMessage"), nullptr);
}

TEST_F(JournalSessionTest, NoJournalUntilAChangeAndExitKeepsNothing) {
    startSession();
    EXPECT_EQ(window->findChild<QMessageBox*>("recoveredMessage"), nullptr);
    // Lets events that are already queued run, so a journal written by one of them would be
    // noticed.
    QTest::qWait(0);
    EXPECT_EQ(journalOnDisk(), std::nullopt) << "a start without a change writes nothing";
    for (const char* key : {"Zifra(7)", "Command2"}) {
        click(key);
    }
    session->sessionJournal()->flush();
    ASSERT_TRUE(journalOnDisk().has_value());
    window->action("mnuExit")->trigger();
    // The flush had just put a journal on the disk, so its absence here is the work of Exit.
    EXPECT_EQ(journalOnDisk(), std::nullopt);
    EXPECT_EQ(readFile("autosave.tbn"), "<missing>");
}

} // namespace
} // namespace shell::testing
