// The modules loaded on demand (printing, Wayland activation) lie in the
// folder of the module this code is linked into.
#pragma once

namespace shell {

// The address of `symbol` in `moduleFile`, a module beside this one; null
// when the module or the symbol cannot be found.
void* moduleEntry(const char* moduleFile, const char* symbol);

} // namespace shell
