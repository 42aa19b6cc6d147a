// The window's module looked at before it is loaded: a module cut short
// would fault when the loader maps the part that is missing, and one of
// another build would be called with what it does not expect. Plain C++:
// the program checks it without the window's toolkit.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The note the module carries: name "Tabulon", type 1, the stamp as its
// description.
inline constexpr const char* kStampNoteName = "Tabulon";
inline constexpr unsigned kStampNoteType = 1;

// "" when the file at path is a whole ELF object of this machine's class
// (every segment the loader maps, and the section table, inside the file)
// with a note that carries stamp; else what is wrong, in words.
std::string moduleProblem(const std::string& path, std::string_view stamp);

} // namespace app
