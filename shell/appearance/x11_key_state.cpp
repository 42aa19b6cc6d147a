// The Insert key on X11: XInput2 raw key events, and the keymap poll where
// they are missing. Kept apart because Xlib's macros clash with Qt's names.
#include "shell/appearance/hide_key.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <dlfcn.h>

#include <utility>

namespace shell::appearance {

namespace {

// The key codes of Shift, Ctrl, Alt and Super (and Meta, Hyper) on this
// display's keyboard map.
std::vector<unsigned> modifierCodes(Display* display) {
    std::vector<unsigned> codes;
    for (const KeySym sym :
         {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Alt_L, XK_Alt_R, XK_Meta_L,
          XK_Meta_R, XK_Super_L, XK_Super_R, XK_Hyper_L, XK_Hyper_R}) {
        if (const KeyCode code = XKeysymToKeycode(display, sym); code != 0) {
            codes.push_back(code);
        }
    }
    return codes;
}

bool isDown(const char (&keys)[32], unsigned code) {
    return code < 256 && ((static_cast<unsigned char>(keys[code / 8]) >> (code % 8)) & 1u) != 0;
}

class X11KeyState : public KeyState {
  public:
    X11KeyState(Display* x11Display, KeyCode insertCode)
        : display(x11Display), code(insertCode), modifiers(modifierCodes(x11Display)) {}

    bool insertDown() override {
        char keys[32] = {};
        return XQueryKeymap(display, keys) != 0 && isDown(keys, code);
    }
    bool modifierDown() override {
        char keys[32] = {};
        if (XQueryKeymap(display, keys) == 0) {
            return false;
        }
        for (const unsigned modifier : modifiers) {
            if (isDown(keys, modifier)) {
                return true;
            }
        }
        return false;
    }

  private:
    Display* display;
    KeyCode code;
    std::vector<unsigned> modifiers;
};

// A connection of its own, so that its events wake only this watch and
// Qt's connection is left as Qt expects it.
class X11InsertWatch : public QObject {
  public:
    X11InsertWatch(Display* ownDisplay, int xinputOpcode, KeyCode insertCode,
                   std::function<void()> onPress)
        : display(ownDisplay), opcode(xinputOpcode), code(insertCode), pressed(std::move(onPress)),
          modifiers(modifierCodes(ownDisplay)),
          notifier(ConnectionNumber(ownDisplay), QSocketNotifier::Read) {
        // Modifiers already held when the watch starts: their presses came before it.
        char keys[32] = {};
        if (XQueryKeymap(display, keys) != 0) {
            for (unsigned c = 8; c < 256; ++c) {
                if (isDown(keys, c)) {
                    modifiers.pressed(c);
                }
            }
        }
        connect(&notifier, &QSocketNotifier::activated, this, &X11InsertWatch::readEvents);
    }
    ~X11InsertWatch() override { XCloseDisplay(display); }
    X11InsertWatch(const X11InsertWatch&) = delete;
    X11InsertWatch& operator=(const X11InsertWatch&) = delete;

  private:
    void readEvents() {
        int presses = 0;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            XGenericEventCookie* cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != opcode ||
                XGetEventData(display, cookie) == 0) {
                continue;
            }
            const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
            const auto key = static_cast<unsigned>(raw->detail);
            if (cookie->evtype == XI_RawKeyPress) {
                modifiers.pressed(key);
                // Shift+Insert, Ctrl+Insert: another program's paste or copy
                if (key == code && insert.pressed() && !modifiers.any()) {
                    ++presses;
                }
            } else if (cookie->evtype == XI_RawKeyRelease) {
                modifiers.released(key);
                if (key == code) {
                    insert.released();
                }
            }
            XFreeEventData(display, cookie);
        }
        // Each press is one look that finds the key pressed since the last.
        for (int i = 0; i < presses; ++i) {
            pressed();
        }
    }

    Display* display;
    int opcode;
    KeyCode code;
    std::function<void()> pressed;
    InsertPresses insert;
    HeldModifiers modifiers;
    QSocketNotifier notifier;
};

// The two calls of libXi, loaded when the watch starts, after the first
// frame: the window's start needs neither it nor libXext.
struct XInput2Calls {
    decltype(&XIQueryVersion) queryVersion = nullptr;
    decltype(&XISelectEvents) selectEvents = nullptr;
};

XInput2Calls loadXInput2() {
    void* library = dlopen("libXi.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        return {};
    }
    XInput2Calls calls;
    calls.queryVersion =
        reinterpret_cast<decltype(&XIQueryVersion)>(dlsym(library, "XIQueryVersion"));
    calls.selectEvents =
        reinterpret_cast<decltype(&XISelectEvents)>(dlsym(library, "XISelectEvents"));
    return calls; // stays loaded: the server's events are decoded by it
}

Display* qtDisplay() {
    auto* x11 =
        qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->display() : nullptr;
}

} // namespace

std::unique_ptr<QObject> watchX11Insert(std::function<void()> pressed) {
    Display* qt = qtDisplay();
    if (qt == nullptr) {
        return nullptr;
    }
    const XInput2Calls xi = loadXInput2();
    if (xi.queryVersion == nullptr || xi.selectEvents == nullptr) {
        return nullptr;
    }
    Display* display = XOpenDisplay(DisplayString(qt));
    if (display == nullptr) {
        return nullptr;
    }
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    int major = 2;
    int minor = 0;
    const KeyCode code = XKeysymToKeycode(display, XK_Insert);
    if (code == 0 ||
        XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError) == 0 ||
        xi.queryVersion(display, &major, &minor) != Success) {
        XCloseDisplay(display);
        return nullptr;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof(bits)), bits};
    xi.selectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    return std::make_unique<X11InsertWatch>(display, opcode, code, std::move(pressed));
}

std::unique_ptr<KeyState> makeX11KeyState() {
    Display* display = qtDisplay();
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
