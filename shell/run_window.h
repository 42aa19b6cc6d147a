// Starts the calculator's window and runs its event loop.
#pragma once

namespace shell {

int runWindow(int argc, char** argv);

} // namespace shell
