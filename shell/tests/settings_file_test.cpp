/*
 * Checks how settings and the closing save of a session treat real files in a temporary folder.
 * The first tests drive SettingsFile alone: write changes the values it holds and tells whether it
 * took them, and save puts them on disk or returns a reason. The SessionFiles tests then run
 * shell::saveSessionFiles with a model, a folder and settings that share one data folder. They
 * compare the bytes left on disk, the questions asked and the text of the report stream.
 */
#include "shell/SettingsFile.h"
#include "shell/session_files.h"

#include "calc/tests/tapecmds_fakes.h"

#include "posix/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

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
    // Each line sets a trap: a key in another case with spaces around "=", a ";" inside a value, a
    // blank line that ends the section, and a second "color" in a section that is not the
    // program's.
    const std::string handWritten = "; written by hand\n"
                                    "[Interface]\n"
                                    "Font = direct ; a comment? no, part of the value\n"
                                    "top=onTop\n"
                                    "\n"
                                    "[Mine]\n"
                                    "color = Gray\n";
    writeBytes(dir / "option.ini", handWritten);
    SettingsFile settings(dir / "option.ini");
    // Keys are matched without regard to case: "font" finds "Font" here, and "TOP" finds "top"
    // below.
    EXPECT_EQ(settings.read("font"), "direct ; a comment? no, part of the value");
    EXPECT_EQ(settings.read("TOP"), "onTop");
    // The only color stands under [Mine], so the lookup must stay within [Interface] and find
    // nothing.
    EXPECT_EQ(settings.read("color"), "");

    // font changes, top gets the value it already has, and the other three are new to the section,
    // so one save covers replacing, keeping and adding.
    for (const auto& [key, value] : {std::pair{"autosave", "true"},
                                     {"autostart", "false"},
                                     {"font", "italic"},
                                     {"top", "onTop"},
                                     {"color", "Blue"}}) {
        EXPECT_TRUE(settings.write(key, value));
    }
    EXPECT_EQ(bytesOf(dir / "option.ini"), handWritten) << "nothing is written before save";
    ASSERT_TRUE(settings.save());
    // A replaced value keeps the key's own spelling and spacing ("Font = "), and new keys go to
    // the end of [Interface] in the order they were written, before the blank line. The color
    // under [Mine] stays Gray.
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
    // A second object reads the saved file afresh, so Blue comes from the disk and not from values
    // held in memory.
    EXPECT_EQ(SettingsFile(dir / "option.ini").read("color"), "Blue");
}

TEST_F(TempFolder, WhatIsNoSettingsFileReadsAsEmpty) {
    // A plain open for reading of a named pipe waits until somebody writes to it, so code that
    // opened this one that way would hang the test.
    ASSERT_EQ(::mkfifo((dir / "option.ini").c_str(), 0600), 0);
    SettingsFile pipe(dir / "option.ini"); // does not block
    EXPECT_EQ(pipe.read("font"), "");
    // The write is accepted because it only changes what is held in memory; the pipe is refused at
    // save, with a reason.
    EXPECT_TRUE(pipe.write("font", "italic"));
    EXPECT_EQ(pipe.save().reason, "Is a named pipe");

    SettingsFile missing(dir / "none.ini");
    EXPECT_EQ(missing.read("font"), "");
    EXPECT_TRUE(missing.write("font", "italic"));
    // Saving creates the missing file and puts the section header before the first key.
    ASSERT_TRUE(missing.save());
    EXPECT_EQ(bytesOf(dir / "none.ini"), "[Interface]\nfont=italic\n");
}

TEST_F(TempFolder, AFileOverOneMebibyteIsReadAsEmptyAndLeftAsItIs) {
    // The two lines at the front are 12 bytes each, so the file has kMaxBytes + 24 bytes. The font
    // stands at the very start, where a reader that merely stopped at the limit would still find
    // it.
    const std::string large =
        "[Interface]\nfont=direct\n" + std::string(SettingsFile::kMaxBytes, ';');
    writeBytes(dir / "option.ini", large);
    SettingsFile settings(dir / "option.ini");
    EXPECT_EQ(settings.read("font"), "");
    // Unlike a missing file or a pipe, this one refuses the write: a save built on content that
    // was never taken in would replace the user's file with almost nothing.
    EXPECT_FALSE(settings.write("font", "italic"));
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(bytesOf(dir / "option.ini"), large);
}

