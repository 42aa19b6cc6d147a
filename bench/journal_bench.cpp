// What the recovery journal costs the window's thread per "=": the "="
// itself, the look for changes that follows it (the tape compared with the
// journal's and the records made) and the hand-over to the writer's thread;
// and the look when nothing changed, which runs each time the event loop
// is about to wait. Tapes of a few lines and full ones (1001 entries, where
// "=" moves every line). The last one times a change until it is on the
// disk (fdatasync) in the folder of TMPDIR, or /tmp. journal_KiB is the
// journal's size after the run's many "=".
#include "calc/Form1.h"
#include "calc/journal_changes.h"
#include "tape/journal_writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A short tape (10 finished lines) stays short: it starts afresh, untimed,
// every 50 lines. A full one (996 finished lines, 1001 entries) stays full.
void fill(calc::Form1& form, int lines) {
    for (int i = 0; i < lines; ++i) {
        form.tape.append(U"1234567890+1234567890=" + controls::fromUtf8(std::to_string(i)));
    }
}

void keepShort(benchmark::State& state, calc::Form1& form, int lines) {
    if (lines < 100 && form.tape.historyCount > 5 + lines + 50) {
        state.PauseTiming();
        form.tape.historyCount = static_cast<std::int16_t>(5 + lines);
        state.ResumeTiming();
    }
}

void typeAndEquals(calc::Form1& form) {
    for (const char32_t c : std::u32string_view(U"12.5*4+7")) {
        form.KeyPress(c);
    }
    form.KeyPress(U' '); // "= C"
}

class Folder {
  public:
    Folder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/journal-bench-XXXXXX";
        path = ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
        fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~Folder() {
        ::close(fd);
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
    int fd = -1;
};

std::unique_ptr<tape::JournalWriter> writerFor(const Folder& folder, const calc::Form1& form) {
    tape::JournalWriter::Setup setup;
    setup.folderFd = folder.fd;
    setup.name = "journal";
    return std::make_unique<tape::JournalWriter>(setup, calc::journalStateOf(form));
}

void BM_Equals(benchmark::State& state) {
    calc::Form1 form;
    fill(form, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        keepShort(state, form, static_cast<int>(state.range(0)));
        typeAndEquals(form);
    }
    state.counters["entries"] = form.tape.historyCount;
}

void BM_EqualsJournaled(benchmark::State& state) {
    calc::Form1 form;
    fill(form, static_cast<int>(state.range(0)));
    Folder folder;
    calc::JournalChanges changes(form);
    auto writer = writerFor(folder, form);
    for (auto _ : state) {
        keepShort(state, form, static_cast<int>(state.range(0)));
        typeAndEquals(form);
        writer->add(changes.since(form));
    }
    writer->flush();
    state.counters["entries"] = form.tape.historyCount;
    // The journal after all those "=": its compaction keeps it within
    // max(256 KiB, twice its snapshot).
    state.counters["journal_KiB"] =
        static_cast<double>(std::filesystem::file_size(folder.path / "journal")) / 1024;
}

void BM_LookWithoutChange(benchmark::State& state) {
    calc::Form1 form;
    fill(form, static_cast<int>(state.range(0)));
    calc::JournalChanges changes(form);
    for (auto _ : state) {
        benchmark::DoNotOptimize(changes.since(form));
    }
}

void BM_ChangeUntilOnDisk(benchmark::State& state) {
    calc::Form1 form;
    fill(form, 100);
    Folder folder;
    calc::JournalChanges changes(form);
    auto writer = writerFor(folder, form);
    for (auto _ : state) {
        typeAndEquals(form);
        writer->add(changes.since(form));
        writer->flush();
    }
}

BENCHMARK(BM_Equals)->Arg(10)->Arg(996)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EqualsJournaled)->Arg(10)->Arg(996)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookWithoutChange)->Arg(10)->Arg(996)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeUntilOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
