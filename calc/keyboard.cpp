#include "calc/Form1.h"

#include "calc/key_list.h"
#include "calc/key_table.h"
#include "calc/line_text.h"

namespace calc {

namespace {

// The keyboard's own digit: it beeps first, keeps a leading zero and tests
// Zifra(0) for "0". False when a refused "0" goes on to the focused control.
bool keyboardDigit(Form1& form, const OnScreenKey& key) {
    const char32_t d = key.typed.character;
    form.lineChanged();
    form.beep();
    form.Text1.text = U"0 ";
    if (d == U'0' && !key.model(form).enabled) {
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
        form.lineChanged();
        Text rest = form.curExpr.substr(0, form.curExpr.size() - 1);
        form.curExpr = controls::trim(rest) + (c == U'+' ? U'-' : U'+');
        form.showCurrentLine();
    } else {
        form.minus();
    }
    form.beep();
}

// "-": the minus key while the keyboard minus subtracts, else the sign
// change where it is on, else the keyboard's own minus.
void typedMinus(Form1& form, const OnScreenKey& minusKey) {
    if (form.settings.keyboardMinus) {
        if (minusKey.model(form).enabled) {
            minusKey.click(form);
        }
    } else if (form.Command3.enabled) {
        form.Command3_clicked();
    } else {
        keyboardMinus(form);
    }
}

} // namespace

bool Form1::KeyPress(char32_t character) {
    const OnScreenKey* key = findTypedKey(character);
    if (key == nullptr) {
        return true; // taken, and nothing happens
    }
    switch (key->typed.how) {
    case Typing::Digit:
        if (curExpr.size() < line::kMaxExpr && curNumber.size() < line::kMaxNumber) {
            return keyboardDigit(*this, *key);
        }
        return true;
    case Typing::WhenOn:
        if (key->model(*this).enabled) {
            key->click(*this);
        }
        return true;
    case Typing::Anyway:
        key->click(*this);
        return true;
    case Typing::Minus:
        typedMinus(*this, *key);
        return true;
    case Typing::DeleteLast:
        Backspace();
        return true;
    case Typing::None:
        break;
    }
    return true;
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
