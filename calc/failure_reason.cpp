/*
 * Turns the engine's status and message into a FailureReason, and that reason into the words shown
 * to the user. failureReason chooses the path by status: syntax messages are recognised by their
 * opening words, evaluation messages quote the failed operation, whose operands are read again to
 * infer the cause, and otherwise the unbound name is asked for. Where a message names no place,
 * the evaluated text is searched instead. reasonText then fills the matching row of kWords and
 * adds the place. The matched strings must stay equal to the engine's wording, or a failure falls
 * through to a more general reason.
 */
#include "calc/failure_reason.h"

#include "calc/line_text.h"
#include "controls/translate.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace calc {

namespace {

using controls::Text;

// The words of each reason: templates with %1 for its detail. The window
// translates them; the place is added by kAtPlace.
struct Words {
    Reason reason;
    const char* text;
};
// Each reason needs a row here: without one, reasonText keeps its "%1" pattern and shows the bare
// detail. Other is not marked for translation, as its words come from the engine.
constexpr Words kWords[] = {
    {Reason::DivisionByZero, TABULON_TR_NOOP("Reasons", "Division by zero")},
    {Reason::TooLarge, TABULON_TR_NOOP("Reasons", "Result too large")},
    {Reason::NoValue, TABULON_TR_NOOP("Reasons", "No value for %1")},
    {Reason::FractionalPower,
     TABULON_TR_NOOP("Reasons", "A negative number to a fractional power")},
    {Reason::UnknownOperator, TABULON_TR_NOOP("Reasons", "Unknown operator: %1")},
    {Reason::UnknownName, TABULON_TR_NOOP("Reasons", "Unknown name: %1")},
    {Reason::UnknownFunction, TABULON_TR_NOOP("Reasons", "Unknown function: %1")},
    {Reason::MissingOperator, TABULON_TR_NOOP("Reasons", "Missing operator before %1")},
    {Reason::MissingNumberAfter, TABULON_TR_NOOP("Reasons", "Missing number after %1")},
    {Reason::MissingNumberBefore, TABULON_TR_NOOP("Reasons", "Missing number before %1")},
    {Reason::TooManyClosing, TABULON_TR_NOOP("Reasons", "Too many closing brackets")},
    {Reason::NotClosed, TABULON_TR_NOOP("Reasons", "A bracket is not closed")},
    {Reason::UnpairedBar, TABULON_TR_NOOP("Reasons", "A bar | has no partner")},
    {Reason::Semicolon, TABULON_TR_NOOP("Reasons", "A ; outside a function of two numbers")},
    {Reason::NotANumber, TABULON_TR_NOOP("Reasons", "Not a number: %1")},
    {Reason::CommaInNumber, TABULON_TR_NOOP("Reasons", "No commas in numbers: %1")},
    {Reason::TooManyNames, TABULON_TR_NOOP("Reasons", "Too many names")},
    {Reason::Other, "%1"},
};
// %1: the reason's words, %2: the 1-based character of the line.
constexpr const char* kAtPlace = TABULON_TR_NOOP("Reasons", "%1 at character %2");

bool startsWith(std::string_view s, std::string_view head) {
    return s.substr(0, head.size()) == head;
}

// The number after the last occurrence of marker, or 0.
std::size_t positionAfter(std::string_view message, std::string_view marker) {
    // The last occurrence counts, because the message may quote the user's own text before its
    // place.
    const auto at = message.rfind(marker);
    if (at == std::string_view::npos) {
        return 0;
    }
    std::size_t p = 0;
    for (const char c : message.substr(at + marker.size())) {
        // Blanks are skipped only until a digit has made p nonzero; the next character that is no
        // digit ends the number, so " 12 x" gives 12.
        if (c >= '0' && c <= '9') {
            p = p * 10 + static_cast<std::size_t>(c - '0');
        } else if (c != ' ' || p != 0) {
            break;
        }
    }
    return p;
}

// Tells an operator that failed on its operands from one the engine does not have: "==" is not
// listed, so it ends as UnknownOperator.
bool isBinaryOperator(std::string_view op) {
    for (const std::string_view known :
         {"+", "-", "*", "/", "%", "\\", "^", ">", ">=", "=>", "<", "<=", "=<", "=", "<>"}) {
        if (op == known) {
            return true;
        }
    }
    return false;
}

// Splits at blanks, with no empty pieces for a run of them. The pieces are views into s, so its
// characters must outlive the result.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < s.size();) {
        // After the last word find gives npos, which min turns into the end of the text.
        const auto end = std::min(s.find(' ', at), s.size());
        if (end > at) {
            out.push_back(s.substr(at, end - at));
        }
        at = end + 1;
    }
    return out;
}

// Callers may pass an operand with its closing bracket, such as "-4)", and so rely on valueOf
// reading the number at the front and ignoring the rest.
double value(std::string_view number) {
    return controls::valueOf(controls::fromUtf8(number));
}

