// A calculator under test: a Form1 with a beep counter, key sequences by
// name, and the state they must leave, stated compactly.
#pragma once

#include "calc/Form1.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace calc::test {

class CountingBeeper : public Beeper {
  public:
    void beep() override { ++count; }
    int count = 0;
};

// The switchable keys as one string, in the columns of the key table:
// Zifra(0) tochka operators ( ) +/- 1/x Del =,=C ?   ('+' on, '-' off;
// '?' where keys that go together disagree).
std::string keyStates(const Form1& form);

// What a sequence must leave; members left at their defaults are not
// checked.
struct Expect {
    const char* expr = nullptr;   // curExpr
    const char* number = nullptr; // curNumber
    const char* text1 = nullptr;
    const char* dey = nullptr;
    int openBrackets = -99;
    int inBracket = -1; // 0 or 1
    const char* keys = nullptr;
    int beeps = -1;
    const char* lastLine = nullptr; // the newest tape entry
    int historyCount = -1;
};

class Calculator {
  public:
    explicit Calculator(Services services = {});

    // Runs space-separated keys: the on-screen keys by caption ("0".."9",
    // ".", "+", "-", "X", "/", "(", ")", "+/-", "1/x", "Del", "C", "=", "=C",
    // "?"), "Enter" and "Esc", and "k:chars" to type characters (a "_" in
    // them types a blank, a "<" a Backspace), "Up", "Down", "Ctrl+C",
    // "Ctrl+Shift+C", "Wheel:n" over the tape lines and "WheelN:n" over the
    // bar of tape line N, and "New" for the New command. A click on a disabled key is a failure of
    // the sequence: the window would ignore it. Also "Open", "Paste", "F9", "m:n"
    // for Exactness item n, "Hover:N:c" over character c of tape line N,
    // "Double:N" and "Right:N" on tape line N, "Tape:text" to append a tape
    // line that no key built, as a tape file can hold it ("_" a blank), and
    // "Undo" and "Redo". Each key but Undo and Redo runs as one user's
    // action (Form1::act).
    void run(std::string_view keys);

    // Puts a text on the line as a pick or a paste would, with the number.
    void setLine(std::string_view expr, std::string_view number);

    void check(const Expect& expect, const std::string& where) const;

    CountingBeeper beeper;
    Form1 form;

  private:
    void runKey(const std::string& key, std::string_view keys);
};

std::string utf8(const Text& text);

} // namespace calc::test

namespace calc::test {

// One row of a key-sequence table: from the start state, the keys, then the
// state they must leave.
struct Case {
    const char* name;
    const char* keys;
    Expect expect;
};

template <std::size_t N> void runTable(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        Calculator calc;
        calc.run(c.keys);
        calc.check(c.expect, std::string(c.name) + ": " + c.keys);
    }
}

} // namespace calc::test
