// The mouse wheel: over the tape lines it moves VSl1, over a scroll bar that
// bar, one arrow step per notch, through the model as a user's move.
#include "shell/MainWindow.h"

#include "calc/wheel.h"

#include <QWheelEvent>

#include <cstdlib>

namespace shell {

namespace {

constexpr int kNotch = 120; // eighths of a degree, one step of a common wheel

} // namespace

// What a notch over the target moves; empty where the wheel moves nothing.
std::function<void(int)> MainWindow::wheelMove(const QWidget* target) {
    if (target == VSl1_) {
        return [this](int notches) { calc::arrowSteps(form_.tape.VSl1, notches); };
    }
    if (target == deyscroll_) {
        return [this](int notches) { calc::arrowSteps(form_.deyscroll, notches); };
    }
    for (int N = 2; N <= 6; ++N) {
        if (target == tapeLines_[static_cast<size_t>(N)]) {
            return [this](int notches) { form_.tapeLines_MouseWheel(notches); };
        }
        if (target == tapeBars_[static_cast<size_t>(N)]) {
            return [this, N](int notches) { calc::arrowSteps(form_.tape.bar(N), notches); };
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
    int delta = std::abs(angle.y()) >= std::abs(angle.x()) ? angle.y() : angle.x();
    if (event->inverted()) {
        delta = -delta;
    }
    // A smooth wheel reports parts of a notch: they add up per target.
    if (target != wheelTarget_) {
        wheelTarget_ = target;
        wheelRest_ = 0;
    }
    wheelRest_ += delta;
    const int notches = wheelRest_ / kNotch;
    wheelRest_ -= notches * kNotch;
    if (notches != 0) {
        // Rolled away from the user: back toward older entries, or left.
        forward([&move, notches] { move(-notches); });
    }
    event->accept();
    return true;
}

} // namespace shell
