// tabulon -e EXPR: the calculator's engine on the command line.
#pragma once

#include "app/arguments.h"

namespace app {

// Runs the faces of the arguments that need no window: help, version, a
// usage error (printed with the usage lines) and the evaluation, on file
// descriptors. Returns the exit status: 0 all evaluated, 1 any failed or a
// write failed, 2 usage error.
int runCommandLine(const Arguments& arguments, int in, int out, int err);

} // namespace app
