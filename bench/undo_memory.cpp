// The memory undo holds for 1,000 steps on a full tape of 1001 entries:
// what UndoHistory counts, and the heap the process holds more than before
// the steps (glibc's mallinfo2), for three kinds of steps: lines finished
// with "=" (each dropping the oldest line), keys that edit the line, and
// Open or New replacing the whole tape, with lines of a typical length and
// with long ones.
#include "calc/Form1.h"
#include "fuzz/choose_file.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using fuzzing::ChooseFile;

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// 999 lines "n+1=n+1" padded to at least width characters.
std::string tapeFile(int first, std::size_t width) {
    std::string bytes;
    for (int i = first; i < first + 999; ++i) {
        std::string line = std::to_string(i) + "+1";
        if (line.size() + 8 < width) {
            line += "+" + std::string(width - line.size() - 8, '0');
        }
        bytes += line + "=" + std::to_string(i + 1) + "\r\n";
    }
    return bytes;
}

void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Fills the tape from a file, then runs 1,000 steps and reports.
void measure(const char* what, std::size_t width,
             const std::function<void(calc::Form1&, int)>& step, const fs::path& dir) {
    ChooseFile dialogs;
    dialogs.file = dir / "a.tbn";
    calc::Services services;
    services.dialogs = &dialogs;
    auto form = std::make_unique<calc::Form1>(services);
    write(dir / "a.tbn", tapeFile(1, width));
    write(dir / "b.tbn", tapeFile(5000, width));
    form->mnuOpen_clicked();
    form->undoSteps.forget();
    form->act([] {}); // the copy of the entries undo compares with
    dialogs.file = dir / "b.tbn";
    const std::size_t heapBefore = heapInUse();
    for (int k = 0; k < 1000; ++k) {
        // Once full, by count or by bytes, a step makes room for itself.
        const bool capped = form->undoSteps.steps() == calc::UndoHistory::kMaxSteps ||
                            form->undoSteps.bytes() > calc::UndoHistory::kMaxBytes / 2;
        const std::size_t was = form->undoSteps.undoCount();
        form->act([&] { step(*form, k); });
        if (!capped && form->undoSteps.undoCount() == was) {
            std::fprintf(stderr, "undo_memory: %s made no step at %d\n", what, k);
            std::exit(1);
        }
        dialogs.file = dir / (k % 2 == 0 ? "a.tbn" : "b.tbn");
    }
    const std::size_t heapAfter = heapInUse();
    std::printf("%-44s %5zu steps  counted %10zu B  heap +%10zu B  per step %7zu B\n", what,
                form->undoSteps.steps(), form->undoSteps.bytes(), heapAfter - heapBefore,
                (heapAfter - heapBefore) / form->undoSteps.steps());
}

} // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "undo-memory-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    const fs::path dir(pattern);
    const auto equals = [](calc::Form1& f, int k) {
        // "= C" on a line of its own: one step, the oldest line gives way
        f.curExpr = controls::fromUtf8(std::to_string(k + 2) + "*3");
        f.curNumber = U"3";
        f.COch();
    };
    const auto keys = [](calc::Form1& f, int k) {
        if (k % 2 == 0) {
            f.Zifra_clicked(k % 9 + 1);
        } else {
            f.CE_clicked();
        }
    };
    const auto openNew = [](calc::Form1& f, int k) {
        if (k % 2 == 0) {
            f.mnuNew_clicked();
        } else {
            f.mnuOpen_clicked();
        }
    };
    // each Open replaces one full tape by another: a whole tape a step
    const auto open = [](calc::Form1& f, int) { f.mnuOpen_clicked(); };
    measure("'= C' on a full tape (lines ~12 chars)", 0, equals, dir);
    measure("digit / Del on a full tape", 0, keys, dir);
    measure("New / Open of full tapes (lines ~12 chars)", 0, openNew, dir);
    measure("Open / Open of full tapes (lines ~12 chars)", 0, open, dir);
    measure("Open / Open of full tapes (lines 64 chars)", 64, open, dir);
    measure("Open / Open of full tapes (lines 240 chars)", 240, open, dir);
    fs::remove_all(dir);
    return 0;
}
