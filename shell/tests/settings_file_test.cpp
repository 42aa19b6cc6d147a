#include "shell/SettingsFile.h"

#include "posix/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using posix_test::bytesOf;
using posix_test::TempFolder;
using posix_test::writeBytes;
using shell::SettingsFile;

// The program reads its keys at start and writes all five at its end: the
// user's file comes back with only the values changed.
TEST_F(TempFolder, HandWrittenFileRoundTrips) {
    const std::string handWritten = "; written by hand\n"
                                    "[Interface]\n"
                                    "Font = direct ; a comment? no, part of the value\n"
                                    "top=onTop\n"
                                    "\n"
                                    "[Mine]\n"
                                    "color = Gray\n";
    writeBytes(dir / "option.ini", handWritten);
    SettingsFile settings(dir / "option.ini");
    EXPECT_EQ(settings.read("font"), "direct ; a comment? no, part of the value");
    EXPECT_EQ(settings.read("TOP"), "onTop");
    EXPECT_EQ(settings.read("color"), "");

    for (const auto& [key, value] : {std::pair{"autosave", "true"},
                                     {"autostart", "false"},
                                     {"font", "italic"},
                                     {"top", "onTop"},
                                     {"color", "Blue"}}) {
        EXPECT_TRUE(settings.write(key, value));
    }
    EXPECT_EQ(bytesOf(dir / "option.ini"), handWritten) << "nothing is written before save";
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(bytesOf(dir / "option.ini"), "; written by hand\n"
                                           "[Interface]\n"
                                           "Font = italic\n"
                                           "top=onTop\n"
                                           "autosave=true\n"
                                           "autostart=false\n"
                                           "color=Blue\n"
                                           "\n"
                                           "[Mine]\n"
                                           "color = Gray\n");
    EXPECT_EQ(SettingsFile(dir / "option.ini").read("color"), "Blue");
}

TEST_F(TempFolder, WhatIsNoSettingsFileReadsAsEmpty) {
    ASSERT_EQ(::mkfifo((dir / "option.ini").c_str(), 0600), 0);
    SettingsFile pipe(dir / "option.ini"); // does not block
    EXPECT_EQ(pipe.read("font"), "");
    EXPECT_TRUE(pipe.write("font", "italic"));
    EXPECT_EQ(pipe.save().reason, "Is a named pipe");

    SettingsFile missing(dir / "none.ini");
    EXPECT_EQ(missing.read("font"), "");
    EXPECT_TRUE(missing.write("font", "italic"));
    ASSERT_TRUE(missing.save());
    EXPECT_EQ(bytesOf(dir / "none.ini"), "[Interface]\nfont=italic\n");
}

TEST_F(TempFolder, AFileOverOneMebibyteIsReadAsEmptyAndLeftAsItIs) {
    const std::string large =
        "[Interface]\nfont=direct\n" + std::string(SettingsFile::kMaxBytes, ';');
    writeBytes(dir / "option.ini", large);
    SettingsFile settings(dir / "option.ini");
    EXPECT_EQ(settings.read("font"), "");
    EXPECT_FALSE(settings.write("font", "italic"));
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(bytesOf(dir / "option.ini"), large);
}

} // namespace
