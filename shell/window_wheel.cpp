// The mouse wheel: over the tape lines it moves VSl1, over a scroll bar that
// bar, by the steps calc::WheelSteps makes of the event's turn, through the
// model as a user's move.
#include "shell/MainWindow.h"

#include "calc/wheel.h"

#include <QWheelEvent>

namespace shell {

// What the steps over the target move; empty where the wheel moves nothing.
std::function<void(int)> MainWindow::wheelMove(const QWidget* target) {
    if (target == VSl1_) {
        return [this](int steps) { calc::arrowSteps(form_.tape.VSl1, steps); };
    }
    if (target == deyscroll_) {
        return [this](int steps) { calc::arrowSteps(form_.deyscroll, steps); };
    }
    for (int N = 2; N <= 6; ++N) {
        if (target == tapeLines_[static_cast<size_t>(N)]) {
            return [this](int steps) { form_.tapeLines_MouseWheel(steps); };
        }
        if (target == tapeBars_[static_cast<size_t>(N)]) {
            return [this, N](int steps) { calc::arrowSteps(form_.tape.bar(N), steps); };
        }
    }
    return {};
}

bool MainWindow::handleWheel(QWidget* target, QWheelEvent* event) {
    const std::function<void(int)> move = wheelMove(target);
    if (!move) {
        return false;
    }
    const QPoint angle = event->angleDelta();
    const int steps = wheel_.turn(target, angle.x(), angle.y(), event->inverted());
    if (steps != 0) {
        forward([&move, steps] { move(steps); });
    }
    event->accept();
    return true;
}

} // namespace shell
