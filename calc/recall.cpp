// Up and Down: the expressions of the tape walked onto the current line.
#include "calc/Form1.h"
#include "calc/typed_keys.h"

#include <algorithm>
#include <utility>

namespace calc {

namespace {

bool hasExpression(const tape::Tape& t, int index) {
    return controls::contains(t.history[static_cast<std::size_t>(index)], U'=');
}

// The nearest entry before `from` with "=", or -1.
int olderEntry(const tape::Tape& t, int from) {
    for (int i = std::min<int>(from, tape::kHistorySize) - 1; i >= 0; --i) {
        if (hasExpression(t, i)) {
            return i;
        }
    }
    return -1;
}

// The nearest entry after `from` with "=" that is still on the tape, or -1.
int newerEntry(const tape::Tape& t, int from) {
    const int end = std::min<int>(t.historyCount, tape::kHistorySize);
    for (int i = from + 1; i < end; ++i) {
        if (hasExpression(t, i)) {
            return i;
        }
    }
    return -1;
}

// Shows entry i at the top line, or the newest five when it is among them.
// Positions the view cannot take (1000 and above) leave it as it is.
void followView(tape::Tape& t, int i) {
    const int p = std::min<int>(t.historyCount, i + 5);
    if (!tape::isViewPosition(p)) {
        return;
    }
    // As a user's move of VSl1 to p, whose Change shows the view there. Its
    // maximum may lag behind the appends: raised first, as the Change would.
    t.VSl1.setMax(t.historyCount);
    t.VSl1.setValue(p);
}

// Entry `index` onto the line; the walk goes on from there with what it
// brings back at its end.
void recallEntry(Form1& f, int index, RecallWalk walk) {
    f.takeExpression(f.tape.history[static_cast<std::size_t>(index)]); // ends any walk
    followView(f.tape, index);
    walk.entry = index;
    f.recall = std::move(walk);
}

} // namespace

void Form1::recallUp() {
    const int index = olderEntry(tape, recall.walking() ? recall.entry : tape.historyCount);
    if (index < 0) {
        return; // at the oldest expression, or none on the tape
    }
    if (recall.walking()) {
        recallEntry(*this, index, std::move(recall));
    } else {
        recallEntry(*this, index,
                    {.saved = curExpr,
                     .savedOpenBrackets = openBrackets,
                     .savedInBracket = inBracket,
                     .savedNumber = curNumber,
                     .savedKeys = keyStates(*this)});
    }
}

void Form1::recallDown() {
    if (!recall.walking()) {
        return;
    }
    const int index = newerEntry(tape, recall.entry);
    if (index >= 0) {
        recallEntry(*this, index, std::move(recall));
        return;
    }
    RecallWalk walk = std::move(recall);
    recall.end();
    curExpr = std::move(walk.saved);
    curNumber = std::move(walk.savedNumber);
    openBrackets = walk.savedOpenBrackets;
    inBracket = walk.savedInBracket;
    setKeyStates(*this, walk.savedKeys);
    showCurrentLine();
}

} // namespace calc
