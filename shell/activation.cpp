/*
 * Passes an activation token to the Wayland compositor through a function looked up in a separate
 * module. A condition that fails on the way ends the call with false.
 */
#include "shell/activation.h"

#include "shell/module_loader.h"
#include "shell/wayland_activation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

namespace shell {

bool activateWithToken(QWidget& window, const std::string& token) {
    // The prefix test also accepts variants such as "wayland-egl". windowHandle() stays null until
    // the widget has a native window.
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
    using ActivateEntry = decltype(&tabulon_wayland_activate);
    // Looked up once and kept, a null result included: a failed lookup is not tried again.
    static const auto activate = reinterpret_cast<ActivateEntry>(
        moduleEntry("tabulon-wayland.so", "tabulon_wayland_activate"));
    if (display == nullptr || surface == nullptr || activate == nullptr) {
        return false;
    }
    return activate(display, surface, token.c_str()) == 0;
}

} // namespace shell