// "Evaluation error <a op b> at pos: N", "<fun(a)>", "<fun(a , b)>".
FailureReason evaluationFailure(std::string_view message) {
    FailureReason r;
    r.position = positionAfter(message, "at pos:");
    // The operation may itself hold < or >, as in "<1 > 2> at pos: 3". Taking the first "<" and
    // the last "> at pos:" keeps it whole.
    const auto open = message.find('<');
    const auto close = message.rfind("> at pos:");
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        // Without a quoted operation the reason stays Other, and the whole message becomes the
        // detail.
        r.detail = controls::fromUtf8(message);
        return r;
    }
    const std::string_view op = message.substr(open + 1, close - open - 1);
    r.detail = controls::fromUtf8(op);
    const std::vector<std::string_view> parts = words(op);
    // The bracket test is needed besides the count: "mod(5 , 0)" also splits into three words,
    // "mod(5", "," and "0)".
    if (op.find('(') == std::string_view::npos && parts.size() == 3) {
        const std::string_view fun = parts[1];
        const double a = value(parts[0]);
        const double b = value(parts[2]);
        if (!isBinaryOperator(fun)) {
            r.reason = Reason::UnknownOperator;
            r.detail = controls::fromUtf8(fun);
        } else if ((fun == "/" || fun == "\\") && b == 0) {
            r.reason = Reason::DivisionByZero;
        } else if (fun == "^" && a == 0 && b < 0) {
            // Zero to a negative power divides by zero: "0 ^ -1" is 1/0.
            r.reason = Reason::DivisionByZero;
        } else if (fun == "^" && a < 0) {
            r.reason = Reason::FractionalPower;
        } else {
            // A known operator that failed for none of the causes above is put down to overflow.
            r.reason = Reason::TooLarge;
        }
        return r;
    }
    // The name before "(", or the whole operation when it has no bracket. Only ASCII letters are
    // lowered, so the bytes of other UTF-8 characters stay intact.
    std::string lower(op.substr(0, op.find('(')));
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    const auto comma = op.find(" , ");
    // The second argument starts three characters after the found " , ": "mod(5 , 0)" leaves "0)",
    // which reads as 0.
    if (lower == "mod" && comma != std::string_view::npos && value(op.substr(comma + 3)) == 0) {
        r.reason = Reason::DivisionByZero;
    } else if (lower == "!" || lower == "fact") {
        // The sign of the argument decides: "fact(-3)" has no value, while "fact(200)" is beyond
        // the largest double.
        r.reason = value(op.substr(op.find('(') + 1)) < 0 ? Reason::NoValue : Reason::TooLarge;
    } else {
        r.reason = Reason::NoValue;
    }
    return r;
}

// Where an operator stands with no number before it: the operator before
// it (or the start, "(" or ";") and its 1-based place. Comparisons of two
// characters count as one.
FailureReason missingNumber(std::u32string_view text) {
    char32_t before = 0; // the last character that is no blank
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U' ') {
            continue;
        }
        // Without this the "=" of "<=" would be reported as a number missing after "<". Blanks
        // were skipped, so "< =" pairs as well.
        const bool pairs = (before == U'<' && (c == U'>' || c == U'=')) ||
                           (before == U'>' && c == U'=') ||
                           (before == U'=' && (c == U'<' || c == U'>'));
        // + and - are not in this set, so "2*-3" passes. In "2+*3" the "*" is in it and follows
        // "+", which gives MissingNumberAfter with "+" at character 3.
        if (line::isOneOf(c, U"*/^\\;=<>") && !pairs) {
            if (before == 0 || before == U'(' || before == U';') {
                return {Reason::MissingNumberBefore, Text(1, c), i + 1};
            }
            if (line::isOneOf(before, U"+-*/^\\=<>")) {
                return {Reason::MissingNumberAfter, Text(1, before), i + 1};
            }
        }
        before = c;
    }
    return {Reason::MissingNumberBefore, {}, 0};
}

// The place of the first unclosed "(", or 0.
std::size_t firstUnclosed(std::u32string_view text) {
    // A stack of 1-based places: each ")" removes the innermost open one, and one with nothing
    // open is ignored. What is left at the front is the leftmost unclosed bracket: "(1)+(2" gives
    // 5.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'(') {
            open.push_back(i + 1);
        } else if (text[i] == U')' && !open.empty()) {
            open.pop_back();
        }
    }
    return open.empty() ? 0 : open.front();
}

std::size_t placeOf(std::u32string_view text, std::u32string_view part) {
    // An empty part would be found at the very start and give place 1, so it is treated as not
    // found.
    const auto at = part.empty() ? std::u32string_view::npos : text.find(part);
    return at == std::u32string_view::npos ? 0 : at + 1;
}

