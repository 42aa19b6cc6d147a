// Why "=" found no value, in words a user reads, with the place in the
// line: the engine's failure (its message, the name it could not bind)
// turned into one of a few reasons. The command line keeps the engine's
// own words.
#pragma once

#include "calc/evaluate_text.h"
#include "controls/text.h"
#include "parser/clsExprParser.h"

#include <string_view>

namespace calc {

enum class Reason {
    DivisionByZero,
    TooLarge,            // a result beyond the largest number
    NoValue,             // %1: the operation as the engine wrote it, "sqr(-4)"
    FractionalPower,     // of a negative number
    UnknownOperator,     // %1: "=="
    UnknownName,         // %1: the name
    UnknownFunction,     // %1: the name before "("
    MissingOperator,     // %1: "(" after a number, "2(3)"
    MissingNumberAfter,  // %1: the operator
    MissingNumberBefore, // %1: the operator
    TooManyClosing,
    NotClosed,
    UnpairedBar,
    Semicolon,
    NotANumber,    // %1: the text
    CommaInNumber, // %1: the text
    TooManyNames,
    Other, // %1: the engine's words, where no reason fits
};

struct FailureReason {
    Reason reason = Reason::Other;
    controls::Text detail;    // what %1 stands for
    std::size_t position = 0; // 1-based character of the evaluated text; 0: none
};

// The reason of a failed evaluation of text (as EvaluateText was given it,
// blanks trimmed). nullopt-like Other with the engine's words when its
// message is none the table knows.
FailureReason failureReason(const parser::clsExprParser& parser, Evaluation::Status status,
                            std::u32string_view text);

// The reason in words, in the window's language, with the place when it
// has one: "Division by zero at character 2".
controls::Text reasonText(const FailureReason& reason);

} // namespace calc
