/*
 * Records each outermost user action as one step holding the line before and after and the tape's
 * change, then moves back and forth through those steps. begin captures the state, end compares
 * and stores, undo and redo replay a step and move done_. The shadow is carried from one action to
 * the next, so it has to match the tape whenever no action is running.
 */
#include "calc/undo.h"

#include "calc/Form1.h"

namespace calc {

std::size_t UndoHistory::measure(const Step& s) {
    std::size_t n = sizeof(Step) + heapBytes(s.before) + heapBytes(s.after) + s.tape.heapBytes();
    if (s.viewBefore) {
        n += heapBytes(*s.viewBefore) + heapBytes(*s.viewAfter);
    }
    return n;
}

// A new step has bytes 0, so the same subtraction and addition serve a first measurement and a
// later one.
void UndoHistory::account(Step& step) {
    bytes_ -= step.bytes;
    step.bytes = measure(step);
    bytes_ += step.bytes;
}

void UndoHistory::begin(const Form1& form) {
    if (depth_++ > 0) {
        return;
    }
    if (!shadow_.valid()) {
        shadow_.reset(form.tape.history);
    }
    beforeLine_ = captureLine(form);
    beforeView_ = form.tape.view();
}

void UndoHistory::end(Form1& form) {
    if (depth_ == 0 || --depth_ > 0) {
        return;
    }
    if (!shadow_.valid()) {
        // forgotten during the action: it starts afresh from here
        shadow_.reset(form.tape.history);
        return;
    }
    LineState after = captureLine(form);
    TapeChange change = shadow_.take(form.tape.history);
    if (change.empty() && after.sameInput(beforeLine_)) {
        return;
    }
    // A new action after an undo drops the undone steps: with 5 steps and done_ at 3, the last two
    // go.
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    Step& step = steps_.emplace_back();
    step.before = std::move(beforeLine_);
    step.after = std::move(after);
    tape::Tape::View viewAfter = form.tape.view();
    if (!change.empty() || !(viewAfter == beforeView_)) {
        step.viewBefore = std::move(beforeView_);
        step.viewAfter = std::move(viewAfter);
    }
    step.tape = std::move(change);
    account(step);
    done_ = steps_.size();
    // done_ equals the size here, so it drops with each step taken from the front; a single step
    // stays even above kMaxBytes.
    while (steps_.size() > kMaxSteps || (bytes_ > kMaxBytes && steps_.size() > 1)) {
        bytes_ -= steps_.front().bytes;
        steps_.pop_front();
        --done_;
    }
}

bool UndoHistory::undo(Form1& form) {
    if (!canUndo() || depth_ > 0) {
        return false;
    }
    Step& step = steps_[--done_];
    step.tape.undo(form.tape.history);
    // begin keeps a valid shadow, so without this the next end would take the undo for part of its
    // own action.
    shadow_.follow(form.tape.history, step.tape, true);
    restoreLine(form, step.before);
    if (step.viewBefore) {
        form.tape.restoreView(*step.viewBefore);
    }
    account(step);
    return true;
}

bool UndoHistory::redo(Form1& form) {
    if (!canRedo() || depth_ > 0) {
        return false;
    }
    Step& step = steps_[done_++];
    step.tape.redo(form.tape.history);
    shadow_.follow(form.tape.history, step.tape, false);
    restoreLine(form, step.after);
    if (step.viewAfter) {
        form.tape.restoreView(*step.viewAfter);
    }
    account(step);
    return true;
}

void UndoHistory::forget() {
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
    shadow_ = {};
}

void Form1::act(const std::function<void()>& action) {
    undoSteps.begin(*this);
    action();
    undoSteps.end(*this);
}

void Form1::mnuUndo_clicked() {
    if (undoSteps.undo(*this)) {
        lineChanged();
    }
}

void Form1::mnuRedo_clicked() {
    if (undoSteps.redo(*this)) {
        lineChanged();
    }
}

} // namespace calc
