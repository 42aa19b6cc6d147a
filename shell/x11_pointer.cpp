// Kept apart because Xlib's macros clash with Qt's names.
#include "shell/x11_pointer.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <xcb/xproto.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace shell {

namespace {

// A pointer motion as the X server sent it: at pixels of the window it is
// reported to.
struct Motion {
    std::uint32_t time = 0;
    std::uint32_t window = 0;
    double x = 0;
    double y = 0;
};

// Offsets in an XInput2 device event as xcb hands it on (xcb puts its
// full_sequence at 32, before the positions).
constexpr std::size_t kXiTime = 12;
constexpr std::size_t kXiEventWindow = 24;
constexpr std::size_t kXiEventX = 44;
constexpr std::size_t kXiEventY = 48;
constexpr std::size_t kXiMotionSize = 52;
constexpr std::size_t kGenericHeader = 36; // 32 bytes and xcb's full_sequence, then length words

template <typename T> T readAt(const unsigned char* bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

double fixed1616(std::int32_t value) {
    return value / 65536.0;
}

// The last motions of the pointer, seen before the toolkit turns them into
// move events, which carry the same server time.
class MotionLog : public QAbstractNativeEventFilter {
  public:
    explicit MotionLog(int xiOpcode) : xiOpcode_(xiOpcode) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7F;
        if (kind == XCB_MOTION_NOTIFY) {
            const auto* m = static_cast<const xcb_motion_notify_event_t*>(message);
            add({m->time, m->event, double(m->event_x), double(m->event_y)});
        } else if (kind == XCB_GE_GENERIC && xiOpcode_ >= 0) {
            const auto* ge = static_cast<const xcb_ge_generic_event_t*>(message);
            if (ge->extension == xiOpcode_ && ge->event_type == XI_Motion &&
                kGenericHeader + std::size_t{ge->length} * 4 >= kXiMotionSize) {
                const auto* bytes = static_cast<const unsigned char*>(message);
                add({readAt<std::uint32_t>(bytes, kXiTime),
                     readAt<std::uint32_t>(bytes, kXiEventWindow),
                     fixed1616(readAt<std::int32_t>(bytes, kXiEventX)),
                     fixed1616(readAt<std::int32_t>(bytes, kXiEventY))});
            }
        }
        return false; // the toolkit still handles the event
    }

    // The motion of that time and window that the toolkit's rounded place
    // (at) stands for; nothing when none or two different ones do.
    std::optional<Motion> find(std::uint32_t time, std::uint32_t window, QPointF at,
                               double ratio) const {
        std::optional<Motion> found;
        for (const Motion& m : motions_) {
            if (m.time != time || m.window != window || !rounds(m.x / ratio, at.x()) ||
                !rounds(m.y / ratio, at.y())) {
                continue;
            }
            if (found && (found->x != m.x || found->y != m.y)) {
                return std::nullopt;
            }
            found = m;
        }
        return found;
    }

  private:
    // The toolkit rounds to its whole units.
    static bool rounds(double exact, double whole) { return std::abs(exact - whole) < 1.0; }

    void add(const Motion& m) {
        motions_[next_] = m;
        next_ = (next_ + 1) % motions_.size();
    }

    int xiOpcode_;
    std::array<Motion, 16> motions_{};
    std::size_t next_ = 0;
};

// The log, set up at the first move on a scaled display of this
// application.
MotionLog* motionLog(Display* display) {
    static const QCoreApplication* owner = nullptr;
    static MotionLog* log = nullptr;
    if (owner != qApp) {
        int opcode = -1;
        int firstEvent = 0;
        int firstError = 0;
        if (XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError) == 0) {
            opcode = -1;
        }
        log = new MotionLog(opcode); // lives as long as the process
        qApp->installNativeEventFilter(log);
        owner = qApp;
    }
    return log;
}

std::optional<QPointF> askServer(Display* display, const QWidget& top, double ratio) {
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    if (XQueryPointer(display, static_cast<Window>(top.winId()), &root, &child, &rootX, &rootY, &x,
                      &y, &mask) == 0) {
        return std::nullopt;
    }
    return QPointF(x / ratio, y / ratio);
}

} // namespace

std::optional<QPointF> pointerIn(const QWidget& widget, const QMouseEvent& event) {
    auto* x11 =
        qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    const QWidget* top = widget.window();
    const double ratio = top->devicePixelRatioF();
    if (display == nullptr || top->windowHandle() == nullptr || ratio == 1.0) {
        return std::nullopt; // at a ratio of 1 the toolkit's units are the pixels
    }
    const QPointF offset(widget.mapTo(top, QPoint(0, 0)));
    const auto motion = motionLog(display)->find(static_cast<std::uint32_t>(event.timestamp()),
                                                 static_cast<std::uint32_t>(top->winId()),
                                                 event.position() + offset, ratio);
    const std::optional<QPointF> inWindow =
        motion ? QPointF(motion->x / ratio, motion->y / ratio) : askServer(display, *top, ratio);
    if (!inWindow) {
        return std::nullopt;
    }
    return *inWindow - offset;
}

} // namespace shell
