// tabulon -e EXPR: the calculator's engine on the command line.
#pragma once

#include <iosfwd>

namespace app {

// True when the arguments ask for the command line (-e, --help, --version).
bool wantsCommandLine(int argc, char** argv);

// Returns the exit status: 0 all evaluated, 1 any failed, 2 usage error.
int runCommandLine(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace app
