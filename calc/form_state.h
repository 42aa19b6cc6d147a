// What the calculator's handlers change, apart from the tape's entries: the
// line, the result box, the keys, the brackets, exactness, the picked number
// and the tape's view. Taken before and after a user's action, so that undo
// and redo can put either back whatever the handler did.
#pragma once

#include "controls/controls.h"
#include "tape/Tape.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace calc {

class Form1;

// Form1's keys with a Click: the 24 on-screen keys, Command6 and Command7.
inline constexpr std::size_t kStateKeys = 26;

struct LineState {
    controls::Text curExpr, curNumber, pickedNumber;
    std::int16_t openBrackets = 0;
    bool inBracket = false;
    std::int16_t exactness = 10;
    std::bitset<kStateKeys> keys; // enabled
    controls::Text text1;
    controls::Colour text1Colour = 0;
    controls::Text dey;
    controls::ScrollBar::State deyscroll{};
    std::bitset<13> exactnessTicks; // m[1] to m[12]
    std::int32_t width = 0, scaleHeight = 0;
    std::int16_t historyCount = 0;

    // What a user counts as a change: the line, its number and brackets,
    // exactness, the keys and the tape's length. A preview in the result
    // box, a pick or a move of a bar alone is none.
    bool sameInput(const LineState& other) const;
    bool operator==(const LineState&) const = default;
};

[[gnu::cold]] LineState captureLine(const Form1& form);
// Puts everything back as taken, without running a bar's Change.
[[gnu::cold]] void restoreLine(Form1& form, const LineState& state);

// The heap bytes a state holds beyond its own size.
std::size_t heapBytes(const LineState& state);
std::size_t heapBytes(const tape::Tape::View& view);

} // namespace calc
