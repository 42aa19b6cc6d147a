// A fresh folder per test.
#pragma once

#include <gtest/gtest.h>

#include "posix/tests/file_bytes.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace posix_test {

class TempFolder : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "posix-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so dir can be set only after it.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have taken rights away from the folder; the owner needs them back for the
        // removal. With ec, neither call throws on a failure.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

} // namespace posix_test
