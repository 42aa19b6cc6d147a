// A calculator with a dialog and a clipboard, for the tape commands.
#pragma once

#include "core_fixture.h"
#include "tapecmds_fakes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace calc::test {

// A calculator whose Open reads open.tbn of a folder of its own and whose
// clipboard holds "12".
class WithCommands {
  public:
    WithCommands() : calc(services()) {
        clipboard.content = U"12";
        dialogs.choice = dir / "open.tbn";
    }
    ~WithCommands() { std::filesystem::remove_all(dir); }
    WithCommands(const WithCommands&) = delete;
    WithCommands& operator=(const WithCommands&) = delete;

    void writeOpenFile(const std::string& bytes) {
        std::ofstream(dir / "open.tbn", std::ios::binary | std::ios::trunc) << bytes;
    }

    std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "calc-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    tapecmds_test::FakeDialogs dialogs;
    tapecmds_test::FakeClipboard clipboard;
    Calculator calc;

  private:
    Services services() {
        Services s;
        s.dialogs = &dialogs;
        s.clipboard = &clipboard;
        return s;
    }
};

} // namespace calc::test
