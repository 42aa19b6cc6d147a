#include "shell/window_session.h"

#include "posix/stale_temporaries.h"
#include "shell/MainWindow.h"

#include <csignal>

namespace shell {

WindowSession::WindowSession(const std::filesystem::path& dataDir)
    : claim(claimDataFolder(dataDir)) {
    if (!claim.run) {
        return;
    }
    // Only the folder's owner removes them: no save of another window runs.
    posix::removeStaleTemporaries(dataDir);
    std::signal(SIGPIPE, SIG_IGN); // a lost display fails a write; it does not kill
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
