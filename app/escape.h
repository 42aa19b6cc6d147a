// Text of the input made safe to show on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Appends text to out with every control character (C0, DEL and C1) and
// every byte that is not part of valid UTF-8 written as \xHH, one escape
// per byte; the rest is copied as it is.
void appendEscaped(std::string_view text, std::string& out);

} // namespace app
