// Open of any bytes as a tape file, then Save As and Open again: the count
// stays within the list and the saved entries come back two places later.
#include "calc/Form1.h"
#include "fuzz/choose_file.h"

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
using fuzzing::ChooseFile;

// A folder of its own for each input, removed when the input is done.
class WorkDir {
  public:
    WorkDir() {
        std::string pattern = (fs::temp_directory_path() / "tape-open-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    fs::path path;
};

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "tape_open_fuzz: %s\n", what);
        std::abort();
    }
}

calc::Services services(ChooseFile& dialogs, const fs::path& dataDir) {
    calc::Services s;
    s.dialogs = &dialogs;
    s.dataDir = dataDir;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WorkDir work;
    const fs::path input = work.path / "input.tbn";
    const fs::path saved = work.path / "saved.tbn";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ChooseFile dialogs;
    calc::Form1 first(services(dialogs, work.path));
    dialogs.file = input;
    first.mnuOpen_clicked();
    const int count = first.tape.historyCount;
    check(count >= 2 && count <= 1001, "historyCount out of range after Open");

    dialogs.file = saved;
    first.mnuSave_clicked();

    calc::Form1 second(services(dialogs, work.path));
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
