// Waits for the X clients of an end-to-end test to have handled what was
// sent to them, by conditions the X protocol itself answers.
//
// x_settle ping WINDOW [ROUNDS]
//   Round trips through the event loop of the program that owns WINDOW:
//   sends it _NET_WM_PING and waits for the answer on the root window,
//   ROUNDS times (1 to 100, default 1) one after the other. Qt answers the
//   ping on its main thread while it handles its X events, in the order
//   they came, and hands the input it took in before to its widgets in the
//   same turn; what those widgets then posted (repaints among them) runs
//   before the next ping is taken in. So the first answer says the program
//   has handled every event the server queued for it before the ping, and
//   each further answer one more turn of its event loop; its drawing
//   requests reach the server before its answer does.
// x_settle ungrabbed
//   Waits until no client holds the pointer grabbed (a window manager
//   moving a window, an open menu): a grab of its own that succeeds, given
//   back at once, says so.
//
// Exits 0 once the condition holds, 1 when it does not within 30 s or the
// window is gone, 2 on a usage error.
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds patience{30};

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool parseNumber(const char* text, unsigned long max, unsigned long& out) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || value == 0 || value > max) {
        return false;
    }
    out = value;
    return true;
}

int usage() {
    std::fputs("usage: x_settle ping WINDOW [ROUNDS] | x_settle ungrabbed\n", stderr);
    return 2;
}

int ping(xcb_connection_t* c, xcb_window_t root, xcb_window_t target, unsigned long rounds) {
    const xcb_atom_t protocols = atomNamed(c, "WM_PROTOCOLS");
    const xcb_atom_t pingAtom = atomNamed(c, "_NET_WM_PING");
    // The answer goes to the root window, for the clients that listen there
    // for structure changes (Qt) or changes to its children (the convention).
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);

    const int fd = xcb_get_file_descriptor(c);
    for (unsigned long round = 1; round <= rounds; ++round) {
        // The token tells this ping's answer from the window manager's own.
        const auto token =
            static_cast<std::uint32_t>(getpid()) * 128u + static_cast<std::uint32_t>(round);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = protocols;
        message.data.data32[0] = pingAtom;
        message.data.data32[1] = token;
        message.data.data32[2] = target;
        // No event mask: the message goes to the client that made the window.
        const auto sent = xcb_send_event_checked(c, 0, target, XCB_EVENT_MASK_NO_EVENT,
                                                 reinterpret_cast<const char*>(&message));
        if (xcb_generic_error_t* error = xcb_request_check(c, sent)) {
            std::fprintf(stderr, "x_settle: no window 0x%x (X error %d)\n", target,
                         error->error_code);
            std::free(error);
            return 1;
        }
        const auto deadline = Clock::now() + patience;
        for (;;) {
            Reply<xcb_generic_event_t> event(xcb_poll_for_event(c), &std::free);
            if (!event) {
                if (xcb_connection_has_error(c)) {
                    std::fputs("x_settle: the X connection broke\n", stderr);
                    return 1;
                }
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                if (left.count() <= 0) {
                    std::fprintf(stderr, "x_settle: 0x%x did not answer within %lld s\n", target,
                                 static_cast<long long>(patience.count()));
                    return 1;
                }
                pollfd wait{fd, POLLIN, 0};
                poll(&wait, 1, static_cast<int>(left.count()));
                continue;
            }
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
                continue;
            }
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (answer->window == root && answer->type == protocols &&
                answer->data.data32[0] == pingAtom && answer->data.data32[1] == token) {
                break;
            }
        }
    }
    return 0;
}

int ungrabbed(xcb_connection_t* c, xcb_window_t root) {
    const auto deadline = Clock::now() + patience;
    for (;;) {
        const auto cookie =
            xcb_grab_pointer(c, 0, root, XCB_NONE, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                             XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
        Reply<xcb_grab_pointer_reply_t> reply(xcb_grab_pointer_reply(c, cookie, nullptr),
                                              &std::free);
        if (!reply) {
            std::fputs("x_settle: the X connection broke\n", stderr);
            return 1;
        }
        if (reply->status == XCB_GRAB_STATUS_SUCCESS) {
            // Given back, and the server done with it, before anyone goes on.
            xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
            Reply<xcb_get_input_focus_reply_t> synced(
                xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
            return synced ? 0 : 1;
        }
        if (Clock::now() >= deadline) {
            std::fprintf(stderr, "x_settle: the pointer stayed grabbed (status %d)\n",
                         reply->status);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // between looks
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const std::string_view mode = argv[1];
    unsigned long window = 0;
    unsigned long rounds = 1;
    if (mode == "ping") {
        if (argc < 3 || argc > 4 || !parseNumber(argv[2], UINT32_MAX, window) ||
            (argc == 4 && !parseNumber(argv[3], 100, rounds))) {
            return usage();
        }
    } else if (mode != "ungrabbed" || argc != 2) {
        return usage();
    }
    int screenNumber = 0;
    Connection connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c)) {
        std::fputs("x_settle: no X display\n", stderr);
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;
    if (mode == "ping") {
        return ping(c, root, static_cast<xcb_window_t>(window), rounds);
    }
    return ungrabbed(c, root);
}
