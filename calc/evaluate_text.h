// The routines that hand a text to the parser and format its result; "="
// and the command line both use them.
#pragma once

#include "controls/text.h"
#include "parser/clsExprParser.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calc {

using controls::Text;

struct Evaluation {
    enum class Status { Ok, SyntaxError, EvaluationError };
    Status status = Status::Ok;
    // The value as text, blanks trimmed, up to 15 significant digits (".5",
    // "-2", "1E+15"); "0" when the evaluation failed; "" on a syntax error.
    // The parser's ErrorDescription tells why it failed.
    Text text;
};

// Runs between compiling and evaluating; the command line sets the angle
// unit and variables there.
using BeforeEval = std::function<void(parser::clsExprParser&)>;

Evaluation EvaluateText(parser::clsExprParser& parser, std::u32string_view text,
                        const BeforeEval& beforeEval = {});

// Values given to names by the caller: the command line's --var.
using GivenValues = std::vector<std::pair<std::string, double>>;

// A name of the compiled expression that is no function, constant or unit
// is a variable; one without a given value would silently be 0. The first
// such name, or nothing.
std::optional<std::string> UnknownName(const parser::clsExprParser& parser,
                                       const GivenValues& given = {});

// EvaluateText on UTF-8 text, giving the value itself (0 unless Ok), for
// callers that write its text into a buffer of their own.
struct ValueEvaluation {
    Evaluation::Status status = Evaluation::Status::Ok;
    double value = 0.0;
};
ValueEvaluation EvaluateValue(parser::clsExprParser& parser, std::string_view utf8,
                              const BeforeEval& beforeEval = {});

// Append to out the texts that EvaluateText and RoundResult give for a
// value (the value as its text shows it, then rounded), without a detour
// through Text.
void AppendNumberText(double value, std::string& out);
void AppendRoundResult(double value, int places, std::string& out);

// The number the text begins with, rounded to places decimals (halves to
// even), written as text and tidied.
Text RoundResult(std::u32string_view text, int places);

Text TidyNumberText(std::u32string_view text);

} // namespace calc
