#include "app/font_start.h"

#include <dlfcn.h>
#include <system_error>

namespace app {

FontConfigurationStart::FontConfigurationStart() {
    // The toolkit's graphics library has loaded this very library by this
    // name; the handle only finds it.
    void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (library == nullptr) {
        return;
    }
    // Reads the configuration once per process.
    const auto init = reinterpret_cast<int (*)()>(dlsym(library, "FcInit"));
    if (init == nullptr) {
        return;
    }
    try {
        thread_ = std::thread(init);
    } catch (const std::system_error&) {
        // No thread: the toolkit reads the configuration when it needs it.
    }
}

void FontConfigurationStart::wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace app
