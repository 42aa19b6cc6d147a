// Up and Down: the expressions of the tape walked onto the current line.
#include "calc/Form1.h"
#include "calc/line_text.h"
#include "calc/typed_keys.h"

#include <algorithm>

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

bool walking(const Form1& f) {
    const RecallWalk& r = f.recall;
    return r.entry >= 0 && r.entry < f.tape.historyCount && r.entry < tape::kHistorySize &&
           r.refreshes == f.lineRefreshes && r.historyCount == f.tape.historyCount &&
           r.number == f.curNumber && r.openBrackets == f.openBrackets &&
           r.inBracket == f.inBracket &&
           r.entryText == f.tape.history[static_cast<std::size_t>(r.entry)] &&
           line::expressionOf(r.entryText) == f.curExpr;
}

void recallEntry(Form1& f, int index) {
    const Text& entry = f.tape.history[static_cast<std::size_t>(index)];
    f.takeExpression(entry);
    followView(f.tape, index);
    RecallWalk& r = f.recall;
    r.entry = index;
    r.entryText = entry;
    r.number = f.curNumber;
    r.openBrackets = f.openBrackets;
    r.inBracket = f.inBracket;
    r.historyCount = f.tape.historyCount;
    r.refreshes = f.lineRefreshes;
}

} // namespace

void Form1::recallUp() {
    const bool onWalk = walking(*this);
    const int index = olderEntry(tape, onWalk ? recall.entry : tape.historyCount);
    if (index < 0) {
        return; // at the oldest expression, or none on the tape
    }
    if (!onWalk) {
        recall.saved = curExpr;
        recall.savedBrackets = {openBrackets, inBracket};
        recall.savedNumber = curNumber;
        recall.savedKeys = keyStates(*this);
    }
    recallEntry(*this, index);
}

void Form1::recallDown() {
    if (!walking(*this)) {
        return;
    }
    const int index = newerEntry(tape, recall.entry);
    if (index >= 0) {
        recallEntry(*this, index);
        return;
    }
    curExpr = recall.saved;
    curNumber = recall.savedNumber;
    openBrackets = recall.savedBrackets.openBrackets;
    inBracket = recall.savedBrackets.inBracket;
    setKeyStates(*this, recall.savedKeys);
    showCurrentLine();
    recall = {};
}

} // namespace calc
