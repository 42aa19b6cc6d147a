#include "calc/Form1.h"

#include "calc/key_table.h"
#include "calc/line_text.h"
#include "calc/typed_keys.h"
#include "tape/numberAt.h"

#include <algorithm>
#include <limits>

namespace calc {

namespace {

// Deleting an operator or ")": the number before it becomes the number
// being typed again.
void deleteOperator(Form1& form, char32_t c) {
    if (c == U')') {
        ++form.openBrackets; // the bracket is open again
        form.inBracket = true;
    }
    const std::size_t before = form.curExpr.size() - 1; // L - 1
    const auto at = static_cast<std::int16_t>(
        std::min<std::size_t>(before, std::numeric_limits<std::int16_t>::max()));
    const Text n = tape::numberAt(form.curExpr, at);
    if (line::isOneOf(form.curExpr[before - 1], U"+-*/()")) {
        // No number ends there (the sign of "5/-", a closed bracket): none
        // is being typed, as when that character was typed. A point then
        // starts one, and a digit after ")" multiplies.
        form.curNumber.clear();
    } else if (n != U"0") {
        form.curNumber = controls::trim(n);
    } else if (before == 1) {
        form.curNumber = line::withBlank(Text(1, c));
    } else {
        // A lone zero: take the line back to the last "(" as the number.
        for (std::size_t p = before; p >= 1 && form.curExpr[p - 1] != U'('; --p) {
            form.curNumber.insert(form.curNumber.begin(), form.curExpr[p - 1]);
        }
    }
    form.Text1.text = form.curNumber.empty() ? Text(U"0 ") : line::withBlank(form.curNumber);
    line::dropLast(form.curExpr);
    form.showCurrentLine();
}

void deleteDigitOrPoint(Form1& form, char32_t c) {
    if (c == U'.') {
        form.tochka.enabled = true;
    }
    // "5+0." becomes "5+", but with "10." the number is not "0.", so only the point goes.
    if (c == U'.' && form.curNumber == U"0." && controls::endsWith(form.curExpr, U"0.")) {
        // The "0." the point key wrote goes at once.
        form.curNumber.clear();
        line::dropLast(form.curExpr, 2);
        form.showCurrentLine();
        form.Text1.text = line::withBlank(form.curNumber);
        form.Zifra[0].enabled = false;
        return;
    }
    line::dropLast(form.curExpr);
    if (!form.curNumber.empty()) {
        line::dropLast(form.curNumber);
    }
    form.showCurrentLine();
    form.Text1.text = line::withBlank(form.curNumber);
}

void switchKeysAfterDeletion(Form1& form) {
    const char32_t c = line::last(form.curExpr);
    if (line::isOneOf(c, U"-+/*(.")) {
        // Replaces what the deletion just wrote: after "5+3" loses its 3, the box shows "+".
        form.Text1.text = Text(1, c);
        applyKeys(form, Situation::DeletedToOperator);
    } else if (controls::isDigit(c)) {
        applyKeys(form, Situation::DeletedToDigit);
    } else if (c == U')') {
        applyKeys(form, Situation::DeletedToBracket);
    } else {
        applyKeys(form, Situation::DeletedToOther);
    }
}

} // namespace

void Form1::Backspace() {
    beep();
    if (curExpr.empty()) {
        return;
    }
    lineChanged();
    if (curExpr.size() == 1) {
        curExpr.clear();
    } else {
        const char32_t c = curExpr.back();
        const char32_t before = curExpr[curExpr.size() - 2];
        if (line::isOneOf(c, U"-+/*)")) {
            deleteOperator(*this, c);
        } else if (c == U'r' && before == U'2') {
            line::dropLast(curExpr, 2);
            if (!curNumber.empty()) {
                line::dropLast(curNumber);
            }
            showCurrentLine();
            Text1.text = line::withBlank(curNumber);
        } else if (c == U'(') {
            curNumber = U"(";
            line::dropLast(curExpr);
            showCurrentLine();
            Text1.text = U"( ";
            inBracket = false;
            --openBrackets;
        } else {
            // A digit, a point, or any character a paste or a tape line
            // brought (",", a letter, an exponent's "E"): no line is left
            // that Del cannot shorten.
            deleteDigitOrPoint(*this, c);
        }
    }
    if (curExpr.empty()) {
        dey.caption.clear();
        curNumber.clear();
        Text1.text = U"0 ";
        inBracket = false;
        openBrackets = 0;
        applyKeys(*this, Situation::DeletedAll);
    } else {
        switchKeysAfterDeletion(*this);
    }
    // "0" and "." as typing the line that is left would have them, which
    // a number's last point or an operator's zero rule alone cannot know.
    digitKeysAsTyped(*this);
}

void Form1::CE_clicked() {
    Backspace();
    beep();
}

} // namespace calc
