// Starts the calculator's window and runs its event loop (the window's
// module; the program loads it only when a window is wanted).
#pragma once

#include <string>

namespace app {

// argc and argv hold the toolkit's own options; they must outlive the call.
int runWindow(int& argc, char** argv, const std::string& dataDir);

} // namespace app
