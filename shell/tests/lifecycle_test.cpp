// The life cycle: what option.ini gives at start, what closing writes, the
// exits that write nothing, the activation after a hide, and the settings
// file helpers.
#include "shell/tests/window_fixture.h"

#include "shell/SettingsFile.h"
#include "tape/intro.h"

#include <QTimer>

namespace shell::testing {
namespace {

// Adds helpers that prepare files in the test's folder and read back what the window stored there.
class LifecycleTest : public WindowFixture {
  protected:
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Reads through a new SettingsFile on each call, so the answer comes from the disk and not
    // from the window's own state. A key that is missing gives an empty string.
    QString stored(const char* key) {
        return QString::fromStdString(
            SettingsFile(QFile::encodeName(dir.filePath("option.ini")).toStdString()).read(key));
    }
    // Joins the names of all ticked colours, so comparing with one name also proves that it is the
    // only one: two ticks would give "mnuGraymnuBlue", none an empty string.
    QString tickedColour() {
        QString ticked;
        for (const char* name : {"mnuGray", "mnuBlue", "mnuWhite", "mnuViolet", "mnuGreen",
                                 "mnuYellow", "mnuStandart"}) {
            if (window->action(name)->isChecked()) {
                ticked += name;
            }
        }
        return ticked;
    }
};

// One option.ini and the state the window must show after starting on it.
struct StartRow {
    const char* name;
    const char* optionIni;
    bool italic;
    // The menu item names the font it would switch to, so an italic window shows "&Direct Font".
    const char* fontCaption;
    bool onTop;
    const char* colour;
    bool autostart;
    bool autosave;
};

// A row shows as its name in test listings, not as a dump of its bytes.
void PrintTo(const StartRow& row, std::ostream* os) {
    *os << row.name;
}

class StartTest : public LifecycleTest, public ::testing::WithParamInterface<StartRow> {};

// Each setting is checked where it takes effect as well as in its menu tick: the font on two
// widgets, staying on top in the window's flags.
TEST_P(StartTest, StoredSettingsAreAppliedAtStart) {
    const StartRow& row = GetParam();
    start(row.optionIni);
    EXPECT_EQ(window->fontItalic(), row.italic);
    EXPECT_EQ(find("Text1")->font().italic(), row.italic);
    EXPECT_EQ(find("dey")->font().italic(), row.italic);
    EXPECT_EQ(window->action("mnuFont")->text(), row.fontCaption);
    EXPECT_EQ(window->action("onTop")->isChecked(), row.onTop);
    EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), row.onTop);
    EXPECT_EQ(tickedColour(), row.colour);
    EXPECT_EQ(window->action("mStart")->isChecked(), row.autostart);
    EXPECT_EQ(window->action("mnuSExit")->isChecked(), row.autosave);
}

