// Key and pointer input for the end-to-end tests under a wlroots
// compositor. Reads one command a line from standard input, sends it through
// the virtual keyboard and virtual pointer protocols, and answers "ok" once
// the compositor has taken it (a round trip), so a test knows the input is
// in. One keyboard for the whole run: a keyboard made per key loses keys
// while the compositor passes its keymap on.
//
//   key NAME       press and release the key of that keysym (Insert, a, Return)
//   down NAME      press it;  up NAME   release it
//   moveto X Y     put the pointer at X, Y of the output layout
//   move DX DY     move the pointer by DX, DY
//   press BUTTON   left or right;  release BUTTON
//   token          a new xdg-activation token, as a launcher makes one for
//                  what it starts; answered "token TEXT"
//
// Usage: wl_input WIDTH HEIGHT   (the layout's size, for moveto)
#define _GNU_SOURCE
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

// Filled in by global() during the first round trip in main. The first three are required there,
// while activation may stay NULL, which only makes the token command fail.
static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* keyboards;
static struct zwlr_virtual_pointer_manager_v1* pointers;
static struct xdg_activation_v1* activation;
static char token_text[256];

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data;
    (void)version;
    // Keeps the first seat announced and ignores later ones. Everything is bound at version 1, the
    // lowest there is, so the advertised version need not be checked.
    if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL) {
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        keyboards =
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        pointers = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    } else if (strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
    }
}

// Nothing to do when a global goes away, but libwayland needs a handler for every event of a
// listener.
static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static void token_done(void* data, struct xdg_activation_token_v1* token, const char* text) {
    (void)data;
    (void)token;
    // The string belongs to the event and is gone after the callback, so it is copied. An overlong
    // token is cut to 255 characters.
    snprintf(token_text, sizeof token_text, "%s", text);
}

static const struct xdg_activation_token_v1_listener token_listener = {token_done};

// Milliseconds for the event timestamps: 12 s and 345678901 ns give 12345. The cast wraps after
// about 49 days, which the protocol's 32-bit times allow for.
static uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// Passed through the keymap walk: sym is what to look for, and code stays 0 until a key is found.
struct lookup {
    xkb_keysym_t sym;
    xkb_keycode_t code;
};

static void find_key(struct xkb_keymap* keymap, xkb_keycode_t code, void* data) {
    struct lookup* l = data;
    const xkb_keysym_t* syms = NULL;
    // The walk over the keys cannot be stopped early, so once a key is found the remaining calls
    // return here and the first match stands.
    if (l->code != 0) {
        return;
    }
    // Looks only at layout 0, level 0, the symbol a key gives without modifiers. A keysym that
    // needs Shift, such as A on the us layout, is therefore not found.
    int n = xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms);
    for (int i = 0; i < n; ++i) {
        if (syms[i] == l->sym) {
            l->code = code;
        }
    }
}

// The evdev code of the key that gives the keysym at its first level; -1
// when none does.
static int key_code(struct xkb_keymap* keymap, const char* name) {
    struct lookup l = {xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS), 0};
    // The exact spelling goes first because case matters for letters: a and A are different
    // keysyms. Only a name unknown as written, such as "return", is tried again without regard to
    // case.
    if (l.sym == XKB_KEY_NoSymbol) {
        l.sym = xkb_keysym_from_name(name, XKB_KEYSYM_CASE_INSENSITIVE);
    }
    if (l.sym == XKB_KEY_NoSymbol) {
        return -1;
    }
    xkb_keymap_key_for_each(keymap, find_key, &l);
    // XKB key codes are the evdev codes plus 8, and the virtual keyboard takes evdev codes. The A
    // key is 38 in the keymap and 30 here.
    return l.code == 0 ? -1 : (int)l.code - 8;
}

