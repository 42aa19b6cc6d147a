#include "calc/Form1.h"

#include "calc/key_table.h"
#include "calc/line_text.h"
#include "calc/typed_keys.h"
#include "parser/number_text.h"

#include <algorithm>

namespace calc {

namespace {

// The number with its sign flipped, as the line writes it: "0.5" gives
// "-0.5", "5." gives "-5".
Text negated(const Text& number) {
    Text s = controls::fromUtf8(parser::numberText(-controls::valueOf(number)));
    if (!s.empty() && s.front() == U'.') {
        s.insert(s.begin(), U'0');
    } else if (s.size() >= 2 && s[0] == U'-' && s[1] == U'.') {
        s.insert(1, 1, U'0');
    }
    return s;
}

void dropTrailingPoint(Form1& form) {
    if (line::last(form.curExpr) == U'.') {
        line::dropLast(form.curExpr);
        form.showCurrentLine();
    }
}

// The four scans of a sign change inside a longer line, from the character
// before the last towards the front; true when one changed the line.
bool flipSignInLine(Text& e) {
    const auto L = static_cast<long>(e.size());
    const auto c = [&](long k) { return e[static_cast<std::size_t>(k - 1)]; };
    for (long i = L - 1; i >= 2; --i) { // a negative sign after an operator goes
        if (c(i) == U'-' && line::isOneOf(c(i - 1), U"*/()")) {
            e.erase(static_cast<std::size_t>(i - 1), 1);
            return true;
        }
        if (line::isOneOf(c(i), U"*/()-+")) {
            break;
        }
    }
    for (long i = L - 1; i >= 2; --i) { // a plus becomes a minus
        if (c(i) == U'+') {
            e[static_cast<std::size_t>(i - 1)] = U'-';
            return true;
        }
        if (line::isOneOf(c(i), U"*/()-")) {
            break;
        }
    }
    for (long i = L - 1; i >= 2; --i) { // a minus becomes a plus
        if (c(i) == U'-') {
            e[static_cast<std::size_t>(i - 1)] = U'+';
            return true;
        }
        if (line::isOneOf(c(i), U"*/()")) {
            break;
        }
    }
    for (long i = L - 1; i >= 1; --i) { // a sign goes in after an operator
        if (line::isOneOf(c(i), U"*/()")) {
            e.insert(static_cast<std::size_t>(i), 1, U'-');
            return true;
        }
        if (c(i) == U'-') {
            break;
        }
    }
    return false;
}

} // namespace

void Form1::LSk() {
    lineChanged();
    dropTrailingPoint(*this);
    inBracket = true;
    const char32_t c = line::last(curExpr);
    curExpr += controls::isDigit(c) || c == U')' ? U"*(" : U"(";
    ++openBrackets;
    showCurrentLine();
    curNumber.clear();
    Text1.text = U"0 ";
    applyKeys(*this, Situation::OpenBracket);
}

void Form1::RSk() {
    lineChanged();
    dropTrailingPoint(*this);
    inBracket = false;
    if (curExpr.empty()) {
        return; // nothing to close
    }
    if (line::endsWithOneOf(curExpr, U"(*/-+")) {
        inBracket = true; // no bracket right after an operator or "("
        return;
    }
    curExpr += U')';
    --openBrackets;
    showCurrentLine();
    curNumber.clear();
    Text1.text = U"0 ";
    applyKeys(*this, Situation::CloseBracket);
    inBracket = false;
}

void Form1::otriz() {
    // Reading the last character of an empty line fails: the sign change
    // ends there, with nothing changed (the key still beeps).
    if (curExpr.empty() || line::last(curExpr) == U'-') {
        return;
    }
    lineChanged();
    // The line is the number being typed. A deletion can leave "(" as the
    // number: that line is a bracket, which the next case turns.
    if (controls::trim(curExpr) == controls::trim(curNumber) &&
        curNumber.find_first_of(U"()") == Text::npos) {
        curExpr = negated(curNumber);
        curNumber = curExpr;
        dey.caption = curExpr;
        Text1.text = curNumber;
        digitKeysAsTyped(*this); // "5." becomes -5: the point may be typed again
        return;
    }
    const Text trimmed = controls::trim(curExpr);
    if (trimmed == U"(" || trimmed == U"-(") {
        curExpr = trimmed == U"(" ? U"-(" : U"(";
        dey.caption = curExpr;
        return;
    }
    if (!flipSignInLine(curExpr)) {
        applyKeys(*this, Situation::SignNotChanged);
        return;
    }
    curNumber = negated(curNumber);
    Text1.text = line::withBlank(curNumber);
    showCurrentLine();
    digitKeysAsTyped(*this); // a sign put in after ")" leaves an operator
}

void Form1::cmdLSkobka_clicked() {
    LSk();
    beep();
}
void Form1::cmdRSkobka_clicked() {
    RSk();
    beep();
}
void Form1::Command3_clicked() {
    otriz();
    beep();
}

void Form1::Command5_clicked() {
    lineChanged();
    curExpr += U"1/"; // written where the next number goes
    showCurrentLine();
    curNumber.clear();
    Text1.text = U"0 ";
    applyKeys(*this, Situation::Reciprocal);
    beep();
}

void Form1::bracketsFromLine() {
    int open = 0;
    char32_t lastBracket = 0;
    for (const char32_t c : curExpr) {
        if (c == U'(') {
            ++open;
            lastBracket = c;
        } else if (c == U')') {
            open = std::max(open - 1, 0);
            lastBracket = c;
        }
    }
    openBrackets = static_cast<std::int16_t>(std::min(open, 32767));
    inBracket = openBrackets >= 1 && lastBracket == U'(';
    applyKeys(*this, Situation::BracketsCounted);
}

} // namespace calc
