// EvaluateText and EvaluateValue: an expression handed to the parser, its
// value or the kind of failure, and the text of the value.
#include "calc/evaluate_text.h"

#include "parser/number_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace calc {

namespace {

// Only the space character is cut, so tabs and line breaks stay. The result is a view into the
// caller's characters and must not outlive them.
std::string_view trimBlanks(std::string_view s) {
    const auto start = s.find_first_not_of(' ');
    // Empty or all-blank text stops here, since substr with npos as its start would throw.
    if (start == std::string_view::npos) {
        return {};
    }
    // For "  1+2 " start is 2 and the last non-blank is at 4, so the length is 4 - 2 + 1 = 3.
    return s.substr(start, s.find_last_not_of(' ') - start + 1);
}

std::u32string_view trimBlanks(std::u32string_view s) {
    const auto start = s.find_first_not_of(U' ');
    if (start == std::u32string_view::npos) {
        return {};
    }
    return s.substr(start, s.find_last_not_of(U' ') - start + 1);
}

void appendUtf8(std::u32string_view text, std::string& out) {
    // A code point below 0x80 is its own single UTF-8 byte, so the narrowing cast loses nothing.
    if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x80; })) {
        for (const char32_t c : text) {
            out += static_cast<char>(c);
        }
    } else {
        out += controls::toUtf8(text);
    }
}

} // namespace

ValueEvaluation EvaluateValue(parser::clsExprParser& parser, std::string_view utf8,
                              const BeforeEval& beforeEval) {
    // Error positions count from the first non-blank; evaluate in evaluation.cpp adds the leading
    // blanks back.
    if (!parser.StoreExpression(trimBlanks(utf8))) {
        return {Evaluation::Status::SyntaxError, 0.0};
    }
    // Calling an empty std::function would throw, and the default argument is empty.
    if (beforeEval) {
        beforeEval(parser);
    }
    const double value = parser.Eval();
    // Eval gives 0 and records error 1001 when it fails; a value that is not
    // finite has no text a result could carry either.
    if (parser.lastError().number != 0 || !std::isfinite(value)) {
        return {Evaluation::Status::EvaluationError, 0.0};
    }
    return {Evaluation::Status::Ok, value};
}

std::optional<std::string> UnknownName(const parser::clsExprParser& parser,
                                       const GivenValues& given) {
    const std::int32_t top = parser.VarTop();
    // Variable indices run from 1 to top inclusive.
    for (std::int32_t i = 1; i <= top; ++i) {
        std::string name = parser.VarName(i);
        const auto isGiven = [&](const auto& value) { return value.first == name; };
        // With no given values none_of is true at once, so the first variable is returned. Names
        // must match exactly, including case.
        if (std::none_of(given.begin(), given.end(), isGiven)) {
            return name;
        }
    }
    return std::nullopt;
}

Evaluation EvaluateText(parser::clsExprParser& parser, std::u32string_view text,
                        const BeforeEval& beforeEval) {
    std::string utf8;
    appendUtf8(trimBlanks(text), utf8);
    const ValueEvaluation v = EvaluateValue(parser, utf8, beforeEval);
    Evaluation result;
    result.status = v.status;
    if (v.status == Evaluation::Status::Ok) {
        result.text = controls::fromUtf8(parser::numberText(v.value));
    } else if (v.status == Evaluation::Status::EvaluationError) {
        // The status, not this "0", tells a failure from a true zero.
        result.text.assign(1, U'0');
    }
    return result;
}

void AppendNumberText(double value, std::string& out) {
    out += parser::numberText(value);
}

} // namespace calc