// The rows fix how partial files are read. With no top key the autosave tick keeps its default,
// on; with top present and autosave absent it goes off. Values match by case, and an unknown top
// or colour leaves that setting at its default. Each row's name becomes the test's name, so it
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    OptionIni, StartTest,
    ::testing::Values(StartRow{"NoFileGivesTheDesignState", "", true, "&Direct Font", false,
                               "mnuStandart", false, true},
                      StartRow{"OnlyDirectFontStopsAtTheMissingTop", "[Interface]\nfont=direct\n",
                               false, "&Italic Font", false, "mnuStandart", false, true},
                      StartRow{"TopAndColourWithoutAutosaveUntickSaveWithExit",
                               "[Interface]\ntop=onTop\ncolor=Gray\n", true, "&Direct Font", true,
                               "mnuGray", false, false},
                      StartRow{"CapitalItalicMatchesNothing", "[Interface]\nfont=Italic\n", true,
                               "&Direct Font", false, "mnuStandart", false, true},
                      StartRow{
                          "EveryKey",
                          "[Interface]\nfont=italic\ntop=notonTop\ncolor=Green\nautostart=true\n"
                          "autosave=false\n",
                          true, "&Direct Font", false, "mnuGreen", true, false},
                      StartRow{"UnknownColourChangesNothingButTheTicksGoOn",
                               "[Interface]\ntop=sideways\ncolor=Pink\nautosave=true\n", true,
                               "&Direct Font", false, "mnuStandart", false, true},
                      StartRow{"GarbageGivesTheDesignState", "\x01\x02[[[ = =\n\xff\xfe;;\nfont",
                               true, "&Direct Font", false, "mnuStandart", false, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LifecycleTest, ClosingWritesTheSettingsAndTheAutosavedTape) {
    start();
    for (const char* key : {"Zifra(2)", "cmdPlus", "Zifra(3)", "Command2"}) {
        click(key);
    }
    window->action("mnuViolet")->trigger();
    // The window starts italic, so one trigger switches to the direct font that is expected in the
    // file.
    window->action("mnuFont")->trigger();
    EXPECT_TRUE(window->close());

    EXPECT_EQ(stored("autosave"), "true");
    // Settings nobody touched are written too, with their defaults.
    EXPECT_EQ(stored("autostart"), "false");
    EXPECT_EQ(stored("font"), "direct");
    EXPECT_EQ(stored("top"), "notonTop");
    EXPECT_EQ(stored("color"), "Violet");
    // The saved tape is the intro's lines followed by the one calculation, each ended by CR LF.
    QByteArray expected;
    for (std::u32string_view line : tape::kIntro) {
        expected += QByteArray::fromStdString(controls::toUtf8(line)) + "\r\n";
    }
    expected += "2+3=5\r\n";
    EXPECT_EQ(readFile("autosave.tbn"), expected);
}

TEST_F(LifecycleTest, TheTickedReopenPutsTheClosedTapeBackAtTheNextStart) {
    start();
    EXPECT_FALSE(window->action("mnuReopen")->isChecked());
    window->action("mnuReopen")->trigger();
    // The space after each sum enters it as a line of the tape.
    for (const char* line : {"1+1 ", "2+2 ", "3+3 ", "4+4 ", "5+5 ", "6+6 "}) {
        QTest::keyClicks(find("Text1"), line);
    }
    QStringList shown;
    for (const char* name : {"dey6", "dey5", "dey4", "dey3", "dey2"}) {
        shown << label(name);
    }
    EXPECT_TRUE(window->close());
    EXPECT_EQ(stored("reopentape"), "true");
    // Kept to compare byte for byte with what the second close writes.
    const QByteArray autosave = readFile("autosave.tbn");
    // The window works on the form, so it must go before the form does.
    window.reset();
    form.reset();

    start();
    EXPECT_TRUE(window->action("mnuReopen")->isChecked());
    QStringList again;
    // Six sums were entered but these labels show five lines, oldest first, so the comparison
    // covers the last five.
    for (const char* name : {"dey6", "dey5", "dey4", "dey3", "dey2"}) {
        again << label(name);
    }
    EXPECT_EQ(again, shown);
    // The 5 intro lines and the 6 sums. The reopened tape replaces the new form's intro; added to
    // it, the count would be 16.
    EXPECT_EQ(form->tape.historyCount, 11);
    // Lines that were reopened are not steps the user can undo.
    EXPECT_FALSE(window->action("mnuUndo")->isEnabled());
    window->close();
    EXPECT_EQ(readFile("autosave.tbn"), autosave); // no two lines more
}

TEST_F(LifecycleTest, ReopenWaitsForSaveWithExit) {
    // With autosave off, a close does not refresh this file, so it may be older than the last
    // session.
    writeFile("autosave.tbn", "left from an earlier close\r\n");
    start("[Interface]\ntop=notonTop\ncolor=Stand\nautosave=false\nreopentape=true\n");
    EXPECT_TRUE(window->action("mnuReopen")->isChecked());
    EXPECT_FALSE(window->action("mnuReopen")->isEnabled());
    EXPECT_EQ(form->tape.historyCount, 5); // the autosave is stale: not read
    // Ticking the save on exit makes Reopen available at once, without a restart.
    window->action("mnuSExit")->trigger();
    EXPECT_TRUE(window->action("mnuReopen")->isEnabled());
}

TEST_F(LifecycleTest, AMissingAutosaveStartsWithTheIntroAndSaysWhy) {
    ::testing::internal::CaptureStderr();
    // No autosave key is needed: without a top key that setting keeps its default, on, so the
    // reopening is tried and fails on the missing file.
    start("[Interface]\nreopentape=true\n");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("tabulon: the tape was not reopened: "), std::string::npos) << said;
    EXPECT_NE(said.find("autosave.tbn is missing"), std::string::npos) << said;
    EXPECT_EQ(form->tape.historyCount, 5);
    EXPECT_EQ(label("dey2"), qText(tape::kCaptionDey2));
}

