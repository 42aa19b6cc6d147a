#include "shell/module_loader.h"

#include <dlfcn.h>
#include <filesystem>

namespace shell {
namespace {

const char anchor = 0; // an object of this module, to find its file

} // namespace

void* moduleEntry(const char* moduleFile, const char* symbol) {
    Dl_info self{};
    if (dladdr(&anchor, &self) == 0 || self.dli_fname == nullptr) {
        return nullptr;
    }
    const std::filesystem::path path =
        std::filesystem::path(self.dli_fname).parent_path() / moduleFile;
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    return module == nullptr ? nullptr : dlsym(module, symbol);
}

} // namespace shell
