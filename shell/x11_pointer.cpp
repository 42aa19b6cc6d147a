// Kept apart because Xlib's macros clash with Qt's names.
#include "shell/x11_pointer.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>

namespace shell {

std::optional<QPointF> pointerIn(const QWidget& widget) {
    auto* x11 =
        qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    const QWidget* top = widget.window();
    const double ratio = top->devicePixelRatioF();
    if (display == nullptr || top->windowHandle() == nullptr || ratio == 1.0) {
        return std::nullopt; // at a ratio of 1 the toolkit's units are the pixels
    }
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    if (XQueryPointer(display, static_cast<Window>(top->winId()), &root, &child, &rootX, &rootY, &x,
                      &y, &mask) == 0) {
        return std::nullopt;
    }
    const QPointF inWindow(x / ratio, y / ratio);
    return inWindow - QPointF(widget.mapTo(top, QPoint(0, 0)));
}

} // namespace shell
