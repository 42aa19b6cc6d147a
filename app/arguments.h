// The program's arguments, read before anything else starts: which face
// they ask for (the window, the command line, help, version) and its
// options. Plain C++, so a usage error or "-e" never loads the window.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace app {

enum class Face { Window, Evaluate, Help, Version, UsageError };

struct Arguments {
    Face face = Face::Window;
    std::string usageError; // the reason, for Face::UsageError

    // The command line.
    std::vector<std::string> expressions; // "-" stands for standard input
    int exactness = 10;
    bool raw = false;
    std::string angle; // empty keeps the parser's default
    std::vector<std::pair<std::string, double>> vars;

    // The window.
    std::string dataDir;                  // empty: the default folder
    bool toggle = false;                  // --toggle: hide or show the running window
    std::vector<std::string> toolkitArgs; // the toolkit's own options, in order
};

Arguments readArguments(int argc, char** argv);

} // namespace app
