#include "core_fixture.h"

#include "tape/numberAt.h"

#include <functional>
#include <random>
#include <string_view>
#include <vector>

namespace calc::test {
namespace {

struct OnScreenKey {
    const char* name;
    std::function<const controls::Key&(const Form1&)> key;
    std::function<void(Form1&)> click;
};

const std::vector<OnScreenKey>& onScreenKeys() {
    static const std::vector<OnScreenKey> keys = [] {
        std::vector<OnScreenKey> k;
        for (int d = 0; d <= 9; ++d) {
            k.push_back({"digit",
                         [d](const Form1& f) -> const controls::Key& {
                             return f.Zifra[static_cast<std::size_t>(d)];
                         },
                         [d](Form1& f) { f.Zifra_clicked(d); }});
        }
        const auto add = [&k](const char* name, controls::Key Form1::*key, void (Form1::*click)()) {
            k.push_back({name, [key](const Form1& f) -> const controls::Key& { return f.*key; },
                         [click](Form1& f) { (f.*click)(); }});
        };
        add(".", &Form1::tochka, &Form1::tochka_clicked);
        add("+", &Form1::cmdPlus, &Form1::cmdPlus_clicked);
        add("-", &Form1::cmdMinus, &Form1::cmdMinus_clicked);
        add("X", &Form1::cmdProizv, &Form1::cmdProizv_clicked);
        add("/", &Form1::cmdDelen, &Form1::cmdDelen_clicked);
        add("(", &Form1::cmdLSkobka, &Form1::cmdLSkobka_clicked);
        add(")", &Form1::cmdRSkobka, &Form1::cmdRSkobka_clicked);
        add("+/-", &Form1::Command3, &Form1::Command3_clicked);
        add("1/x", &Form1::Command5, &Form1::Command5_clicked);
        add("Del", &Form1::CE, &Form1::CE_clicked);
        add("C", &Form1::C, &Form1::C_clicked);
        add("=", &Form1::Command2, &Form1::Command2_clicked);
        add("=C", &Form1::CO, &Form1::CO_clicked);
        add("?", &Form1::Command4, &Form1::Command4_clicked);
        add("Esc", &Form1::Command6, &Form1::Command6_clicked);
        add("Enter", &Form1::Command7, &Form1::Command7_clicked);
        return k;
    }();
    return keys;
}

// What must hold after every event; "" when it does.
std::string broken(const Form1& f) {
    const auto same = [](std::initializer_list<const controls::Key*> keys) {
        for (const controls::Key* k : keys) {
            if (k->enabled != (*keys.begin())->enabled) {
                return false;
            }
        }
        return true;
    };
    if (!same({&f.cmdPlus, &f.cmdMinus, &f.cmdProizv, &f.cmdDelen})) {
        return "the operator keys disagree";
    }
    for (int d = 1; d <= 9; ++d) {
        if (!f.Zifra[static_cast<std::size_t>(d)].enabled) {
            return "a digit key 1 to 9 is off";
        }
    }
    if (!f.C.enabled) {
        return "C is off";
    }
    const std::size_t len = f.curExpr.size();
    Text shown = f.curExpr;
    // The window never starts inside the last number, so a last number of
    // 23 characters or more leaves the whole line on dey.
    const std::size_t lastNumber =
        tape::numberAt(f.curExpr, static_cast<std::int16_t>(std::min<std::size_t>(len, 32767)))
            .size();
    if (len > 23 && lastNumber < 23) {
        shown = f.curExpr.substr(len - 24);
    }
    if (f.dey.caption != shown) {
        return "dey shows \"" + utf8(f.dey.caption) + "\" for \"" + utf8(f.curExpr) + "\"";
    }
    if (f.tape.historyCount < 5 || f.tape.historyCount > 1001) {
        return "historyCount " + std::to_string(f.tape.historyCount);
    }
    if (f.openBrackets < 0) {
        return "openBrackets below 0";
    }
    return {};
}

constexpr std::u32string_view kTyped = U"0123456789.+-*/() =\bx";

// Runs a seeded random sequence; returns the first broken rule with the
// events that led to it.
std::string runSequence(Calculator& calc, std::uint32_t seed, int events) {
    std::mt19937 random(seed);
    std::string trail;
    const auto& keys = onScreenKeys();
    for (int n = 0; n < events; ++n) {
        Form1& f = calc.form;
        if (random() % 3 == 0) {
            const char32_t c = kTyped[random() % kTyped.size()];
            trail += " k:" + (c == U'\b' ? std::string("<") : utf8(Text(1, c)));
            f.KeyPress(c);
        } else {
            std::vector<const OnScreenKey*> enabled;
            for (const OnScreenKey& k : keys) {
                if (k.key(f).enabled) {
                    enabled.push_back(&k);
                }
            }
            const OnScreenKey& k = *enabled[random() % enabled.size()];
            trail += std::string(" ") + k.name;
            k.click(f);
        }
        const std::string why = broken(f);
        if (!why.empty()) {
            return why + " (seed " + std::to_string(seed) + ", after" + trail + ")";
        }
    }
    return {};
}

TEST(Property, RandomClicksAndTypingKeepTheRules) {
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        Calculator calc;
        const std::string why = runSequence(calc, seed, 60);
        ASSERT_TRUE(why.empty()) << why;
    }
}

TEST(Property, LongRunOverAFullTape) {
    Calculator calc;
    tape::Tape& t = calc.form.tape;
    for (int k = 5; k < 995; ++k) {
        t.history[static_cast<std::size_t>(k)] = U"1=1";
    }
    t.historyCount = 995;
    const std::string why = runSequence(calc, 4242, 20000);
    ASSERT_TRUE(why.empty()) << why;
    EXPECT_EQ(t.historyCount, 1001); // the run filled the tape and went on
}

} // namespace
} // namespace calc::test
