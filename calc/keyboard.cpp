#include "calc/Form1.h"

#include "calc/key_table.h"
#include "calc/line_text.h"

namespace calc {

namespace {

// The keyboard's own digit: it beeps first, keeps a leading zero and tests
// Zifra(0) for "0". False when a refused "0" goes on to the focused control.
bool keyboardDigit(Form1& form, char32_t d) {
    form.beep();
    form.Text1.text = U"0 ";
    if (d == U'0' && !form.Zifra[0].enabled) {
        return false;
    }
    if (line::last(form.curExpr) == U')') {
        form.curExpr += U'*';
    }
    form.curExpr += d;
    form.curNumber += d;
    form.Text1.text = line::withBlank(form.curNumber);
    form.showCurrentLine();
    applyKeys(form, Situation::KeyboardDigit);
    return true;
}

// "-" while the sign change is off: swap a trailing "+" or "-", else enter a
// minus (after "*" or "/" a negative sign; on an empty line the sign of the
// first number).
void keyboardMinus(Form1& form) {
    const char32_t c = line::last(form.curExpr);
    if (c == U'+' || c == U'-') {
        Text rest = form.curExpr.substr(0, form.curExpr.size() - 1);
        form.curExpr = controls::trim(rest) + (c == U'+' ? U'-' : U'+');
        form.showCurrentLine();
    } else {
        form.minus();
    }
    form.beep();
}

} // namespace

bool Form1::KeyPress(char32_t character) {
    // Runs op and beeps when the key is enabled.
    const auto ifEnabled = [this](const controls::Key& key, void (Form1::*op)()) {
        if (key.enabled) {
            (this->*op)();
            beep();
        }
    };
    switch (character) {
    case U'0':
    case U'1':
    case U'2':
    case U'3':
    case U'4':
    case U'5':
    case U'6':
    case U'7':
    case U'8':
    case U'9':
        if (curExpr.size() < line::kMaxExpr && curNumber.size() < line::kMaxNumber) {
            return keyboardDigit(*this, character);
        }
        return true;
    case U'.':
        ifEnabled(tochka, &Form1::toch);
        return true;
    case U'/':
        ifEnabled(cmdDelen, &Form1::del);
        return true;
    case U'-':
        if (settings.keyboardMinus) {
            ifEnabled(cmdMinus, &Form1::minus);
        } else if (Command3.enabled) {
            otriz();
            beep();
        } else {
            keyboardMinus(*this);
        }
        return true;
    case U'+':
        ifEnabled(cmdPlus, &Form1::plus);
        return true;
    case U'*':
        ifEnabled(cmdProizv, &Form1::umnog);
        return true;
    case U'(':
        ifEnabled(cmdLSkobka, &Form1::LSk);
        return true;
    case U')':
        ifEnabled(cmdRSkobka, &Form1::RSk);
        return true;
    case U' ':
        COch();
        beep();
        return true;
    case U'\b':
        Backspace();
        return true;
    default:
        return true; // taken, and nothing happens
    }
}

bool Form1::F9_pressed() {
    if (!settings.keyboardMinus) {
        return false;
    }
    if (Command3.enabled) {
        Command3_clicked();
    }
    return true;
}

} // namespace calc
