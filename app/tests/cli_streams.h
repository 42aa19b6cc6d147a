// The command line over standard streams, as the tests drive it.
#pragma once

#include "app/arguments.h"

#include <iosfwd>

namespace app {

// runCommandLine with streams in place of file descriptors.
int runCommandLine(const Arguments& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);

} // namespace app
