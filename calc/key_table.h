// Key enabling as data: each situation of the current line names the keys
// it switches, and one loop applies a row.
#pragma once

#include <cstddef>

namespace calc {

class Form1;

// The columns of the table: the keys switched together. Each key's row in
// the key list names its column; an AlwaysOn key is never switched off.
enum class KeyColumn {
    Zero,
    Point,
    Operators, // + - X /
    LBracket,
    RBracket,
    Sign,
    Reciprocal,
    Delete,
    Equals, // "=" and "= C"
    Help,
    AlwaysOn,
};
inline constexpr std::size_t kSwitchedColumns = 10; // all but AlwaysOn

enum class Situation {
    Start,
    New,               // the New command
    Picked,            // a number transferred from a line (zamena)
    BracketsCounted,   // the brackets recounted from a line the keys did not build
    Clear,             // "C"
    MouseDigit,        // a digit by mouse, taken
    KeyboardDigit,     // a digit by keyboard, taken
    PointAdded,        // "." when the number had no point yet
    PointRefused,      // "." when the number has a point
    Operator,          // "+", "X", "/", and "-" when it is added
    OpenBracket,       // "("
    CloseBracket,      // ")" when it is added
    Reciprocal,        // "1/x"
    SignNotChanged,    // a sign change that finds nothing to change
    Equal,             // "="
    EqualClear,        // "= C"
    DeletedAll,        // "Del" that empties the line
    DeletedToOperator, // "Del" leaving "-", "+", "/", "*", "(" or "." last
    DeletedToDigit,    // "Del" leaving a digit last
    DeletedToBracket,  // "Del" leaving ")" last
    DeletedToOther,    // "Del" leaving any other character last
};

// Switches the keys of the row for the situation, reading the state the
// operation has just left (brackets, the end of the line).
void applyKeys(Form1& form, Situation situation);

} // namespace calc
