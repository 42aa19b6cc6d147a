/*
 * Takes the program from its arguments to the end of its event loop. Options, data folder and
 * folder claim are settled in turn, and each can end the start with its own exit code before a
 * window is built. The model, window and callbacks are then made as locals, each relying on those
 * before it.
 */
#include "shell/run_window.h"

#include "posix/stale_temporaries.h"
#include "shell/MainWindow.h"
#include "shell/data_dir.h"
#include "shell/one_window.h"
#include "shell/platform.h"
#include "shell/save_at_exit.h"
#include "shell/signal_end.h"

#include <QApplication>
#include <QFile>

#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace shell {

int runWindow(int argc, char** argv) {
    QApplication app(argc, argv); // takes Qt's own options out of argv
    QApplication::setApplicationName("Tabulon");
    std::string error;
    const auto options = parseWindowOptions(std::vector<std::string>(argv, argv + argc), &error);
    if (!options) {
        std::cerr << "tabulon: " << error << "\n"
                  << "usage: tabulon [--data-dir DIR] | tabulon -e EXPR\n";
        return 2;
    }
    const auto chosen = chooseDataDir(options->dataDir, programDir());
    if (!chosen) {
        std::cerr << "tabulon: no home folder for the settings; use --data-dir DIR\n";
        return 1;
    }
    FolderClaim claim = claimDataFolder(*chosen);
    if (!claim.run) {
        return claim.exitCode;
    }
    // Comes after the claim, so a start that gives way to a running window leaves the folder's
    // temporaries alone.
    posix::removeStaleTemporaries(*chosen);
    std::signal(SIGPIPE, SIG_IGN); // a lost display fails a write, it does not kill
    const QString dataDir = QFile::decodeName(chosen->c_str());

    // Locals are destroyed in reverse order: the callbacks holding the window go before it, and
    // the claim's lock outlives them all.
    Platform platform;
    calc::Form1 form(platform.services(dataDir));
    MainWindow window(form, platform, dataDir);
    const SignalEnd onSignal([&window](int) { window.endBySignal(); });
    std::unique_ptr<LaterStarts> laterStarts;
    if (claim.lock != nullptr) {
        laterStarts =
            std::make_unique<LaterStarts>(*claim.lock, [&window] { window.bringToFront(); });
    }
    // exit() does not unwind this function, so window and form still exist when the save runs.
    const SaveAtExit lostDisplay([&window] {
        if (window.sessionUnsaved()) {
            window.saveAtLostDisplay();
        }
    });
    window.load();
    return QApplication::exec();
}

} // namespace shell