// Unreadable is not too large: the reason given is the system's.
TEST_F(TempFolder, AnUnreadableFileIsLeftAloneWithItsOwnReason) {
    // The link's relative target is its own name, so following it never ends and the system
    // reports a loop.
    fs::create_symlink("option.ini", dir / "option.ini");
    SettingsFile settings(dir / "option.ini");
    EXPECT_FALSE(settings.write("font", "italic"));
    EXPECT_EQ(settings.save().reason,
              "could not be read (Too many levels of symbolic links), so it was left as it is");
    // is_symlink looks at the link itself and does not follow it, so it works on a loop and shows
    // that the save put no plain file in its place.
    EXPECT_TRUE(fs::is_symlink(dir / "option.ini"));
}

// An editor's file with lone CR line ends, or in UTF-16 with its byte order
// mark, is read and comes back in its own form; UTF-16 that does not decode
// is left as it is, with the reason.
TEST_F(TempFolder, OtherFormsOfTheFileAreReadAndKept) {
    // The added line must end in a lone CR as well; an LF would leave the file with mixed line
    // ends.
    writeBytes(dir / "option.ini", "[Interface]\rcolor=Blue\r");
    SettingsFile cr(dir / "option.ini");
    EXPECT_EQ(cr.read("color"), "Blue");
    ASSERT_TRUE(cr.write("top", "onTop"));
    ASSERT_TRUE(cr.save());
    EXPECT_EQ(bytesOf(dir / "option.ini"), "[Interface]\rcolor=Blue\rtop=onTop\r");

    // The length is given because the text is full of zero bytes, at the first of which a plain C
    // string would end. It is 2 bytes of order mark and 24 characters of 2 bytes: 13 for the
    // header line and 11 for "top=onTop", line ends included.
    const std::string utf16("\xFF\xFE[\0I\0n\0t\0e\0r\0f\0a\0c\0e\0]\0\r\0\n\0"
                            "t\0o\0p\0=\0o\0n\0T\0o\0p\0\r\0\n\0",
                            2 + 2 * 24);
    writeBytes(dir / "option.ini", utf16);
    SettingsFile wide(dir / "option.ini");
    EXPECT_EQ(wide.read("top"), "onTop");
    ASSERT_TRUE(wide.write("color", "Gray"));
    ASSERT_TRUE(wide.save());
    // The added line is 12 characters, so 24 bytes, in the same byte order and without a second
    // order mark.
    EXPECT_EQ(bytesOf(dir / "option.ini"),
              utf16 + std::string("c\0o\0l\0o\0r\0=\0G\0r\0a\0y\0\r\0\n\0", 24));

    // 49 bytes remain: the order mark, 23 whole characters and half of the last one.
    const std::string broken = utf16.substr(0, utf16.size() - 1); // an odd length
    writeBytes(dir / "option.ini", broken);
    SettingsFile left(dir / "option.ini");
    EXPECT_EQ(left.read("top"), "");
    EXPECT_FALSE(left.write("top", "onTop"));
    EXPECT_EQ(left.save().reason, "in UTF-16 that does not decode, so it was left as it is");
    EXPECT_EQ(bytesOf(dir / "option.ini"), broken);
}

