#include "core_fixture.h"

#include "calc/wheel.h"

#include <sstream>

namespace calc::test {

namespace {

char state(std::initializer_list<const controls::Key*> keys) {
    bool on = false;
    bool off = false;
    for (const controls::Key* k : keys) {
        (k->enabled ? on : off) = true;
    }
    return on && off ? '?' : on ? '+' : '-';
}

Services withBeeper(Beeper& beeper) {
    Services s;
    s.beeper = &beeper;
    return s;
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

Calculator::Calculator() : form(withBeeper(beeper)) {}

void Calculator::run(std::string_view keys) {
    std::istringstream in{std::string(keys)};
    std::string key;
    while (in >> key) {
        if (key.rfind("k:", 0) == 0) {
            for (const char c : key.substr(2)) {
                form.KeyPress(c == '_' ? U' ' : c == '<' ? U'\b' : static_cast<char32_t>(c));
            }
            continue;
        }
        if (runBesideKeys(form, key)) {
            continue;
        }
        const auto click = [&](const controls::Key& k, void (Form1::*handler)()) {
            if (!k.enabled) {
                ADD_FAILURE() << "the key " << key << " is disabled in \"" << keys << "\"";
                return;
            }
            (form.*handler)();
        };
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            const int d = key[0] - '0';
            if (!form.Zifra[static_cast<std::size_t>(d)].enabled) {
                ADD_FAILURE() << "the key " << key << " is disabled in \"" << keys << "\"";
                continue;
            }
            form.Zifra_clicked(d);
        } else if (key == ".") {
            click(form.tochka, &Form1::tochka_clicked);
        } else if (key == "+") {
            click(form.cmdPlus, &Form1::cmdPlus_clicked);
        } else if (key == "-") {
            click(form.cmdMinus, &Form1::cmdMinus_clicked);
        } else if (key == "X") {
            click(form.cmdProizv, &Form1::cmdProizv_clicked);
        } else if (key == "/") {
            click(form.cmdDelen, &Form1::cmdDelen_clicked);
        } else if (key == "(") {
            click(form.cmdLSkobka, &Form1::cmdLSkobka_clicked);
        } else if (key == ")") {
            click(form.cmdRSkobka, &Form1::cmdRSkobka_clicked);
        } else if (key == "+/-") {
            click(form.Command3, &Form1::Command3_clicked);
        } else if (key == "1/x") {
            click(form.Command5, &Form1::Command5_clicked);
        } else if (key == "Del") {
            click(form.CE, &Form1::CE_clicked);
        } else if (key == "C") {
            click(form.C, &Form1::C_clicked);
        } else if (key == "=") {
            click(form.Command2, &Form1::Command2_clicked);
        } else if (key == "=C") {
            click(form.CO, &Form1::CO_clicked);
        } else if (key == "?") {
            click(form.Command4, &Form1::Command4_clicked);
        } else if (key == "Enter") {
            form.Command7_clicked();
        } else if (key == "Esc") {
            form.Command6_clicked();
        } else {
            ADD_FAILURE() << "unknown key " << key;
        }
    }
}

void Calculator::setLine(std::string_view expr, std::string_view number) {
    form.curExpr = controls::fromUtf8(expr);
    form.curNumber = controls::fromUtf8(number);
    form.showCurrentLine();
}

void Calculator::check(const Expect& e, const std::string& where) const {
    SCOPED_TRACE(where);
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
        EXPECT_EQ(utf8(form.tape.history[static_cast<std::size_t>(form.tape.historyCount - 1)]),
                  e.lastLine)
            << "newest tape line";
    }
    if (e.historyCount != -1) {
        EXPECT_EQ(form.tape.historyCount, e.historyCount) << "historyCount";
    }
}

} // namespace calc::test
