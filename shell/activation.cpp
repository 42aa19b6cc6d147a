#include "shell/activation.h"

#include "shell/wayland_activation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <dlfcn.h>
#include <filesystem>

namespace shell {
namespace {

using ActivateEntry = decltype(&tabulon_wayland_activate);

constexpr const char* moduleFile = "tabulon-wayland.so";
const char anchor = 0; // an object of this module, to find its file

ActivateEntry loadEntry() {
    Dl_info self{};
    if (dladdr(&anchor, &self) == 0 || self.dli_fname == nullptr) {
        return nullptr;
    }
    const std::filesystem::path path =
        std::filesystem::path(self.dli_fname).parent_path() / moduleFile;
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    return module == nullptr
               ? nullptr
               : reinterpret_cast<ActivateEntry>(dlsym(module, "tabulon_wayland_activate"));
}

} // namespace

bool activateWithToken(QWidget& window, const std::string& token) {
    if (token.empty() || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        window.windowHandle() == nullptr) {
        return false;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr) {
        return false;
    }
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface =
        static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window.windowHandle()));
    static const ActivateEntry activate = loadEntry();
    if (display == nullptr || surface == nullptr || activate == nullptr) {
        return false;
    }
    return activate(display, surface, token.c_str()) == 0;
}

} // namespace shell
