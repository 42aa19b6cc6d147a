// The window's module as the program finds it before loading it: whole and
// of this build, or refused with a reason (a module cut short must not be
// mapped: the loader would fault on its missing pages).
#include "app/module_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ModuleCheck : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "module_check.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ifstream in(TABULON_TEST_WINDOW_MODULE, std::ios::binary);
        module.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_GT(module.size(), 4096u);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path copy(const std::string& name, std::size_t bytes) {
        const fs::path file = dir / name;
        std::ofstream(file, std::ios::binary).write(module.data(), static_cast<long>(bytes));
        return file;
    }
    fs::path dir;
    std::string module;
};

TEST_F(ModuleCheck, TheBuiltModuleCarriesTheProgramsStamp) {
    EXPECT_EQ(app::moduleProblem(TABULON_TEST_WINDOW_MODULE, TABULON_WINDOW_STAMP), "");
    EXPECT_EQ(app::moduleProblem(TABULON_TEST_WINDOW_MODULE, "0.0.0 window 0"),
              std::string("it is of version ") + TABULON_WINDOW_STAMP);
}

TEST_F(ModuleCheck, AModuleCutShortOrNoModuleIsRefused) {
    struct Row {
        const char* name;
        std::size_t bytes; // of the module, from its start
        const char* problem;
    } rows[] = {
        {"cut in the middle", 0, "cut short"}, {"cut before its end", 1, "cut short"},
        {"its header only", 64, "cut short"},  {"a few bytes", 10, "not a program module"},
        {"empty", 0, "not a program module"},
    };
    rows[0].bytes = module.size() / 2;
    rows[1].bytes = module.size() - 1;
    for (const Row& row : rows) {
        EXPECT_EQ(app::moduleProblem(copy("m.so", row.bytes).string(), TABULON_WINDOW_STAMP),
                  row.problem)
            << row.name;
    }
    std::ofstream(dir / "text.so") << "#!/bin/sh\n";
    EXPECT_EQ(app::moduleProblem((dir / "text.so").string(), TABULON_WINDOW_STAMP),
              "not a program module");
    ASSERT_EQ(::mkfifo((dir / "pipe.so").c_str(), 0600), 0);
    EXPECT_EQ(app::moduleProblem((dir / "pipe.so").string(), TABULON_WINDOW_STAMP),
              "not a regular file");
    EXPECT_EQ(app::moduleProblem((dir / "missing.so").string(), TABULON_WINDOW_STAMP),
              "No such file or directory");
}

// An object of the right shape without the note: another build's, or
// another library put in its place.
TEST_F(ModuleCheck, AnotherLibraryCarriesNoVersion) {
    for (const char* other :
         {"/lib/x86_64-linux-gnu/libc.so.6", "/usr/lib/x86_64-linux-gnu/libc.so.6"}) {
        if (fs::exists(other)) {
            EXPECT_EQ(app::moduleProblem(other, TABULON_WINDOW_STAMP), "it carries no version");
            return;
        }
    }
    GTEST_SKIP() << "no libc.so.6 at its usual places";
}

} // namespace
