/*
 * Passes an activation token to the compositor over a connection the caller already owns. A first
 * roundtrip collects the announced globals into a struct on the stack, and a second pushes the
 * request out. Every object made here is released before returning; the display and surface stay
 * the caller's.
 */
#include "shell/wayland_activation.h"

#include "xdg-activation-v1-client-protocol.h"

#include <cstring>
#include <wayland-client.h>

namespace {

struct Globals {
    xdg_activation_v1* activation = nullptr;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t /*version*/) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        globals->activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    }
}

// Does nothing, yet must exist: libwayland aborts on an event whose handler is null.
void globalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {global, globalRemove};

} // namespace

// A queue of its own: the toolkit's thread reads the display's default one.
extern "C" __attribute__((visibility("default"))) int
tabulon_wayland_activate(wl_display* display, wl_surface* surface, const char* token) {
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    // Set before the registry is created, since new proxies inherit their parent's queue; the
    // bound activation object inherits it in turn.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    Globals globals;
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip_queue(display, queue);
    const bool found = globals.activation != nullptr;
    if (found) {
        xdg_activation_v1_activate(globals.activation, token, surface);
        xdg_activation_v1_destroy(globals.activation);
        wl_display_roundtrip_queue(display, queue);
    }
    // Proxies go before the queue they are attached to.
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return found ? 0 : 1;
}
