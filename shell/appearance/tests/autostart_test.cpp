#include "shell/appearance/autostart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace shell::appearance;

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

struct AutostartDir : testing::Test {
    QTemporaryDir config;
    QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    QByteArray savedHome = qgetenv("HOME");

    void SetUp() override { qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit()); }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", savedConfig);
        qputenv("HOME", savedHome);
    }
};

TEST_F(AutostartDir, TickWritesTheEntryUntickRemovesIt) {
    const QString dir = autostartDir();
    EXPECT_EQ(dir, QDir(config.path()).filePath("autostart"));
    const QString file = QDir(dir).filePath("tabulon.desktop");

    mStart_clicked(true, dir, "/opt/my apps/tabulon");
    QFile entry(file);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(entry.readAll()), "[Desktop Entry]\n"
                                                  "Type=Application\n"
                                                  "Name=Tabulon\n"
                                                  "Comment=Calculator with a tape\n"
                                                  "Exec=\"/opt/my apps/tabulon\"\n"
                                                  "Terminal=false\n"
                                                  "X-GNOME-Autostart-enabled=true\n");
    entry.close();

    mStart_clicked(false, dir, "/opt/my apps/tabulon");
    EXPECT_FALSE(QFile::exists(file));
    mStart_clicked(false, dir, "/opt/my apps/tabulon"); // already gone: silent
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(AutostartDir, DefaultsAndFailures) {
    qputenv("HOME", config.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored
    EXPECT_EQ(autostartDir(), QDir(config.path()).filePath(".config/autostart"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(autostartDir(), QDir(config.path()).filePath(".config/autostart"));

    EXPECT_FALSE(setAutostart(config.filePath("a"), "/bin/two\nlines"));
    EXPECT_FALSE(QFile::exists(config.filePath("a/tabulon.desktop")));
    QFile plain(config.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(setAutostart(config.filePath("plain"), "/usr/bin/tabulon")); // no folder
    EXPECT_TRUE(setAutostart(config.filePath("new/deep"), "/usr/bin/tabulon"));
    EXPECT_TRUE(QFile::exists(config.filePath("new/deep/tabulon.desktop")));
}

} // namespace
