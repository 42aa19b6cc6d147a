/*
 * Change records go from the window's thread through a queue under one mutex to a second thread,
 * which applies them to its own copy of the state, appends them to the file and syncs at
 * intervals. A byte in a pipe ends that thread's poll(), whether a caller or a signal wrote it.
 * Callers that must wait sleep on one condition variable until synced or finished moves. After a
 * signal, saver decides under the mutex whether the window or this thread saves: whoever claims it
 * first.
 */
#include "tape/journal_writer.h"

#include "posix/signal_wake.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace tape {

JournalWriter::JournalWriter(Setup how, JournalState start, bool writeNow)
    : setup(std::move(how)), state(std::move(start)), file(setup.folderFd, setup.name),
      writeAtStart(writeNow) {
    if (!setup.endProcess) {
        setup.endProcess = [] { ::_exit(0); };
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead = fds[0];
        wakeWrite = fds[1];
    }
    // Read before the thread runs, so a signal that comes before the pipe is registered still
    // shows as a changed count on run()'s first pass.
    signalsAtStart = posix::signalsArrived();
    posix::alsoWakeOnSignal(wakeWrite);
    thread = std::thread([this] { run(); });
}

JournalWriter::~JournalWriter() {
    // Signals must let go of the pipe before it is closed, or a late one would write to a
    // descriptor that is closed or reused.
    posix::alsoWakeOnSignal(-1);
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake();
    thread.join();
    ::close(wakeRead);
    ::close(wakeWrite);
}

void JournalWriter::wake() {
    const char byte = 0;
    // A full pipe (EAGAIN) wakes the thread all the same.
    while (::write(wakeWrite, &byte, 1) < 0 && errno == EINTR) {
    }
}

void JournalWriter::add(std::vector<std::string> records) {
    {
        const std::lock_guard lock(mutex);
        if (finished || finish != Finish::No) {
            return;
        }
        std::move(records.begin(), records.end(), std::back_inserter(queue));
        // Counts calls, not records: from 1, an add() of three records gives 2, and flush() then
        // waits for synced to reach 2.
        ++added;
    }
    wake();
}

bool JournalWriter::beginSave() {
    std::unique_lock lock(mutex);
    if (saver == Saver::Journal) {
        // The files are being written here: the window waits, so that the
        // process does not end under that save.
        changed.wait(lock, [this] { return finished; });
        return false;
    }
    // From here answerForWindow() returns false, and run() asks again every 50 ms until endSave()
    // sets Done.
    saver = Saver::Window;
    return true;
}

void JournalWriter::endSave(bool removeJournal) {
    std::unique_lock lock(mutex);
    if (saver != Saver::Journal) {
        saver = Saver::Done;
    }
    // The first request stands; a later call only waits for it.
    if (finish == Finish::No) {
        finish = removeJournal ? Finish::Remove : Finish::Keep;
    }
    wake();
    changed.wait(lock, [this] { return finished; });
}

void JournalWriter::flush() {
    std::unique_lock lock(mutex);
    // Fixed now, so that later add() calls cannot prolong this wait.
    const std::uint64_t target = added;
    flushWanted = true;
    wake();
    changed.wait(lock, [this, target] { return synced >= target || finished; });
}

void JournalWriter::writeSnapshot() {
    if (file.replace(journalSnapshot(state))) {
        // With the floor at 256 KiB, a 100 KiB snapshot sets the limit to 256 KiB and a 200 KiB
        // one to 400 KiB.
        compactAbove = std::max(setup.compactFloor, 2 * file.size());
    }
}

void JournalWriter::write(const std::vector<std::string>& records) {
    // The state takes the batch first, so a snapshot already holds it and nothing is appended
    // after one.
    for (const std::string& record : records) {
        (void)applyRecord(state, record); // the window's records always apply
    }
    if (!file.isOpen() || file.size() > compactAbove) {
        writeSnapshot(); // also mends a file whose append failed
        return;
    }
    std::string framed;
    for (const std::string& record : records) {
        posix::appendRecord(framed, record);
    }
    if (!file.append(framed)) {
        writeSnapshot();
    }
}

