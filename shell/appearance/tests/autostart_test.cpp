/*
 * Checks the autostart entry, from the quoting of one path up to the desktop file on disk. The
 * first two tests are plain tables in which nullopt stands for a command that cannot be written
 * into an entry. The others run in AutostartDir, which points the configuration folder at a
 * temporary one, so that the tests stay away from the user's own autostart entries.
 */
#include "shell/appearance/autostart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace shell::appearance;

// Two layers of escaping add up. A quote, dollar sign, backquote or backslash gets a backslash
// inside the quoted argument, and the entry's string format then doubles each backslash. So $HOME
// becomes \\$HOME, and a single backslash becomes four. A percent sign is doubled because it would
// otherwise start a field code.
TEST(Autostart, ExecArgumentIsQuotedByTheDesktopEntryRules) {
    struct Case {
        QString path;
        std::optional<QString> exec;
    };
    const std::vector<Case> cases{
        {"/usr/bin/tabulon", R"("/usr/bin/tabulon")"},
        {"/opt/my apps/tabulon", R"("/opt/my apps/tabulon")"},
        {"/opt/a;rm -rf ~/tabulon", R"("/opt/a;rm -rf ~/tabulon")"},
        {R"(/opt/say "hi"/tabulon)", R"("/opt/say \\"hi\\"/tabulon")"},
        {"/opt/$HOME/tabulon", R"("/opt/\\$HOME/tabulon")"},
        {"/opt/`id`/tabulon", R"("/opt/\\`id\\`/tabulon")"},
        {R"(/opt/back\slash/tabulon)", R"("/opt/back\\\\slash/tabulon")"},
        {"/opt/100%/tabulon", R"("/opt/100%%/tabulon")"},
        {"/opt/two\nlines/tabulon", std::nullopt},
        {"/opt/tab\tbed/tabulon", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(execArgument(c.path), c.exec) << c.path.toStdString();
    }
}

// Program and data folder are quoted by the same rules, and one unusable part spoils the whole
// line. An empty dataDir drops the option instead of passing an empty argument.
TEST(Autostart, ExecLineGivesTheDataFolderOnlyWhenOneWasGiven) {
    struct Case {
        StartCommand command;
        std::optional<QString> exec;
    };
    const std::vector<Case> cases{
        {{"/usr/bin/tabulon", ""}, R"("/usr/bin/tabulon")"},
        {{"/usr/bin/tabulon", "/media/stick/tabulon data"},
         R"("/usr/bin/tabulon" --data-dir "/media/stick/tabulon data")"},
        {{"/opt/my apps/tabulon", "/home/u/$x \"q\" 5%"},
         R"("/opt/my apps/tabulon" --data-dir "/home/u/\\$x \\"q\\" 5%%")"},
        {{"/usr/bin/tabulon", "/home/u/two\nlines"}, std::nullopt},
        {{"", "/home/u/data"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(execLine(c.command), c.exec) << c.command.dataDir.toStdString();
    }
}

struct AutostartDir : testing::Test {
    QTemporaryDir config;
    // Member initialisers run before SetUp, so these three hold the values from before the test's
    // changes.
    QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    QByteArray savedHome = qgetenv("HOME");
    QByteArray savedData = qgetenv("XDG_DATA_HOME");

    void SetUp() override { qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit()); }
    void TearDown() override {
        // All three are written back here, since googletest runs TearDown even after a failed
        // ASSERT has left the test body early.
        qputenv("XDG_CONFIG_HOME", savedConfig);
        qputenv("HOME", savedHome);
        qputenv("XDG_DATA_HOME", savedData);
    }
    // An entry that cannot be opened gives a visible marker, so a failed comparison tells a
    // missing file from an empty one.
    QString entryText(const QString& dir) {
        QFile entry(QDir(dir).filePath("tabulon.desktop"));
        return entry.open(QIODevice::ReadOnly) ? QString::fromUtf8(entry.readAll()) : "<missing>";
    }
};

TEST_F(AutostartDir, TickWritesTheEntryUntickRemovesIt) {
    const QString dir = autostartDir();
    EXPECT_EQ(dir, QDir(config.path()).filePath("autostart"));
    const QString file = QDir(dir).filePath("tabulon.desktop");

    mStart_clicked(true, dir, {"/opt/my apps/tabulon", "/media/stick/data"});
    EXPECT_EQ(entryText(dir), "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Tabulon\n"
                              "Comment=Calculator with a tape\n"
                              "Exec=\"/opt/my apps/tabulon\" --data-dir \"/media/stick/data\"\n"
                              "Terminal=false\n"
                              "X-GNOME-Autostart-enabled=true\n");

    // This command has no data folder, unlike the one written above: removal must not depend on
    // the command matching the entry.
    mStart_clicked(false, dir, {"/opt/my apps/tabulon", ""});
    EXPECT_FALSE(QFile::exists(file));
    mStart_clicked(false, dir, {"/opt/my apps/tabulon", ""}); // already gone: silent
    EXPECT_FALSE(QFile::exists(file));
}

// With XDG_DATA_HOME moved, the tabulon folder below it becomes the default. It must come back as
// an empty string, which execLine turns into no option at all.
TEST_F(AutostartDir, TheDefaultDataFolderIsNotPassed) {
    qputenv("XDG_DATA_HOME", config.path().toLocal8Bit());
    const QString user = QDir(config.path()).filePath("tabulon");
    ASSERT_TRUE(QDir().mkpath(user));
    ASSERT_TRUE(QDir().mkpath(config.filePath("other")));
    EXPECT_EQ(givenDataDir(user), "");
    EXPECT_EQ(givenDataDir(user + "/"), ""); // the same folder, written differently
    EXPECT_EQ(givenDataDir(config.filePath("other")), config.filePath("other"));
    EXPECT_EQ(givenDataDir(""), "");
}

// HOME is moved as well, because the fallback is .config below it and the expected path would
// otherwise depend on the user's home.
TEST_F(AutostartDir, DefaultsAndFailures) {
    qputenv("HOME", config.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored
    EXPECT_EQ(autostartDir(), QDir(config.path()).filePath(".config/autostart"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(autostartDir(), QDir(config.path()).filePath(".config/autostart"));

    EXPECT_FALSE(setAutostart(config.filePath("a"), {"/bin/two\nlines", ""}));
    EXPECT_FALSE(QFile::exists(config.filePath("a/tabulon.desktop")));
    // A regular file standing where the folder should be makes the call fail even for root, which
    // a permission bit would not.
    QFile plain(config.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(setAutostart(config.filePath("plain"), {"/usr/bin/tabulon", ""})); // no folder
    EXPECT_TRUE(setAutostart(config.filePath("new/deep"), {"/usr/bin/tabulon", ""}));
    EXPECT_TRUE(QFile::exists(config.filePath("new/deep/tabulon.desktop")));
}

} // namespace
