#include "app/arguments.h"
#include "app/cli.h"
#include "shell/run_window.h"

#include <iostream>

int main(int argc, char** argv) {
    const app::Arguments arguments = app::readArguments(argc, argv);
    if (arguments.face != app::Face::Window) {
        return app::runCommandLine(arguments, std::cin, std::cout, std::cerr);
    }
    return shell::runWindow(argc, argv);
}
