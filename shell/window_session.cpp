#include "shell/window_session.h"

#include "posix/stale_temporaries.h"
#include "shell/MainWindow.h"

#include <csignal>
#include <utility>

namespace shell {

WindowSession::WindowSession(SessionFolder folder)
    : folder_(std::move(folder)), claim(claimDataFolder(folder_)) {
    if (!claim.run) {
        return;
    }
    if (!claim.lockTrouble.empty()) {
        // Unlocked, a second window could write over this one's files.
        folder_ =
            SessionFolder::refused(folder_.path(), "it cannot be locked: " + claim.lockTrouble);
    }
    // Only the folder's owner removes them: no save of another window runs.
    if (folder_.folder() != nullptr) {
        posix::removeStaleTemporariesAt(folder_.folder()->fd());
    }
    std::signal(SIGPIPE, SIG_IGN); // a lost display fails a write; it does not kill
}

std::string WindowSession::withoutFolderBecause() const {
    return folder_.state() == SessionFolder::State::Refused ? folder_.refusedBecause()
                                                            : std::string();
}

void WindowSession::attach(MainWindow& window) {
    signals_ = std::make_unique<SignalEnd>([&window](int) { window.endBySignal(); });
    if (claim.lock != nullptr) {
        laterStarts =
            std::make_unique<LaterStarts>(*claim.lock, [&window](const posix::Request& request) {
                if (request.kind == posix::Request::Kind::Toggle) {
                    window.toggleShown();
                } else {
                    window.bringToFront();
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
