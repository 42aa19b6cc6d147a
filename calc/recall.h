// Where a walk through the tape with Up and Down stands.
#pragma once

#include "controls/text.h"

#include <cstdint>
#include <vector>

namespace calc {

// The walk lasts while the calculator is exactly as the last Up or Down
// left it; any edit of the line, the number, the brackets or the tape ends
// it, and the next Up starts again from the newest entry.
struct RecallWalk {
    int entry = -1;       // the tape entry on the line; -1: no walk
    controls::Text saved; // curExpr before the first Up
    struct Brackets {
        std::int16_t openBrackets = 0;
        bool inBracket = false;
        bool operator==(const Brackets&) const = default;
    } savedBrackets;            // and its bracket bookkeeping
    controls::Text savedNumber; // curNumber and the keys before the first Up
    std::vector<bool> savedKeys;
    controls::Text entryText; // the entry as it was recalled
    // What the last Up or Down left; the line is the entry before its "=".
    controls::Text number;
    std::int16_t openBrackets = 0;
    bool inBracket = false;
    std::int16_t historyCount = 0;
    std::uint32_t refreshes = 0;
    bool operator==(const RecallWalk&) const = default;
};

} // namespace calc
