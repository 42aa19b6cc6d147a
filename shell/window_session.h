// What runs around the window beside the toolkit: the data folder, held
// open and checked, and its lock (a start on a folder whose window runs
// brings that one to the front and ends), the clean-up of interrupted saves,
// the recovery journal, the end by a signal and the save at a lost display.
#pragma once

#include "calc/Form1.h"
#include "posix/session_folder.h"
#include "shell/one_window.h"
#include "shell/save_at_exit.h"
#include "shell/session_journal.h"
#include "shell/signal_end.h"

#include <filesystem>
#include <memory>
#include <string>

namespace shell {

class MainWindow;

class WindowSession {
  public:
    // Takes the folder; when another window holds it, that one is asked to
    // show itself and this start must end with exitCode().
    explicit WindowSession(posix::SessionFolder folder);

    bool runs() const { return claim.run; }
    int exitCode() const { return claim.exitCode; }
    posix::SessionFolder& folder() { return folder_; }

    // Why the window runs without its folder's files ("" when it has them):
    // the folder is not the user's own, or it cannot be locked.
    std::string withoutFolderBecause() const;

    // Ties the window to the signals, the later starts, the journal and the
    // process's exit, for the window's life. A session that a journal kept
    // comes back on form first.
    void attach(MainWindow& window, calc::Form1& form);

    // The recovery journal; null without the folder (or its lock).
    SessionJournal* sessionJournal() const { return journal.get(); }

  private:
    posix::SessionFolder folder_;
    FolderClaim claim;
    std::unique_ptr<SessionJournal> journal;
    std::unique_ptr<SignalEnd> signals_;
    std::unique_ptr<LaterStarts> laterStarts;
    std::unique_ptr<SaveAtExit> lostDisplay;
};

} // namespace shell