bool JournalWriter::answerForWindow() {
    bool saveHere = false;
    {
        // Only the claim is made under the lock; the save runs without it, so that beginSave() can
        // see Journal and wait.
        const std::lock_guard lock(mutex);
        if (saver == Saver::Window) {
            return false;
        }
        saveHere = saver == Saver::Nobody;
        if (saveHere) {
            saver = Saver::Journal;
        }
    }
    if (saveHere) {
        if (setup.saveForWindow && setup.saveForWindow(state)) {
            // The journal goes only after a successful save; otherwise it is synced and stays for
            // the next start.
            file.remove();
        } else {
            (void)file.sync();
        }
        const std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
    }
    // Saved by the window or here: the window's thread is held somewhere
    // past its save, and the process ends without it.
    setup.endProcess();
    return true;
}

void JournalWriter::run() {
    if (writeAtStart) {
        writeSnapshot(); // flushed as it is written
    }
    {
        const std::lock_guard lock(mutex);
        synced = 1;
        changed.notify_all();
    }
    std::uint64_t written = 1; // batches written, the start's snapshot first
    bool unsynced = false;
    Clock::time_point lastSync = Clock::now();
    std::optional<Clock::time_point> answerBy;
    for (;;) {
        std::vector<std::string> batch;
        std::uint64_t batches = 0;
        Finish finishing = Finish::No;
        bool stop = false;
        bool flushNow = false;
        {
            const std::lock_guard lock(mutex);
            // Queue and count are taken under one lock, so written never counts a batch that is
            // not in hand.
            batch.swap(queue);
            batches = added;
            finishing = finish;
            stop = stopping;
            flushNow = std::exchange(flushWanted, false);
        }
        // Read without the lock, since this thread alone sets finished.
        if (!finished) {
            if (!batch.empty()) {
                write(batch);
                unsynced = true;
            }
            written = batches;
            auto now = Clock::now();
            // With a sync at 0 ms, a batch at 20 ms waits for the pass at 50 ms; one at 500 ms is
            // synced at once.
            if (unsynced &&
                (flushNow || finishing != Finish::No || now - lastSync >= setup.syncEvery)) {
                (void)file.sync();
                lastSync = now;
                unsynced = false;
            }
            if (finishing == Finish::Remove) {
                file.remove();
            }
            const std::lock_guard lock(mutex);
            if (!unsynced) {
                synced = written;
            }
            if (finishing != Finish::No) {
                finished = true;
            }
            changed.notify_all();
        }
        if (stop) {
            break;
        }
        const auto now = Clock::now();
        // Set once, so a second signal does not extend the deadline.
        if (!answerBy && posix::signalsArrived() != signalsAtStart) {
            answerBy = now + setup.answerWithin;
        }
        if (answerBy && now >= *answerBy) {
            if (answerForWindow()) {
                break;
            }
            answerBy = now + std::chrono::milliseconds(50); // the window's save still runs
        }
        int timeout = -1;
        const auto until = [&](Clock::time_point t) {
            // Rounded up: 0.4 ms left becomes 1, where 0 would make the loop spin until the time
            // is reached.
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(t - now).count();
            const int left = static_cast<int>(std::clamp<long long>(ms, 0, 60'000));
            timeout = timeout < 0 ? left : std::min(timeout, left);
        };
        if (unsynced) {
            until(lastSync + setup.syncEvery);
        }
        if (answerBy) {
            until(*answerBy);
        }
        pollfd p{wakeRead, POLLIN, 0};
        if (::poll(&p, 1, timeout) > 0) {
            char drain[64];
            // Emptied before the next pass takes the queue: a change made after this leaves a new
            // byte, so no wake-up is lost.
            while (::read(wakeRead, drain, sizeof drain) > 0) {
            }
        }
    }
    const std::lock_guard lock(mutex);
    finished = true;
    changed.notify_all();
}

} // namespace tape
