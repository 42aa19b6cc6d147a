#include "calc/typed_keys.h"

#include "calc/Form1.h"
#include "calc/key_list.h"
#include "calc/key_table.h"
#include "calc/line_text.h"

namespace calc {

void keysAsTyped(Form1& form) {
    // The rows that read the state read it as the line leaves it; only the
    // last bracket's row decides ")", and the count after it is the final one.
    applyKeys(form, Situation::Clear);
    const Text& e = form.curExpr;
    const auto pointsZeroAt = [&e](std::size_t i) { // "0." where a number begins
        return i + 1 < e.size() && e[i] == U'0' && e[i + 1] == U'.' &&
               (i == 0 || line::isOneOf(e[i - 1], U"+-*/("));
    };
    for (std::size_t i = 0; i < e.size(); ++i) {
        // The point key writes "0." where a number begins and "*0." after
        // ")"; no zero nor "*" could be typed there.
        if (pointsZeroAt(i) ||
            (e[i] == U'*' && i >= 1 && e[i - 1] == U')' && pointsZeroAt(i + 1))) {
            continue;
        }
        const OnScreenKey* key = findTypedKey(e[i]);
        if (key != nullptr && key->typed.writes) {
            applyKeys(form, *key->typed.writes);
        }
    }
}

void digitKeysAsTyped(Form1& form) {
    const std::vector<bool> before = keyStates(form);
    keysAsTyped(form);
    const bool zero = form.Zifra[0].enabled;
    const bool point = form.tochka.enabled;
    setKeyStates(form, before);
    form.Zifra[0].enabled = zero;
    form.tochka.enabled = point;
}

controls::Text typedNumber(std::u32string_view line) {
    std::size_t start = line.size();
    while (start > 0 && (controls::isDigit(line[start - 1]) || line[start - 1] == U'.')) {
        --start;
    }
    if (start == line.size()) {
        return {};
    }
    if (start >= 1 && line[start - 1] == U'-' &&
        (start == 1 || line::isOneOf(line[start - 2], U"*/("))) {
        --start;
    }
    return controls::Text(line.substr(start));
}

std::vector<bool> keyStates(Form1& form) {
    std::vector<bool> states;
    for (const OnScreenKey& key : onScreenKeys()) {
        states.push_back(key.model(form).enabled);
    }
    return states;
}

void setKeyStates(Form1& form, const std::vector<bool>& states) {
    std::size_t i = 0;
    for (const OnScreenKey& key : onScreenKeys()) {
        if (i < states.size()) {
            key.model(form).enabled = states[i++];
        }
    }
}

} // namespace calc
