// Undo and redo of the user's actions. Each action is taken between begin
// and end: what it changed of the line, the result box, the keys or the
// tape becomes one step, whichever handler ran. A preview, a pick or a move
// of a bar alone is no step.
#pragma once

#include "calc/form_state.h"
#include "calc/tape_change.h"

#include <cstddef>
#include <deque>
#include <optional>

namespace calc {

class Form1;

class UndoHistory {
  public:
    // At least this many steps are kept, while they hold no more than
    // kMaxBytes; past that the oldest go, and the newest always stays.
    static constexpr std::size_t kMaxSteps = 1000;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // None of this runs before the first user action: [[gnu::cold]] keeps
    // its code apart from the start's, which would otherwise page it in
    // (bench/startup.sh measured +0.07 MiB at the map).
    // Around one user's action; nested calls count as the outer one.
    [[gnu::cold]] void begin(const Form1& form);
    [[gnu::cold]] void end(Form1& form);

    // False when there is nothing to undo or redo.
    [[gnu::cold]] bool undo(Form1& form);
    [[gnu::cold]] bool redo(Form1& form);
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }

    // Forgets every step: the calculator and the tape as they stand are
    // where undo stops. For a change made outside begin and end.
    [[gnu::cold]] void forget();

    std::size_t steps() const { return steps_.size(); }
    std::size_t undoCount() const { return done_; }
    std::size_t redoCount() const { return steps_.size() - done_; }
    // What the steps hold, their own size and their heap.
    std::size_t bytes() const { return bytes_; }

  private:
    struct Step {
        LineState before, after;
        // Kept when the step changed the view or the tape; else undo leaves
        // the view where the user has scrolled it since.
        std::optional<tape::Tape::View> viewBefore, viewAfter;
        TapeChange tape;
        std::size_t bytes = 0;
    };
    static std::size_t measure(const Step& step);
    void account(Step& step);

    std::deque<Step> steps_;
    std::size_t done_ = 0; // steps_[0, done_) are done, the rest undone
    std::size_t bytes_ = 0;
    TapeShadow shadow_;
    int depth_ = 0;
    LineState beforeLine_;
    tape::Tape::View beforeView_;
};

} // namespace calc
