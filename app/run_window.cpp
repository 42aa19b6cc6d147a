#include "app/run_window.h"

#include "app/font_start.h"
#include "app/window_entry.h"
#include "controls/locale_languages.h"
#include "posix/data_dir.h"
#include "shell/MainWindow.h"
#include "shell/accessibility.h"
#include "shell/platform.h"
#include "shell/translations.h"
#include "shell/window_session.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

// Holds the toolkit's messages back while its application starts. Where
// its platform cannot start (a display that does not answer) the toolkit
// aborts with a core dump; the program ends instead with one line and
// status 1. Once started, the held messages are passed on.
class StartGuard {
  public:
    StartGuard() : previous(qInstallMessageHandler(&StartGuard::hold)) {}
    ~StartGuard() {
        qInstallMessageHandler(previous);
        for (const Held& m : held) {
            const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
            qt_message_output(m.type, context, m.text);
        }
        held.clear();
    }
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;

  private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            std::fputs(noDisplayMessage, stderr);
            std::_Exit(1);
        }
        held.push_back({type, QByteArray(context.category), text});
    }

    static inline std::vector<Held> held;
    QtMessageHandler previous;
};

} // namespace

int runWindow(int& argc, char** argv, const std::string& dataDir) {
    // All threads share the main heap: the window's threads (the font
    // configuration's start, the toolkit's display reader) allocate little,
    // and a heap of their own would keep about 130 KiB each.
    mallopt(M_ARENA_MAX, 1);
    FontConfigurationStart fonts;
    std::optional<StartGuard> guard(std::in_place);
    QApplication application(argc, argv);
    guard.reset();
    fonts.wait();
    // The window's class (WM_CLASS "tabulon", "org.tabulon.Tabulon") and
    // its application id are the desktop entry's, so that a dock groups the
    // window with its menu entry; assistive tools read the name "Tabulon".
    QApplication::setApplicationName(TABULON_APP_ID);
    QGuiApplication::setDesktopFileName(TABULON_APP_ID);
    shell::accessibility::install();
    // Before the first text is made: the model's texts are translated as
    // they are made.
    std::optional<shell::Translations> translations;
    if (const std::vector<std::string> languages = controls::uiLanguages(); !languages.empty()) {
        translations.emplace(shell::translationsDir(), languages);
    }
    std::vector<std::string> notAdopted;
    const auto chosen = posix::chooseDataDir(dataDir, posix::programDir(), &notAdopted);
    if (!chosen) {
        std::fputs("tabulon: no home folder for the settings; use --data-dir DIR\n", stderr);
        return 1;
    }
    // The default folder's parents are checked too: nobody else may be able
    // to put another folder in its place.
    shell::WindowSession session(posix::SessionFolder::open(*chosen, dataDir.empty()));
    if (!session.runs()) {
        return session.exitCode();
    }
    const QString folder =
        session.folder().usable() ? QFile::decodeName(chosen->c_str()) : QString();

    shell::Platform platform;
    calc::Form1 form(platform.services(folder));
    shell::MainWindow window(form, platform, session.folder());
    session.attach(window, form);
    window.load();
    window.tellAtStart(session.withoutFolderBecause(), notAdopted);
    return QApplication::exec();
}

} // namespace app

// The stamp the program reads from this module's file before it loads it:
// an ELF note (name "Tabulon", type 1), which the loader maps with the
// headers and a strip keeps.
asm(".pushsection .note.tabulon, \"a\", @note\n"
    ".balign 4\n"
    ".long 8\n"       // the name's size, its NUL included
    ".long 2f - 1f\n" // the stamp's size
    ".long 1\n"
    ".asciz \"Tabulon\"\n"
    "1: .ascii \"" TABULON_WINDOW_STAMP "\"\n"
    "2: .balign 4\n"
    ".popsection\n");

extern "C" __attribute__((visibility("default"))) int tabulon_run_window(int argc, char** argv,
                                                                         const char* dataDir) {
    return app::runWindow(argc, argv, dataDir);
}
