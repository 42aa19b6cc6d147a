// The xdg-activation request of Wayland in a module of its own,
// tabulon-wayland.so beside the window's module: loaded only on Wayland,
// where the client library is loaded already, at the first activation
// with a token. Plain C++ over the Wayland client library.
#pragma once

struct wl_display;
struct wl_surface;

extern "C" {
// Asks the compositor to activate the surface with the token; 0 when the
// request went out, 1 when the compositor has no xdg-activation.
int tabulon_wayland_activate(wl_display* display, wl_surface* surface, const char* token);
}