namespace session_files {

using shell::AfterFailedAutosave;

// Gives each test a model with one tape line, an open session folder and settings built on that
// folder, all on the same temporary directory.
class SessionFiles : public TempFolder {
  protected:
    void SetUp() override {
        // The base goes first because the steps below use dir; the settings come after the folder
        // they are built from.
        TempFolder::SetUp();
        form = std::make_unique<calc::Form1>(tapecmds_test::withDataDir(dir));
        folder = posix::SessionFolder::open(dir, false);
        settings = std::make_unique<SettingsFile>(folder);
        form->tape.append(U"2+3=5");
    }
    posix::SessionFolder folder;
    std::unique_ptr<calc::Form1> form;
    std::unique_ptr<SettingsFile> settings;
    // Takes the messages meant for the case that nobody can be asked.
    std::ostringstream report;
};

TEST_F(SessionFiles, NobodyToAskReportsAndTheSettingsAreStillWritten) {
    // A directory under the file's name makes the write fail for every user, even root, whom
    // permission bits would not stop.
    fs::create_directory(dir / "autosave.tbn");
    form->settings.colour = "Gray";
    // The empty callback means there is nobody to ask, so the reason goes to the report and the
    // save goes on to the settings.
    shell::saveSessionFiles(*form, folder, *settings, {}, report);
    EXPECT_EQ(report.str(), "tabulon: the tape could not be saved to " +
                                (dir / "autosave.tbn").string() + ": Is a directory\n");
    EXPECT_EQ(bytesOf(dir / "option.ini"),
              "[Interface]\nautosave=true\nautostart=false\n"
              "font=italic\ntop=notonTop\ncolor=Gray\nreopentape=false\nkeyboardminus=false\n");
}

TEST_F(SessionFiles, TheUserIsAskedUntilTheAutosaveIsWrittenOrLeft) {
    fs::create_directory(dir / "autosave.tbn");
    std::vector<std::string> asked;
    // The callback runs after each failed attempt. The directory is still there for the first two
    // attempts and is removed during the second question, so the third attempt succeeds and two
    // reasons are recorded.
    shell::saveSessionFiles(
        *form, folder, *settings,
        [&](const std::string& reason) {
            asked.push_back(reason);
            if (asked.size() == 2) {
                fs::remove(dir / "autosave.tbn");
            }
            return AfterFailedAutosave::TryAgain;
        },
        report);
    EXPECT_EQ(asked, (std::vector<std::string>{"Is a directory", "Is a directory"}));
    EXPECT_NE(bytesOf(dir / "autosave.tbn").find("2+3=5\r\n"), std::string::npos);
    EXPECT_EQ(report.str(), "");

    // The autosave is a file by now, so it makes way for a directory that brings the same failure
    // back.
    fs::remove(dir / "autosave.tbn");
    fs::create_directory(dir / "autosave.tbn");
    // This answer ends the asking after one failure, and the directory stays untouched.
    shell::saveSessionFiles(
        *form, folder, *settings,
        [](const std::string&) { return AfterFailedAutosave::CloseWithoutSaving; }, report);
    EXPECT_TRUE(fs::is_directory(dir / "autosave.tbn"));
    EXPECT_EQ(report.str(), "") << "the user was told already";
}

// A data folder removed while the program ran is made again; one that
// cannot be made is named as the reason.
TEST_F(SessionFiles, ARemovedDataFolderIsMadeAgain) {
    // Neither level exists when the folder is opened, so the save has to make both before it can
    // write.
    const fs::path gone = dir / "gone" / "data";
    form = std::make_unique<calc::Form1>(tapecmds_test::withDataDir(gone));
    form->tape.append(U"2+3=5");
    auto inGone = posix::SessionFolder::open(gone, false);
    SettingsFile settingsInGone(inGone);
    shell::saveSessionFiles(*form, inGone, settingsInGone, {}, report);
    EXPECT_EQ(report.str(), "");
    EXPECT_NE(bytesOf(gone / "autosave.tbn").find("2+3=5\r\n"), std::string::npos);
    EXPECT_NE(bytesOf(gone / "option.ini").find("autosave=true"), std::string::npos);

    // A plain file stands where a folder is needed, so nothing can be made below it and the system
    // answers "Not a directory".
    writeBytes(dir / "file", "in the way");
    form = std::make_unique<calc::Form1>(tapecmds_test::withDataDir(dir / "file" / "data"));
    auto blocked = posix::SessionFolder::open(dir / "file" / "data", false);
    SettingsFile settingsBlocked(blocked);
    shell::saveSessionFiles(*form, blocked, settingsBlocked, {}, report);
    const std::string because = ": its folder could not be made: Not a directory\n";
    // Each file gets its own line, the tape first, and the first failure does not keep the
    // settings from being tried.
    EXPECT_EQ(report.str(), "tabulon: the tape could not be saved to " +
                                (dir / "file" / "data" / "autosave.tbn").string() + because +
                                "tabulon: the settings could not be saved to " +
                                (dir / "file" / "data" / "option.ini").string() + because);
}

TEST_F(SessionFiles, WithoutSaveWithExitTheAutosaveFileIsLeftAlone) {
    writeBytes(dir / "autosave.tbn", "earlier\r\n");
    // With autosave off the tape line in the model must not reach the earlier file, while the
    // settings are still written and record the choice.
    form->settings.autosave = false;
    shell::saveSessionFiles(*form, folder, *settings, {}, report);
    EXPECT_EQ(bytesOf(dir / "autosave.tbn"), "earlier\r\n");
    EXPECT_NE(bytesOf(dir / "option.ini").find("autosave=false"), std::string::npos);
}

} // namespace session_files

} // namespace