static int button_code(const char* name) {
    if (strcmp(name, "left") == 0) {
        return BTN_LEFT;
    }
    if (strcmp(name, "right") == 0) {
        return BTN_RIGHT;
    }
    return -1;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: wl_input WIDTH HEIGHT\n");
        return 2;
    }
    const uint32_t width = (uint32_t)strtoul(argv[1], NULL, 10);
    const uint32_t height = (uint32_t)strtoul(argv[2], NULL, 10);
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "wl_input: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    // The globals are announced as events, so they are known only after this round trip, and the
    // check below must follow it.
    wl_display_roundtrip(display);
    if (seat == NULL || keyboards == NULL || pointers == NULL) {
        fprintf(stderr, "wl_input: the compositor has no virtual keyboard or pointer\n");
        return 1;
    }

    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // A fixed layout, so that key names lead to the same codes whatever the machine's own settings
    // are.
    const struct xkb_rule_names names = {NULL, NULL, "us", NULL, NULL};
    struct xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, 0);
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    if (text == NULL) {
        fprintf(stderr, "wl_input: no keymap\n");
        return 1;
    }
    // Includes the terminating NUL, which belongs to the keymap text the other side maps.
    const size_t size = strlen(text) + 1;
    // An anonymous file, because the keymap travels as a file descriptor and not as text within
    // the request.
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != (ssize_t)size) {
        fprintf(stderr, "wl_input: cannot pass the keymap\n");
        return 1;
    }
    struct zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, seat);
    // Has to precede any key request: the protocol treats a key sent without a keymap as an error.
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   (uint32_t)size);
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers, seat);
    // Waits until the compositor has handled the new devices and the keymap, so that "ready" means
    // the first command can follow at once.
    wl_display_roundtrip(display);
    printf("ready\n");
    // Standard output is fully buffered when it is a pipe. Without a flush after each answer, the
    // test and this program would wait for each other.
    fflush(stdout);

    char line[256];
    while (fgets(line, sizeof line, stdin) != NULL) {
        char verb[16] = "";
        char arg[64] = "";
        int x = 0;
        int y = 0;
        // The widths leave room for the NUL in both buffers. A blank line fills neither, so its
        // empty verb falls through to the error answer.
        const int words = sscanf(line, "%15s %63s", verb, arg);
        int ok = words >= 1;
        if (strcmp(verb, "key") == 0 || strcmp(verb, "down") == 0 || strcmp(verb, "up") == 0) {
            const int code = words == 2 ? key_code(keymap, arg) : -1;
            ok = code >= 0;
            // "key" passes both this test and the next one and so sends press and release. "down"
            // gets only the press, "up" only the release.
            if (ok && strcmp(verb, "up") != 0) {
                zwp_virtual_keyboard_v1_key(keyboard, now_ms(), (uint32_t)code,
                                            WL_KEYBOARD_KEY_STATE_PRESSED);
            }
            if (ok && strcmp(verb, "down") != 0) {
                zwp_virtual_keyboard_v1_key(keyboard, now_ms(), (uint32_t)code,
                                            WL_KEYBOARD_KEY_STATE_RELEASED);
            }
        } else if (strcmp(verb, "moveto") == 0) {
            // The skipped verb does not count, so 2 means both numbers were read. Negative values
            // are refused because the request takes unsigned ones.
            ok = sscanf(line, "%*s %d %d", &x, &y) == 2 && x >= 0 && y >= 0;
            if (ok) {
                // The position is sent as a share of the extent: x 640 of width 1280 is the
                // middle. A WIDTH or HEIGHT other than the layout's would put the pointer
                // elsewhere.
                zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)x,
                                                        (uint32_t)y, width, height);
                // Pointer events are grouped into frames, and this marks the group as complete.
                // The relative move and the buttons need it too.
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else if (strcmp(verb, "move") == 0) {
            ok = sscanf(line, "%*s %d %d", &x, &y) == 2;
            if (ok) {
                // Relative motion is in 24.8 fixed point, so a DX of 3 goes out as 768.
                zwlr_virtual_pointer_v1_motion(pointer, now_ms(), wl_fixed_from_int(x),
                                               wl_fixed_from_int(y));
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else if (strcmp(verb, "press") == 0 || strcmp(verb, "release") == 0) {
            const int code = words == 2 ? button_code(arg) : -1;
            ok = code >= 0;
            if (ok) {
                zwlr_virtual_pointer_v1_button(pointer, now_ms(), (uint32_t)code,
                                               strcmp(verb, "press") == 0
                                                   ? WL_POINTER_BUTTON_STATE_PRESSED
                                                   : WL_POINTER_BUTTON_STATE_RELEASED);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else if (strcmp(verb, "token") == 0 && activation != NULL) {
            // Emptied first, so that a token from an earlier command cannot pass for an answer to
            // this one.
            token_text[0] = 0;
            struct xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(activation);
            xdg_activation_token_v1_add_listener(token, &token_listener, NULL);
            xdg_activation_token_v1_commit(token);
            // The token arrives through token_done during this round trip, so it has to come
            // before the object is destroyed and the text is tested.
            wl_display_roundtrip(display);
            xdg_activation_token_v1_destroy(token);
            ok = token_text[0] != 0;
            if (ok) {
                printf("token %s\n", token_text);
                fflush(stdout);
                // The token line is the whole answer. Going on would add an "ok" that the test
                // would take for the reply to its next command.
                continue;
            }
        } else {
            ok = 0;
        }
        if (!ok) {
            // The line normally still ends with the newline that fgets kept, so none is added. A
            // bad command is reported and the loop goes on.
            printf("error: %s", line);
            fflush(stdout);
            continue;
        }
        // Sends the queued requests and waits until the compositor has processed them, which is
        // what "ok" promises. A negative result means the connection is lost, so no later command
        // could work.
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "wl_input: the compositor went away\n");
            return 1;
        }
        printf("ok\n");
        fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwp_virtual_keyboard_v1_destroy(keyboard);
    // The destroy requests are only queued until something sends them, so this last round trip
    // delivers them before the process exits.
    wl_display_roundtrip(display);
    return 0;
}
