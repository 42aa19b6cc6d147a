// Finds the printing module beside the code that calls it and loads it.
#include "shell/printing.h"

#include <dlfcn.h>
#include <filesystem>

// Defined where the printing code is linked in (the tests); the window's
// module leaves it unresolved and loads the printing module instead.
extern "C" __attribute__((weak)) int tabulon_print_lines(const QStringList& lines,
                                                         const QFont& font, const QString& pdfFile);

namespace shell {
namespace {

constexpr const char* moduleFile = "tabulon-print.so";
const char anchor = 0; // an object of this module, to find its file

PrintEntry loadEntry() {
    Dl_info self{};
    if (dladdr(&anchor, &self) == 0 || self.dli_fname == nullptr) {
        return nullptr;
    }
    const std::filesystem::path path =
        std::filesystem::path(self.dli_fname).parent_path() / moduleFile;
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    return module == nullptr ? nullptr
                             : reinterpret_cast<PrintEntry>(dlsym(module, "tabulon_print_lines"));
}

} // namespace

PrintEntry printEntry() {
    if (&tabulon_print_lines != nullptr) {
        return &tabulon_print_lines;
    }
    static const PrintEntry loaded = loadEntry();
    return loaded;
}

} // namespace shell
