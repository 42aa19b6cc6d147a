// Open of any bytes as a tape file, then Save As and Open again: the count
// stays within the list and the saved entries come back two places later.
#include "calc/Form1.h"
#include "tape/clsDialog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ChooseFile : public tape::DialogBackend {
  public:
    tape::DialogResult show(const tape::DialogRequest&) override {
        return {1, controls::fromUtf8(file.string()) + U'\0', U"t.tbn", 0};
    }
    fs::path file;
};

const fs::path& workDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "tape-open-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::atexit([] { fs::remove_all(workDir()); });
        return fs::path(pattern);
    }();
    return dir;
}

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "tape_open_fuzz: %s\n", what);
        std::abort();
    }
}

calc::Services services(ChooseFile& dialogs) {
    calc::Services s;
    s.dialogs = &dialogs;
    s.dataDir = workDir();
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path input = workDir() / "input.tbn";
    const fs::path saved = workDir() / "saved.tbn";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ChooseFile dialogs;
    calc::Form1 first(services(dialogs));
    dialogs.file = input;
    first.mnuOpen_clicked();
    const int count = first.tape.historyCount;
    check(count >= 2 && count <= 1001, "historyCount out of range after Open");

    dialogs.file = saved;
    first.mnuSave_clicked();

    calc::Form1 second(services(dialogs));
    second.mnuOpen_clicked();
    // A full tape of 1001 entries comes back as its first 999.
    const int back = std::min(count, 999);
    check(second.tape.historyCount == back + 2, "reopened tape has the wrong length");
    for (int i = 0; i < back; ++i) {
        check(second.tape.history[static_cast<std::size_t>(i + 2)] ==
                  first.tape.history[static_cast<std::size_t>(i)],
              "an entry changed on its way through a file");
    }
    return 0;
}
