// The data folder: the per-user default, a given folder, and the one-time
// adoption of an earlier version's files.
#include "posix/data_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace posix {
namespace {
namespace fs = std::filesystem;

// A temporary folder, with HOME and XDG_DATA_HOME set for the test and put
// back afterwards.
class DataDirTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "data_dir_test.XXXXXX").string();
        // mkdtemp fills in the X's in pattern itself, so root can only be taken from it
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Both values are recorded before the first setenv or unsetenv, or TearDown would put the
        // test's own values back.
        keep("HOME");
        keep("XDG_DATA_HOME");
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            // A variable that was not set before is unset again; giving it an empty value would
            // leave the process with a different environment.
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        fs::remove_all(root);
    }
    void keep(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        // The value is copied into a string because the pointer from getenv may not outlast the
        // next setenv. Null becomes nullopt, which keeps "not set" apart from "set to nothing".
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    static void write(const fs::path& file, const std::string& bytes) {
        // The parents are made here so that a test can name a file several folders deep, such as
        // home/.local/share/tabulon/option.ini.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            // The marker tells a file that is not there from an empty one, which gives "".
            return "<missing>";
        }
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Only the files the adoption may write: no temporary left behind.
    static std::vector<std::string> names(const fs::path& dir) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            found.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order, so the names are sorted before they are compared
        // with a fixed list.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DataDirTest, PerUserFolderFollowsXdgDataHome) {
    // Nothing has made root/home at this point: the expectation is about the path alone, not about
    // a folder on disk.
    EXPECT_EQ(userDataDir(), root / "home/.local/share/tabulon");
    ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    EXPECT_EQ(userDataDir(), root / "xdg/tabulon");
    ::setenv("XDG_DATA_HOME", "relative/data", 1); // not absolute: ignored
    EXPECT_EQ(userDataDir(), root / "home/.local/share/tabulon");
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty value counts as no value, so the path falls back to the one below HOME.
    EXPECT_EQ(userDataDir(), root / "home/.local/share/tabulon");
    ::unsetenv("HOME"); // the password database still knows a home folder
    // The home folder found without HOME depends on the machine, so only the last name and the
    // path being absolute can be checked.
    EXPECT_EQ(userDataDir().filename(), "tabulon");
    EXPECT_TRUE(userDataDir().is_absolute());
}

