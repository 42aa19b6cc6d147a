#include "shell/window_session.h"

#include "posix/stale_temporaries.h"
#include "shell/MainWindow.h"

#include "posix/write_all.h"
#include "shell/session_files.h"

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>

namespace shell {

WindowSession::WindowSession(posix::SessionFolder folder)
    : folder_(std::move(folder)), claim(claimDataFolder(folder_)) {
    if (!claim.run) {
        return;
    }
    if (!claim.lockTrouble.empty()) {
        // Unlocked, a second window could write over this one's files.
        folder_ = posix::SessionFolder::refused(folder_.path(),
                                                "it cannot be locked: " + claim.lockTrouble);
    }
    // Only the folder's owner removes them: no save of another window runs.
    if (folder_.folder() != nullptr) {
        posix::removeStaleTemporariesAt(folder_.folder()->fd());
    }
    std::signal(SIGPIPE, SIG_IGN); // a lost display fails a write; it does not kill
    // Only with the lock: then the session that wrote a journal there is over.
    if (claim.lock != nullptr && folder_.folder() != nullptr && folder_.usable()) {
        journal = std::make_unique<SessionJournal>(*folder_.folder());
    }
}

std::string WindowSession::withoutFolderBecause() const {
    return folder_.state() == posix::SessionFolder::State::Refused ? folder_.refusedBecause()
                                                                   : std::string();
}

void WindowSession::attach(MainWindow& window, calc::Form1& form) {
    if (journal != nullptr) {
        if (const auto& left = journal->leftBehind()) {
            calc::restoreSession(form, window.settingsFile(), *left);
            const int finished = std::max(0, static_cast<int>(left->entries.size()) - 5);
            window.tellRecovered(finished);
            posix::writeAll(STDERR_FILENO,
                            "tabulon: the tape of a session that ended without saving is back (" +
                                std::to_string(finished) + " finished lines)\n");
        }
        // Off the window's thread, which is held: it writes nothing then.
        journal->follow(form, [this](const tape::JournalState& state) {
            std::ostringstream report;
            report << "tabulon: the window did not save within 2 s of the signal; the files are "
                      "written from the recovery journal\n";
            const bool saved = saveFromJournal(state, folder_, report);
            posix::writeAll(STDERR_FILENO, report.view());
            return saved;
        });
        window.setJournal(journal.get());
    }
    signals_ = std::make_unique<SignalEnd>([&window](int) { window.endBySignal(); });
    if (claim.lock != nullptr) {
        laterStarts =
            std::make_unique<LaterStarts>(*claim.lock, [&window](const posix::Request& request) {
                if (request.kind == posix::Request::Kind::Toggle) {
                    window.toggleShown(request.token);
                } else {
                    window.bringToFront(request.token);
                }
            });
    }
    lostDisplay = std::make_unique<SaveAtExit>([&window] {
        if (window.sessionUnsaved()) {
            window.saveAtLostDisplay();
        }
    });
}

} // namespace shell