// Tries the known messages in turn. The text must be the one the engine evaluated, since places
// found in it are shown beside those the engine reports.
FailureReason syntaxFailure(std::string_view message, std::u32string_view text) {
    const auto tail = [&](std::string_view head) {
        return controls::fromUtf8(message.substr(head.size()));
    };
    if (startsWith(message, "Function <")) {
        const auto end = message.rfind("> unknown at pos");
        // 10 is the length of "Function <". If the closing words are absent, the name is left
        // empty.
        const Text name =
            controls::fromUtf8(message.substr(10, end == std::string_view::npos ? 0 : end - 10));
        const std::size_t at = positionAfter(message, "unknown at pos");
        // In "2(3)" the engine takes "2" for a function's name. A name that begins with a digit or
        // a point is therefore a number with no operator before the bracket.
        const bool number = !name.empty() && (controls::isDigit(name[0]) || name[0] == U'.');
        if (number) {
            return {Reason::MissingOperator, U"(", at};
        }
        return {Reason::UnknownFunction, name, at};
    }
    if (startsWith(message, "Too many closing brackets")) {
        return {Reason::TooManyClosing, {}, positionAfter(message, "at pos")};
    }
    if (startsWith(message, "syntax error at pos:")) {
        return {Reason::Semicolon, {}, positionAfter(message, "at pos:")};
    }
    if (message == "missing argument") {
        return missingNumber(text);
    }
    if (constexpr std::string_view head = "variable name must start with a letter: ";
        startsWith(message, head)) {
        const Text operand = tail(head);
        // A comma in the operand, as in "1,5", gets its own reason. The place is that of the
        // operand's first occurrence in the text.
        const Reason reason =
            controls::contains(operand, U',') ? Reason::CommaInNumber : Reason::NotANumber;
        return {reason, operand, placeOf(text, operand)};
    }
    if (message == "Not enough closing brackets") {
        return {Reason::NotClosed, {}, firstUnclosed(text)};
    }
    if (startsWith(message, "abs symbols")) {
        return {Reason::UnpairedBar, {}, 0};
    }
    if (message == "too many Vars") {
        return {Reason::TooManyNames, {}, 0};
    }
    return {Reason::Other, controls::fromUtf8(message), 0};
}

// The place of a name as a whole word of the text, or 0.
std::size_t placeOfName(std::u32string_view text, std::u32string_view name) {
    // Any character from 0x80 up counts as a letter, so names in other alphabets are matched as
    // whole words too; digits do not count.
    const auto letter = [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0x80;
    };
    for (auto at = text.find(name); at != std::u32string_view::npos && !name.empty();
         at = text.find(name, at + 1)) {
        // For the name "x" in "exp(1)+x", the x inside "exp" is passed over because a letter
        // precedes it, and the result is 8.
        const bool startsWord = at == 0 || !letter(text[at - 1]);
        const bool endsWord = at + name.size() == text.size() || !letter(text[at + name.size()]);
        if (startsWord && endsWord) {
            return at + 1;
        }
    }
    // If the name never stands as a whole word, its first occurrence anywhere is used; an empty
    // name gives 0.
    return placeOf(text, name);
}

} // namespace

FailureReason failureReason(const parser::clsExprParser& parser, Evaluation::Status status,
                            std::u32string_view text) {
    const std::string& message = parser.ErrorDescription();
    if (status == Evaluation::Status::SyntaxError) {
        return syntaxFailure(message, text);
    }
    if (status == Evaluation::Status::EvaluationError) {
        if (startsWith(message, "Evaluation error <")) {
            return evaluationFailure(message);
        }
        // An evaluation error that quotes no operation is reported as a result too large, without
        // a place.
        return {Reason::TooLarge, {}, 0};
    }
    if (const std::optional<std::string> unknown = UnknownName(parser)) {
        const Text name = controls::fromUtf8(*unknown);
        return {Reason::UnknownName, name, placeOfName(text, name)};
    }
    // With no detail and no place, reasonText gives an empty text for this.
    return {Reason::Other, {}, 0};
}

controls::Text reasonText(const FailureReason& reason) {
    // A pasted name or number may be long; the place tells where it is.
    constexpr std::size_t kShownDetail = 20;
    Text detail = reason.detail;
    if (detail.size() > kShownDetail) {
        // 19 characters and the ellipsis make up the 20 allowed.
        detail = detail.substr(0, kShownDetail - 1) + U"\u2026";
    }
    const char* pattern = "%1";
    for (const Words& w : kWords) {
        if (w.reason == reason.reason) {
            pattern = w.text;
        }
    }
    // The engine's own words bypass both the shortening and the translation, so they appear in
    // full.
    const Text words = reason.reason == Reason::Other
                           ? reason.detail
                           : controls::fill(controls::translate("Reasons", pattern), {detail});
    if (reason.position == 0) {
        return words;
    }
    return controls::fill(controls::translate("Reasons", kAtPlace),
                          {words, controls::fromUtf8(std::to_string(reason.position))});
}

} // namespace calc
