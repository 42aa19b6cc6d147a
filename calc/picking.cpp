// Picking with the mouse: the number under the pointer previewed in Text1,
// its transfer into the current expression (zamena), and a tape line's
// expression taken with the right button.
#include "calc/Form1.h"
#include "calc/key_table.h"
#include "calc/line_text.h"
#include "calc/typed_keys.h"
#include "controls/translate.h"
#include "parser/number_text.h"
#include "tape/pointer.h"

#include <string_view>

namespace calc {

using line::isOneOf;

namespace {

constexpr controls::Colour kPreviewColour = 0xFF0000; // blue
constexpr controls::Colour kTextColour = 0x800000;    // the edit box's own

// The line of tape label N: the entry the label shows. nullptr when it
// shows none.
const Text* tapeLine(const tape::Tape& tape, int N) {
    const int index = tape.shownEntry(N);
    if (index < 0 || index >= static_cast<int>(tape.history.size())) {
        return nullptr;
    }
    return &tape.history[static_cast<std::size_t>(index)];
}

Text negatedText(const Text& number) {
    return controls::fromUtf8(parser::signedNumberText(-controls::valueOf(number)));
}

// Both the test and the number read the text the label shows.
void preview(Form1& form, const Text& shown, int x) {
    const auto picked = tape::pickAt(shown, tape::characterAt(x));
    if (!picked) {
        return;
    }
    form.pickedNumber = *picked;
    if (controls::valueOf(form.pickedNumber) != 0) {
        form.Text1.text = form.pickedNumber + U" ";
        form.Text1.foreColor = kPreviewColour;
    }
}

// The transfer into an expression with operators: multiplied onto a
// closing bracket, appended after an operator, or in place of the last
// number.
void transferIntoExpression(Form1& f) {
    using controls::trim;
    using controls::valueOf;
    const auto n = [&f] { return trim(f.curNumber); };
    Text& e = f.curExpr;
    if (e.back() == U')') {
        // multiplied onto the bracket, without its minus
        if (f.curNumber.front() == U'-') {
            f.curNumber = negatedText(f.curNumber);
        }
        e += U'*';
        e += n();
        f.showCurrentLine();
    }
    if (isOneOf(e.back(), U"+,(-")) {
        // A negative number takes the place of a trailing operator, but not
        // of an open bracket, which openBrackets still counts.
        if (valueOf(f.curNumber) < 0 && e.back() != U'(') {
            e.pop_back();
        }
        e += n();
        f.showCurrentLine();
        return;
    }
    // Replaces the last number; k counts from 1, 0 for none. A ")" there
    // stays closed: the bracket is not counted open again.
    std::size_t k = e.find_last_of(U"*,/+()-") + 1;
    if (k >= 2 && e[k - 1] == U'-' && isOneOf(e[k - 2], U"*/")) {
        --k; // the minus goes with the old number
    }
    e = trim(std::u32string_view(e).substr(0, k)) + n();
    f.showCurrentLine();
    if (valueOf(f.curNumber) < 0 && k >= 2 && k <= e.size()) {
        if (e[k - 1] == U'+') {
            e = e.substr(0, k - 1) + n();
        } else if (e[k - 1] == U'-') {
            e = e.substr(0, k - 1) + U"+" + trim(negatedText(f.curNumber));
        }
        f.showCurrentLine();
    }
}

} // namespace

void Form1::deyN_MouseMove(int N, int x) {
    if (tapeLine(tape, N) != nullptr) { // a label with no entry behind it ignores the mouse
        preview(*this, tape.label(N).caption, x);
    }
}

void Form1::deyN_MouseDown(int N, MouseButton /*button*/) {
    // A label with no line behind it (a tape shorter than five entries)
    // ignores the mouse altogether.
    if (tapeLine(tape, N) != nullptr && services.drag != nullptr) {
        services.drag->startDrag();
    }
}

void Form1::deyN_MouseUp(int N, MouseButton button) {
    const Text* line = tapeLine(tape, N);
    if (line == nullptr) {
        return;
    }
    if (button == MouseButton::Right) {
        if (controls::contains(*line, U'=')) {
            takeExpression(*line);
        }
    } else if (button == MouseButton::Left) {
        zamena();
    }
}

void Form1::takeExpression(const Text& entry) {
    const std::u32string_view expression = line::expressionOf(entry);
    if (expression.size() > line::kMaxTaken) {
        // An opened file can hold a line of any length up to its 16 MiB.
        if (services.messages != nullptr) {
            services.messages->tell(controls::fill(
                TABULON_TR("Tape", "This line's expression is longer than %1 characters: it "
                                   "was not taken."),
                {controls::fromUtf8(std::to_string(line::kMaxTaken))}));
        }
        return;
    }
    lineChanged();
    curExpr = Text(expression);
    bracketsFromLine();
    // The number and the keys as typing the expression would leave them:
    // operators, Del and ")" follow its end, not the line it replaced.
    curNumber = typedNumber(curExpr);
    keysAsTyped(*this);
    showCurrentLine();
}

void Form1::dey_MouseMove(int x) {
    preview(*this, dey.caption, x);
}

void Form1::dey_MouseDown(MouseButton /*button*/) {
    zamena();
    if (services.drag != nullptr) {
        services.drag->startDrag();
    }
}

void Form1::Form_MouseMove() {
    Text1.foreColor = kTextColour;
    Text1.text = curNumber.empty() ? Text(U"0 ") : curNumber + U" ";
}

void Form1::zamena() {
    using controls::trim;
    using controls::valueOf;
    if (valueOf(pickedNumber) == 0) {
        return;
    }
    // A pick from the current line can be most of it (a pasted tail is one
    // "number"): each press on dey would double the line. It stays within
    // what a paste or a right click may bring.
    if (curExpr.size() + pickedNumber.size() > line::kMaxTaken) {
        return;
    }
    lineChanged();
    curNumber = pickedNumber;
    Text1.text = curNumber + U" ";
    Text1.foreColor = kTextColour;
    const auto n = [this] { return trim(curNumber); };
    const Text trimmed = trim(curExpr);

    if (curExpr.empty()) {
        curExpr = n();
        dey.caption = curExpr;
    } else if (trimmed.starts_with(U'(') && std::u32string_view(trimmed).substr(1) == n()) {
        curNumber = curExpr.substr(1);
    } else if (trimmed == U"(") {
        curExpr = U"(";
        curExpr += n();
        showCurrentLine();
    } else if (curExpr.find_first_of(U"-+*/(", 1) == Text::npos) {
        // a single number, perhaps signed: replaced, with any bracket around
        // it, which the count then forgets
        const bool hadBracket = curExpr.find_first_of(U"()") != Text::npos;
        curExpr = n();
        dey.caption = curExpr;
        if (hadBracket) {
            bracketsFromLine();
        }
    } else {
        transferIntoExpression(*this);
    }

    // A number picked from text the keys did not build may carry brackets;
    // they count as typed ones would.
    if (pickedNumber.find_first_of(U"()") != Text::npos) {
        bracketsFromLine();
    }
    applyKeys(*this, Situation::Picked);
}

} // namespace calc
