// The recovery journal of a window session, in the data folder: at start,
// the journal of a session that ended without saving; while the window
// runs, every change of the tape and of the settings, handed to the
// journal's writer each time the event loop is about to wait; at the end,
// removed once the session's files are saved.
#pragma once

#include "calc/Form1.h"
#include "calc/journal_changes.h"
#include "posix/data_folder.h"
#include "tape/journal.h"
#include "tape/journal_writer.h"

#include <QMetaObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace shell {

inline constexpr const char* kJournalName = ".tabulon.journal";

class SessionJournal {
  public:
    // Reads what a journal in the folder holds. The caller holds the
    // folder's lock: the session that wrote it no longer runs. The journal
    // keeps a handle of its own on the folder.
    explicit SessionJournal(const posix::DataFolder& folder);
    ~SessionJournal();
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // The session a journal kept; nothing when there was none.
    const std::optional<tape::JournalState>& leftBehind() const { return left; }

    // Follows form from now on. saveForWindow writes the session's files
    // from a journal state when the window does not answer an end signal
    // (plain C++, off the window's thread); true when the tape is saved.
    void follow(const calc::Form1& form,
                std::function<bool(const tape::JournalState&)> saveForWindow);
    // The records of what changed since the last look go to the writer,
    // which starts with the first change.
    void sync();
    // Starts the writer's thread, without a file until the first change,
    // so that a display that hangs before any change still finds its
    // watchdog. Called once the window is on the screen.
    void standBy();

    // Around the window's own save: false from beginSave when the journal
    // saves in its place. endSave removes the journal (the tape is saved, or
    // the user asked for no save) or keeps it for the next start.
    bool beginSave();
    void endSave(bool removeJournal);

    // Waits until every change so far is on the disk (tests).
    void flush();

  private:
    void startWriter(bool writeNow = true);

    int folderFd = -1;
    std::optional<tape::JournalState> left;
    const calc::Form1* form = nullptr;
    std::optional<calc::JournalChanges> changes;
    std::function<bool(const tape::JournalState&)> save;
    std::unique_ptr<tape::JournalWriter> writer;
    QMetaObject::Connection beforeWait;
    bool ended = false;
};

} // namespace shell
