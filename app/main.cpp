#include "app/cli.h"
#include "shell/run_window.h"

#include <iostream>

int main(int argc, char** argv) {
    if (app::wantsCommandLine(argc, argv)) {
        return app::runCommandLine(argc, argv, std::cin, std::cout, std::cerr);
    }
    return shell::runWindow(argc, argv);
}
