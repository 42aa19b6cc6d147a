// The X11 keymap poll; kept apart because Xlib's macros clash with Qt's names.
#include "shell/appearance/hide_key.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace shell::appearance {

namespace {

class X11KeyState : public KeyState {
  public:
    X11KeyState(Display* x11Display, KeyCode insertCode) : display(x11Display), code(insertCode) {}

    bool insertDown() override {
        char keys[32] = {};
        if (XQueryKeymap(display, keys) == 0) {
            return false;
        }
        return (static_cast<unsigned char>(keys[code / 8]) >> (code % 8)) & 1u;
    }

  private:
    Display* display;
    KeyCode code;
};

} // namespace

std::unique_ptr<KeyState> makeX11KeyState() {
    auto* x11 =
        qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return nullptr;
    }
    const KeyCode code = XKeysymToKeycode(display, XK_Insert);
    if (code == 0) {
        return nullptr;
    }
    return std::make_unique<X11KeyState>(display, code);
}

} // namespace shell::appearance
