#include "calc/Form1.h"

#include "calc/key_table.h"
#include "calc/line_text.h"
#include "calc/typed_keys.h"

namespace calc {

using line::endsWithOneOf;

void Form1::Zifra_clicked(int index) {
    if (index < 0 || index > 9) {
        return;
    }
    lineChanged();
    const Text before = curExpr;
    if (curExpr == U"0") {
        curExpr.clear();
        curNumber.clear();
    }
    // A zero right after an operator gives way to the digit.
    if (curExpr.size() >= 2 && curExpr.back() == U'0' &&
        line::isOneOf(curExpr[curExpr.size() - 2], U"*-/r")) {
        line::dropLast(curExpr);
        curNumber.clear();
    }
    if (curExpr.size() >= line::kMaxExpr || curNumber.size() >= line::kMaxNumber) {
        // Refused, silently; a zero dropped above stays dropped, and the
        // line must show it, with "0" and "." as for the line now.
        if (curExpr != before) {
            showCurrentLine();
            digitKeysAsTyped(*this);
        }
        return;
    }
    const char32_t d = Zifra[static_cast<std::size_t>(index)].caption.at(0);
    curNumber = controls::trim(curNumber) + d;
    if (line::last(curExpr) == U')') {
        curExpr += U'*'; // a digit after a closing bracket multiplies
    }
    curExpr += d;
    applyKeys(*this, Situation::MouseDigit);
    Text1.text = line::withBlank(curNumber);
    showCurrentLine();
    beep();
}

void Form1::toch() {
    // The number the line ends with has the say: curNumber may hold more
    // (a deleted operator's line back to its bracket, such as "2.5/0").
    const Text ending = typedNumber(curExpr);
    if (controls::contains(ending.empty() ? curNumber : ending, U'.')) {
        applyKeys(*this, Situation::PointRefused);
        return;
    }
    lineChanged();
    if (!curNumber.empty()) {
        const Text point = endsWithOneOf(curExpr, U"(+*/-") ? U"0." : U".";
        curExpr += point;
        curNumber += point;
    } else {
        curExpr += line::last(curExpr) == U')' ? U"*0." : U"0.";
        curNumber = U"0.";
    }
    curExpr = controls::trim(curExpr);
    Text1.text = line::withBlank(curNumber);
    showCurrentLine();
    applyKeys(*this, Situation::PointAdded);
}

namespace {

void appendOperator(Form1& form, char32_t op) {
    form.lineChanged();
    if (line::last(form.curExpr) == U'.') {
        line::dropLast(form.curExpr); // "5." enters the expression as 5
        form.showCurrentLine();
    }
    if (op == U'-' && line::last(form.curExpr) == U'-') {
        return; // no second minus
    }
    if (op == U'*') {
        form.curExpr = controls::trim(form.curExpr);
    }
    form.curExpr += op;
    form.showCurrentLine();
    form.curNumber.clear();
    form.Text1.text = U"0 ";
    applyKeys(form, Situation::Operator);
}

} // namespace

void Form1::plus() {
    appendOperator(*this, U'+');
}
void Form1::minus() {
    appendOperator(*this, U'-');
}
void Form1::umnog() {
    appendOperator(*this, U'*');
}
void Form1::del() {
    appendOperator(*this, U'/');
}

// toch and the operator methods are silent; the click handlers add the beep, even when the key
// changed nothing.
void Form1::tochka_clicked() {
    toch();
    beep();
}
void Form1::cmdPlus_clicked() {
    plus();
    beep();
}
void Form1::cmdMinus_clicked() {
    minus();
    beep();
}
void Form1::cmdProizv_clicked() {
    umnog();
    beep();
}
void Form1::cmdDelen_clicked() {
    del();
    beep();
}

} // namespace calc
