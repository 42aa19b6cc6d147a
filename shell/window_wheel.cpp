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

bool MainWindow::handleWheel(QWidget* target, QWheelEvent* event) {
    std::function<void(int)> move;
    for (int N = 2; N <= 6; ++N) {
        if (target == tapeLines_[static_cast<size_t>(N)]) {
            move = [this](int notches) { form_.tapeLines_MouseWheel(notches); };
        } else if (target == tapeBars_[static_cast<size_t>(N)]) {
            move = [this, N](int notches) { calc::arrowSteps(form_.tape.bar(N), notches); };
        }
    }
    if (target == VSl1_) {
        move = [this](int notches) { calc::arrowSteps(form_.tape.VSl1, notches); };
    } else if (target == deyscroll_) {
        move = [this](int notches) { calc::arrowSteps(form_.deyscroll, notches); };
    }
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
