// Where a walk through the tape with Up and Down stands.
#pragma once

#include "controls/text.h"

#include <cstdint>
#include <vector>

namespace calc {

// The walk lasts from the first Up until a handler changes the line or the
// tape (Form1::lineChanged, end); the next Up then starts again from the
// newest entry.
struct RecallWalk {
    int entry = -1; // the tape entry on the line; -1: no walk
    // The line before the first Up, which Down past the newest brings back,
    // with its brackets, number and keys.
    controls::Text saved;
    std::int16_t savedOpenBrackets = 0;
    bool savedInBracket = false;
    controls::Text savedNumber;
    std::vector<bool> savedKeys;

    bool walking() const { return entry >= 0; }
    void end() { *this = {}; }
};

} // namespace calc
