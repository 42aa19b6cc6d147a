// The one function of the window's module, which alone links the window
// toolkit: the program loads it only when a window is wanted. Plain C++.
#pragma once

extern "C" {
// Runs the window with the toolkit's arguments (argv[0] the program) and the
// data folder (empty: the default one); gives the exit status.
int tabulon_run_window(int argc, char** argv, const char* dataDir);
}

namespace app {

using WindowEntry = decltype(&tabulon_run_window);

#ifndef TABULON_WINDOW_STAMP
#error "TABULON_WINDOW_STAMP: the version the program and its window module share"
#endif
// What the module carries in its note and the program checks before it
// loads the module: the version and the entry's form.
inline constexpr const char* windowStamp = TABULON_WINDOW_STAMP;
inline constexpr const char* windowEntryName = "tabulon_run_window";

// One line, for a display that is missing or does not answer.
inline constexpr const char* noDisplayMessage =
    "tabulon: cannot open the display; use -e EXPR for the command line\n";

} // namespace app
