/*
 * Stops the caret's blinking when a single-shot timer runs out without input, and puts the saved
 * flash time back at the next input or on destruction.
 */
#include "shell/caret_rest.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace shell {

CaretRest::CaretRest(std::chrono::milliseconds after, QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(after);
    connect(&quiet_, &QTimer::timeout, this, &CaretRest::rest);
    quiet_.start();
}

CaretRest::~CaretRest() {
    // The hint belongs to the whole application, so the 0 must not outlive this object.
    if (resting_) {
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
    }
}

void CaretRest::input() {
    if (resting_) {
        resting_ = false;
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
    }
    quiet_.start();
}

// A flash time of 0 shows the caret steadily.
void CaretRest::rest() {
    // Read before the 0 is set, or input() would restore a steady caret.
    flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
    resting_ = true;
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

} // namespace shell
