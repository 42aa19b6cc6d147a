// The program's start: the arguments are read first, and only a window
// that is wanted loads the window toolkit.
#include "app/arguments.h"
#include "app/cli.h"
#include "app/window_start.h"

#include <unistd.h>

int main(int argc, char** argv) {
    const app::Arguments arguments = app::readArguments(argc, argv);
    if (arguments.face != app::Face::Window) {
        return app::runCommandLine(arguments, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
    }
    if (arguments.toggle) {
        if (const auto status = app::toggleRunningWindow(arguments)) {
            return *status;
        }
    }
    return app::startWindow(arguments, argv[0]);
}
