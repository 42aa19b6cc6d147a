/*
 * Keeps a recovery journal in step with the running form. The constructor reads what an earlier
 * session left, follow() takes the form and hooks sync() to the event loop, and sync() passes
 * changes to a writer created when first needed. endSave() closes the sequence: after it, sync()
 * and standBy() do nothing. When the folder handle cannot be duplicated, follow() returns early
 * and no journal is written.
 */
#include "shell/session_journal.h"

#include "posix/journal_file.h"

#include <QAbstractEventDispatcher>

#include <fcntl.h>
#include <unistd.h>

namespace shell {

namespace {
// A journal's bounds follow from the tape's: 1001 entries of a tape file's
// size, with their framing.
constexpr std::size_t kMaxJournalBytes = 64 * 1024 * 1024;
} // namespace

SessionJournal::SessionJournal(const posix::DataFolder& folder)
    : folderFd(::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0)) {
    if (folderFd < 0) {
        return;
    }
    if (const auto bytes = posix::readFileAt(folderFd, kJournalName, kMaxJournalBytes)) {
        left = tape::replayJournal(*bytes);
    }
}

SessionJournal::~SessionJournal() {
    // The connected lambda holds this object's address, so it goes first. The writer goes before
    // the descriptor is closed, because it was set up with the same folderFd.
    QObject::disconnect(beforeWait);
    writer.reset();
    if (folderFd >= 0) {
        ::close(folderFd);
    }
}

void SessionJournal::follow(const calc::Form1& followed,
                            std::function<bool(const tape::JournalState&)> saveForWindow) {
    if (folderFd < 0) {
        return;
    }
    form = &followed;
    save = std::move(saveForWindow);
    changes.emplace(followed);
    if (left) {
        startWriter(); // the session put back is journaled again at once
    }
    // The dispatcher belongs to the calling thread and exists only once the application object
    // does; without it changes reach the writer only through explicit calls.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
        beforeWait =
            QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [this] { sync(); });
    }
}

void SessionJournal::startWriter(bool writeNow) {
    tape::JournalWriter::Setup setup;
    setup.folderFd = folderFd;
    setup.name = kJournalName;
    setup.saveForWindow = save;
    writer = std::make_unique<tape::JournalWriter>(std::move(setup), changes->state(), writeNow);
}

void SessionJournal::standBy() {
    if (form != nullptr && !ended && writer == nullptr) {
        sync();
        // Checked again because sync() starts the writer itself when a change is waiting; a second
        // start would replace that one.
        if (writer == nullptr) {
            startWriter(false);
        }
    }
}

void SessionJournal::sync() {
    if (form == nullptr || ended) {
        return;
    }
    // The records are taken before the writer is looked at, so changes->state() is up to date if
    // startWriter() needs it.
    std::vector<std::string> records = changes->since(*form);
    if (records.empty()) {
        return;
    }
    if (writer == nullptr) {
        startWriter(); // its first snapshot holds the change
    } else {
        writer->add(std::move(records));
    }
}

bool SessionJournal::beginSave() {
    return writer == nullptr || writer->beginSave();
}

void SessionJournal::endSave(bool removeJournal) {
    if (ended) {
        return;
    }
    sync(); // a journal kept for the next start has the last change
    // Set only after sync(), which returns at once when ended is true.
    ended = true;
    if (writer != nullptr) {
        // No writer was started, yet a journal file may still lie in the folder.
        writer->endSave(removeJournal);
    } else if (removeJournal && folderFd >= 0) {
        ::unlinkat(folderFd, kJournalName, 0);
    }
}

void SessionJournal::flush() {
    // The event loop may not have waited since the last change, so it is collected first.
    sync();
    if (writer != nullptr) {
        writer->flush();
    }
}

} // namespace shell
