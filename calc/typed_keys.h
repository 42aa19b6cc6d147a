// The keys as typing a line from an empty one leaves them. Each character
// counts as the key that writes it: a digit, ".", an operator, "(" or ")";
// any other character (a paste, a loaded tape) switches nothing. Recall
// sets every key by it, Del the digit "0" and the point.
#pragma once

#include "controls/text.h"

#include <string_view>
#include <vector>

namespace calc {

class Form1;

// Every switchable key for curExpr, read with the bracket bookkeeping as it
// stands (openBrackets decides ")").
void keysAsTyped(Form1& form);
// Zifra(0) and tochka only: "0" is on after a digit or a point, off where a
// number would begin; "." is on unless the number the line ends with has
// one.
void digitKeysAsTyped(Form1& form);

// The number being typed at the end of a line, as typing leaves it in
// curNumber: the trailing digits and point, with a "-" that starts the line
// or follows "*", "/" or "("; "" when the line ends with neither.
controls::Text typedNumber(std::u32string_view line);

// The enabled state of every on-screen key, to put back later.
std::vector<bool> keyStates(Form1& form);
void setKeyStates(Form1& form, const std::vector<bool>& states);

} // namespace calc