TEST_F(LifecycleTest, CloseBoxAndAltF4RunTheShutdown) {
    for (const char* path : {"closeBox", "Alt+F4"}) {
        SCOPED_TRACE(path);
        // Otherwise the second pass could read the settings that the first one stored and succeed
        // without a shutdown.
        QFile::remove(dir.filePath("option.ini"));
        start();
        if (QString(path) == "closeBox") {
            click("closeBox");
        } else {
            QTest::keyClick(find("Text1"), Qt::Key_F4, Qt::AltModifier);
        }
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(stored("top"), "notonTop");
        window.reset();
        form.reset();
    }
}

TEST_F(LifecycleTest, ClosingWithoutSaveWithExitLeavesTheAutosaveFileAlone) {
    writeFile("autosave.tbn", "earlier\r\n");
    start();
    // Save with exit is ticked by default, so this trigger unticks it. The settings are still
    // written at the close; only the tape's file is left as it was.
    window->action("mnuSExit")->trigger();
    window->close();
    EXPECT_EQ(stored("autosave"), "false");
    EXPECT_EQ(readFile("autosave.tbn"), "earlier\r\n");
}

TEST_F(LifecycleTest, ExitCommandsWriteNothing) {
    for (const char* command : {"mnuExit", "mPopExit"}) {
        SCOPED_TRACE(command);
        writeFile("option.ini", "[Interface]\nfont=direct\n");
        start("[Interface]\nfont=direct\n");
        // With the file gone beforehand, one that exists after the exit must have been written by
        // it.
        QFile::remove(dir.filePath("autosave.tbn"));
        window->action(command)->trigger();
        window->close(); // the close that follows an exit stores nothing either
        // A shutdown would have added keys such as top and color, so unchanged bytes show that
        // none ran.
        EXPECT_EQ(readFile("option.ini"), "[Interface]\nfont=direct\n");
        EXPECT_EQ(readFile("autosave.tbn"), "<missing>");
        window.reset();
        form.reset();
    }
    // The exit told the application's loop to end, and until the next exec
    // every modal loop would return at once: one short exec clears that for
    // the tests that follow in this process.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(LifecycleTest, ShowingAfterAHideAppliesTheStoredSettingsAgain) {
    start("[Interface]\ntop=notonTop\ncolor=Blue\nautosave=true\n");
    // These three triggers move the window away from the stored values without saving, so each
    // check after the restore can only pass if option.ini was read again.
    window->action("onTop")->trigger();
    window->action("mnuGray")->trigger();
    window->action("mnuSExit")->trigger();
    ASSERT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window->hide();
    window->restoreWindow();
    EXPECT_FALSE(window->action("onTop")->isChecked());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(tickedColour(), "mnuBlue");
    EXPECT_TRUE(window->action("mnuSExit")->isChecked());
}

TEST_F(LifecycleTest, SessionEndRunsTheShutdownOnce) {
    start();
    window->endSession();
    EXPECT_TRUE(window->shutdownRan());
    EXPECT_EQ(stored("color"), "Stand");
    // With the file removed, a second shutdown at the close would show itself by writing it again.
    QFile::remove(dir.filePath("option.ini"));
    window->close();
    EXPECT_EQ(readFile("option.ini"), "<missing>");
}

TEST(SettingsFile, MissingKeysReadAsEmptyValuesAsWrittenAndWritesReport) {
    QTemporaryDir dir;
    const std::string file = QFile::encodeName(dir.filePath("option.ini")).toStdString();
    // The file does not exist yet; reading from it gives an empty value and no error.
    EXPECT_EQ(SettingsFile(file).read("font"), "");
    {
        QFile raw(QString::fromStdString(file));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write("[Interface]\ncolor=Gray, Blue\ntop=onTop\n[Other]\nfont=italic\n");
    }
    SettingsFile settings(file);
    EXPECT_EQ(settings.read("color"), "Gray, Blue"); // to the end of the line
    EXPECT_EQ(settings.read("top"), "onTop");
    EXPECT_EQ(settings.read("font"), ""); // another section
    EXPECT_TRUE(settings.write("font", "direct"));
    EXPECT_TRUE(settings.save());
    // A new object has to read the disk, which shows that save() wrote the value and not just that
    // write() kept it in memory.
    EXPECT_EQ(SettingsFile(file).read("font"), "direct");
    // A folder that cannot be made: its parent is a file.
    SettingsFile below(file + "/option.ini");
    // write() still succeeds here, as it does not need the folder; the failure is reported by
    // save().
    EXPECT_TRUE(below.write("font", "direct"));
    EXPECT_FALSE(below.save());
}

} // namespace
} // namespace shell::testing
