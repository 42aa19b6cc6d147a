#include "core_fixture.h"

#include "calc/key_list.h"
#include "calc/wheel.h"

#include <algorithm>
#include <sstream>

namespace calc::test {

namespace {

// Gives '?' for mixed keys, so a group that must switch together shows a disagreement: three keys
// on and one off set both flags.
char state(std::initializer_list<const controls::Key*> keys) {
    bool on = false;
    bool off = false;
    for (const controls::Key* k : keys) {
        (k->enabled ? on : off) = true;
    }
    return on && off ? '?' : on ? '+' : '-';
}

// The on-screen key whose caption, without its blanks, is the given text
// ("+/-" is "+/ -", "=C" is "= C").
const OnScreenKey* keyByCaption(std::string_view caption) {
    for (const OnScreenKey& k : onScreenKeys()) {
        Text compact;
        for (const char32_t c : k.caption) {
            if (c != U' ') {
                compact += c;
            }
        }
        if (utf8(compact) == caption) {
            return &k;
        }
    }
    return nullptr;
}

Services withBeeper(Services s, Beeper& beeper) {
    s.beeper = &beeper;
    return s;
}

// "Open", "Paste", "F9", "m:n", "Hover:N:c", "Double:N", "Right:N",
// "Tape:text". False for any other key.
bool runCommand(Form1& form, const std::string& key) {
    if (key.rfind("Tape:", 0) == 0) {
        std::string line = key.substr(5);
        std::replace(line.begin(), line.end(), '_', ' ');
        form.tape.append(controls::fromUtf8(line));
    } else if (key == "Open") {
        form.mnuOpen_clicked();
    } else if (key == "Paste") {
        form.mnuPaste_clicked();
    } else if (key == "F9") {
        form.F9_pressed();
    } else if (key.rfind("m:", 0) == 0) {
        form.m_clicked(std::stoi(key.substr(2)));
    } else if (key.rfind("Hover:", 0) == 0 && key.size() > 8) {
        const int character = std::stoi(key.substr(8));
        form.deyN_MouseMove(key[6] - '0', (character - 1) * 148 + 74);
    } else if (key.rfind("Double:", 0) == 0 && key.size() == 8) {
        form.deyN_MouseUp(key[7] - '0', MouseButton::Left);
    } else if (key.rfind("Right:", 0) == 0 && key.size() == 7) {
        form.deyN_MouseUp(key[6] - '0', MouseButton::Right);
    } else {
        return false;
    }
    return true;
}

// Up, Down, Ctrl+C, Ctrl+Shift+C, "Wheel:n" over the tape lines and
// "WheelN:n" over the bar of tape line N (notches above 0 toward newer
// entries or to the right). False for any other key.
bool runBesideKeys(Form1& form, const std::string& key) {
    if (key == "Up") {
        form.recallUp();
    } else if (key == "Down") {
        form.recallDown();
    } else if (key == "Ctrl+C") {
        form.copyResult();
    } else if (key == "Ctrl+Shift+C") {
        form.copyNewestLine();
    } else if (key.rfind("Wheel:", 0) == 0) {
        form.tapeLines_MouseWheel(std::stoi(key.substr(6)));
    } else if (key.rfind("Wheel", 0) == 0 && key.size() > 7 && key[6] == ':') {
        arrowSteps(form.tape.bar(key[5] - '0'), std::stoi(key.substr(7)));
    } else {
        return false;
    }
    return true;
}

} // namespace

std::string utf8(const Text& text) {
    return controls::toUtf8(text);
}

std::string keyStates(const Form1& f) {
    return {state({&f.Zifra[0]}),
            state({&f.tochka}),
            state({&f.cmdPlus, &f.cmdMinus, &f.cmdProizv, &f.cmdDelen}),
            state({&f.cmdLSkobka}),
            state({&f.cmdRSkobka}),
            state({&f.Command3}),
            state({&f.Command5}),
            state({&f.CE}),
            state({&f.Command2, &f.CO}),
            state({&f.Command4})};
}

Calculator::Calculator(Services services) : form(withBeeper(std::move(services), beeper)) {}

void Calculator::run(std::string_view keys) {
    std::istringstream in{std::string(keys)};
    std::string key;
    while (in >> key) {
        if (key == "Undo") {
            form.mnuUndo_clicked();
        } else if (key == "Redo") {
            form.mnuRedo_clicked();
        } else {
            form.act([this, &key, keys] { runKey(key, keys); });
        }
    }
}

void Calculator::runKey(const std::string& key, std::string_view keys) {
    if (key.rfind("k:", 0) == 0) {
        for (const char c : key.substr(2)) {
            form.KeyPress(c == '_' ? U' ' : c == '<' ? U'\b' : static_cast<char32_t>(c));
        }
        return;
    }
    if (runBesideKeys(form, key) || runCommand(form, key)) {
        return;
    }
    if (key == "New") {
        form.mnuNew_clicked();
    } else if (key == "Enter") {
        form.Command7_clicked();
    } else if (key == "Esc") {
        form.Command6_clicked();
    } else if (const OnScreenKey* k = keyByCaption(key)) {
        if (k->model(form).enabled) {
            k->click(form);
        } else {
            ADD_FAILURE() << "the key " << key << " is disabled in \"" << keys << "\"";
        }
    } else {
        ADD_FAILURE() << "unknown key " << key;
    }
}

void Calculator::setLine(std::string_view expr, std::string_view number) {
    form.curExpr = controls::fromUtf8(expr);
    form.curNumber = controls::fromUtf8(number);
    form.showCurrentLine();
}

void Calculator::check(const Expect& e, const std::string& where) const {
    SCOPED_TRACE(where);
    // A null pointer skips the comparison, while "" demands an empty text. The EXPECT checks go on
    // after a mismatch, so one call can report several wrong fields.
    if (e.expr != nullptr) {
        EXPECT_EQ(utf8(form.curExpr), e.expr) << "curExpr";
    }
    if (e.number != nullptr) {
        EXPECT_EQ(utf8(form.curNumber), e.number) << "curNumber";
    }
    if (e.text1 != nullptr) {
        EXPECT_EQ(utf8(form.Text1.text), e.text1) << "Text1";
    }
    if (e.dey != nullptr) {
        EXPECT_EQ(utf8(form.dey.caption), e.dey) << "dey";
    }
    if (e.openBrackets != -99) {
        EXPECT_EQ(form.openBrackets, e.openBrackets) << "openBrackets";
    }
    if (e.inBracket != -1) {
        EXPECT_EQ(form.inBracket, e.inBracket == 1) << "inBracket";
    }
    if (e.keys != nullptr) {
        EXPECT_EQ(keyStates(form), e.keys) << "keys: Zifra(0) . ops ( ) +/- 1/x Del = ?";
    }
    if (e.beeps != -1) {
        EXPECT_EQ(beeper.count, e.beeps) << "beeps";
    }
    if (e.lastLine != nullptr) {
        // historyCount is one past the newest entry, so it must be at least 1 here: with 8 entries
        // the newest is history[7].
        EXPECT_EQ(utf8(form.tape.history[static_cast<std::size_t>(form.tape.historyCount - 1)]),
                  e.lastLine)
            << "newest tape line";
    }
    if (e.historyCount != -1) {
        EXPECT_EQ(form.tape.historyCount, e.historyCount) << "historyCount";
    }
}

} // namespace calc::test