TEST_F(DataDirTest, DefaultFolderIsMadePrivateAndNeverTheProgramsFolder) {
    ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    const fs::path program = root / "build/app";
    fs::create_directories(program);
    // An empty first argument asks for the default folder. The program's folder exists here, so it
    // is not passed over merely for being absent.
    const auto chosen = chooseDataDir("", program);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, root / "xdg/tabulon");
    struct stat info {};
    ASSERT_EQ(::stat(chosen->c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask leaves the nine permission bits. A folder made with plain defaults under a umask of
    // 022 would show 0755 here, so 0700 has to come from the code that makes it.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DataDirTest, GivenFolderIsMadeAbsoluteAndNothingIsAdopted) {
    const fs::path program = root / "program";
    // With the default folder these settings would be adopted, so the empty folder at the end
    // shows that a given folder takes nothing over.
    write(program / "option.ini", "[Interface]\nfont=direct\n");
    const fs::path before = fs::current_path();
    // The relative argument is resolved against the current folder, which is therefore set to a
    // known place. It is put back before the first ASSERT, as a failing one would otherwise leave
    // the process inside a folder that TearDown removes.
    fs::current_path(root);
    const auto chosen = chooseDataDir("portable/data/", program);
    fs::current_path(before);
    ASSERT_TRUE(chosen);
    // The slash at the end of the argument is gone from the result; fs::path would compare "data/"
    // and "data" as different.
    EXPECT_EQ(*chosen, root / "portable/data");
    EXPECT_TRUE(fs::is_directory(*chosen));
    EXPECT_TRUE(fs::is_empty(*chosen));
}

TEST_F(DataDirTest, EarlierFilesAreCopiedAcrossOnce) {
    const fs::path program = root / "program";
    write(program / "option.ini", "[Interface]\ncolor=Green\n");
    write(program / "autosave.tbn", "tape\r\n2+2=4\r\n");
    const auto chosen = chooseDataDir("", program);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(read(*chosen / "option.ini"), "[Interface]\ncolor=Green\n");
    EXPECT_EQ(read(*chosen / "autosave.tbn"), "tape\r\n2+2=4\r\n");
    EXPECT_EQ(names(*chosen), (std::vector<std::string>{"autosave.tbn", "option.ini"}));
    // The program's folder still has its files: nothing is moved away.
    EXPECT_EQ(read(program / "option.ini"), "[Interface]\ncolor=Green\n");

    // Once: later starts keep the per-user files, whatever the old folder holds.
    write(*chosen / "autosave.tbn", "newer\r\n");
    write(program / "option.ini", "[Interface]\ncolor=Gray\n");
    ASSERT_TRUE(chooseDataDir("", program));
    EXPECT_EQ(read(*chosen / "option.ini"), "[Interface]\ncolor=Green\n");
    EXPECT_EQ(read(*chosen / "autosave.tbn"), "newer\r\n");
}

TEST_F(DataDirTest, WhatIsAdoptedFromWhere) {
    // One starting state on disk and what the per-user folder must hold after a single start.
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files; // path below root, bytes
        std::string option;   // option.ini in the per-user folder afterwards
        std::string autosave; // autosave.tbn there
    };
    const std::string ini = "[Interface]\ntop=onTop\n";
    // Taken together the rows show that option.ini decides: without one in an earlier folder no
    // tape comes across, and with one already in the per-user folder nothing does. They also show
    // that sources are not mixed: when the program's folder supplies the settings, the tape lying
    // in the second folder stays there.
    const Row rows[] = {
        {"nothing earlier", {}, "<missing>", "<missing>"},
        {"a tape without settings is no earlier setup",
         {{"program/autosave.tbn", "x\r\n"}},
         "<missing>",
         "<missing>"},
        {"settings without a tape", {{"program/option.ini", ini}}, ini, "<missing>"},
        {"the per-user folder has settings already",
         {{"program/option.ini", ini},
          {"program/autosave.tbn", "x\r\n"},
          {"home/.local/share/tabulon/option.ini", "mine"}},
         "mine",
         "<missing>"},
        {"a tape of its own is kept, the settings come",
         {{"program/option.ini", ini},
          {"program/autosave.tbn", "old\r\n"},
          {"home/.local/share/tabulon/autosave.tbn", "mine\r\n"}},
         ini,
         "mine\r\n"},
        {"the product-named folder of the non-writable program folder",
         {{"home/.local/share/Tabulon/option.ini", ini},
          {"home/.local/share/Tabulon/autosave.tbn", "y\r\n"}},
         ini,
         "y\r\n"},
        {"the program's folder comes first",
         {{"program/option.ini", "first"}, {"home/.local/share/Tabulon/option.ini", "second"}},
         "first",
         "<missing>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one root, so the files of the row before must go first. The program's
        // folder is made again because some rows put nothing in it.
        fs::remove_all(root / "home");
        fs::remove_all(root / "program");
        fs::create_directories(root / "program");
        for (const auto& [path, bytes] : row.files) {
            write(root / path, bytes);
        }
        const auto chosen = chooseDataDir("", root / "program");
        ASSERT_TRUE(chosen);
        EXPECT_EQ(read(*chosen / "option.ini"), row.option);
        EXPECT_EQ(read(*chosen / "autosave.tbn"), row.autosave);
    }
}

// Opening a FIFO for reading in the ordinary way waits for a writer, and none comes here, so a
// blocking open would show as a test that hangs.
TEST_F(DataDirTest, OnlyRegularFilesAreReadAndAFifoDoesNotBlock) {
    const fs::path program = root / "program";
    fs::create_directories(program);
    ASSERT_EQ(::mkfifo((program / "option.ini").c_str(), 0600), 0);
    const auto chosen = chooseDataDir("", program);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(fs::is_empty(*chosen));

    // The FIFO has to go before the write: the stream would open it for writing and wait for a
    // reader.
    fs::remove(program / "option.ini");
    write(program / "option.ini", "[Interface]\n");
    ASSERT_EQ(::mkfifo((program / "autosave.tbn").c_str(), 0600), 0);
    // This start adopts again because the first one left no option.ini in the per-user folder.
    ASSERT_TRUE(chooseDataDir("", program));
    EXPECT_EQ(read(*chosen / "option.ini"), "[Interface]\n");
    EXPECT_EQ(names(*chosen), std::vector<std::string>{"option.ini"});
}

// The copies keep their originals' permission bits (settings of 0600 stay
// nobody else's); what cannot be copied is named with the reason, and the
// rest still comes across.
TEST_F(DataDirTest, CopiesKeepTheirModesAndWhatIsLeftOutIsTold) {
    const fs::path program = root / "program";
    write(program / "option.ini", "[Interface]\n");
    write(program / "autosave.tbn", "tape\r\n");
    // 0600 differs from the 0644 that a new file usually gets, so finding it on the copies shows
    // that the mode came from the originals.
    fs::permissions(program / "option.ini", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(program / "autosave.tbn", fs::perms::owner_read | fs::perms::owner_write);
    std::vector<std::string> skipped;
    const auto chosen = chooseDataDir("", program, &skipped);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(skipped.empty());
    for (const char* name : {"option.ini", "autosave.tbn"}) {
        struct stat st {};
        ASSERT_EQ(::stat((*chosen / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }

    // Without its option.ini the per-user folder counts as new again, so the next call goes
    // through the whole adoption once more.
    fs::remove_all(*chosen);
    // 16u << 20 is 16 * 1048576 = 16777216 bytes, and the one byte added puts the file just over
    // the limit.
    fs::resize_file(program / "autosave.tbn", (16u << 20) + 1);
    ASSERT_TRUE(chooseDataDir("", program, &skipped));
    // The list was empty after the first call, so it must now hold exactly this one entry: the
    // full path, then the reason.
    EXPECT_EQ(skipped, std::vector<std::string>{(program / "autosave.tbn").string() +
                                                ": larger than 16 MiB, not copied"});
    EXPECT_EQ(read(*chosen / "option.ini"), "[Interface]\n");
    EXPECT_EQ(read(*chosen / "autosave.tbn"), "<missing>");
}

TEST_F(DataDirTest, AFailedCopyIsTakenUpAgainAtTheNextStart) {
    const fs::path program = root / "program";
    write(program / "option.ini", "[Interface]\n");
    write(program / "autosave.tbn", "tape\r\n");
    const fs::path dir = root / "not/made/yet"; // every write there fails
    // The failed attempt must leave no option.ini behind, as that file would make the next start
    // believe the adoption was done.
    adoptEarlierFiles(earlierDataDirs(program), dir);
    EXPECT_FALSE(fs::exists(dir));
    // This makes the folder together with its missing parents, after which the same call succeeds.
    prepareDataDir(dir);
    adoptEarlierFiles(earlierDataDirs(program), dir);
    EXPECT_EQ(read(dir / "option.ini"), "[Interface]\n");
    EXPECT_EQ(read(dir / "autosave.tbn"), "tape\r\n");
}

} // namespace
} // namespace posix
