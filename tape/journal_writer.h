// The recovery journal's writer: a thread of its own takes the records of
// each change, appends them to the journal file at once and flushes them to
// the disk in batches; it rewrites the file as one snapshot when it grows.
// It also answers for a window that does not save after an end signal: when
// the window has not begun its save within a deadline (a display that no
// longer answers holds its thread), the files are saved from the journal's
// state and the process ends.
#pragma once

#include "posix/journal_file.h"
#include "tape/journal.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tape {

class JournalWriter {
  public:
    struct Setup {
        int folderFd = -1; // the data folder; stays the caller's
        std::string name;  // the journal file in it
        // Appended records reach the disk at most this long after the first
        // of a batch.
        std::chrono::milliseconds syncEvery{50};
        // After an end signal, how long the window has to save by itself.
        std::chrono::milliseconds answerWithin{2000};
        // The file is written anew as a snapshot once it is longer than
        // twice the last snapshot, and at least this long.
        std::size_t compactFloor = 256 * 1024;
        // Saves the session's files from the state, on the writer's thread;
        // true when the tape is saved (or was not to be), so that the
        // journal can go.
        std::function<bool(const JournalState&)> saveForWindow;
        // Ends the process after that save: _exit(0) when not given.
        std::function<void()> endProcess;
    };

    // The thread starts and, with writeNow, writes start as the file's
    // first snapshot; else the file is made at the first add().
    JournalWriter(Setup setup, JournalState start, bool writeNow = true);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // The records of one change, in order (tape/journal.h); the window's
    // thread pays for a lock and a wake-up only.
    void add(std::vector<std::string> records);

    // The window begins its own save: false when the journal saved in its
    // place (its deadline passed; this waits for that save to end, and the
    // process then ends); the window then writes nothing.
    bool beginSave();
    // The window's save is over, or an exit asked for none: the journal file
    // is removed (removeJournal) or kept for the next start, and nothing is
    // written to it any more. Returns once that is done.
    void endSave(bool removeJournal);

    // Waits until every record added so far is on the disk.
    void flush();

  private:
    enum class Saver : std::uint8_t { Nobody, Window, Done, Journal };
    enum class Finish : std::uint8_t { No, Keep, Remove };
    using Clock = std::chrono::steady_clock;

    void run();
    void write(const std::vector<std::string>& records);
    void writeSnapshot();
    void wake();
    // After the deadline: false while the window's save still runs.
    bool answerForWindow();

    Setup setup;
    JournalState state; // the thread's own
    posix::JournalFile file;
    std::size_t compactAbove = 0;
    bool writeAtStart = true;
    int wakeRead = -1;
    int wakeWrite = -1;
    unsigned signalsAtStart = 0;

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> queue;
    std::uint64_t added = 1;  // batches given, the start's snapshot first
    std::uint64_t synced = 0; // batches on the disk
    bool flushWanted = false;
    Finish finish = Finish::No;
    bool finished = false; // the file is closed for good
    bool stopping = false;
    Saver saver = Saver::Nobody;

    std::thread thread;
};

} // namespace tape
