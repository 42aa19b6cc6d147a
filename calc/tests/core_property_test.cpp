#include "core_fixture.h"

#include "calc/key_list.h"
#include "calc/typed_keys.h"

#include "tape/numberAt.h"

#include <functional>
#include <random>
#include <string_view>
#include <vector>

namespace calc::test {
namespace {

// What a random sequence may press: the on-screen keys, Esc and Enter.
struct Press {
    std::string name; // as Calculator::run spells it, so a trail can be replayed
    controls::Key& (*key)(Form1&);
    void (*click)(Form1&);
};

const std::vector<Press>& presses() {
    static const std::vector<Press> all = [] {
        std::vector<Press> p;
        for (const OnScreenKey& k : onScreenKeys()) {
            std::string caption;
            for (const char32_t c : k.caption) {
                if (c != U' ') {
                    caption += utf8(Text(1, c));
                }
            }
            p.push_back({caption, k.model, k.click});
        }
        p.push_back({"Esc", [](Form1& f) -> controls::Key& { return f.Command6; },
                     [](Form1& f) { f.Command6_clicked(); }});
        p.push_back({"Enter", [](Form1& f) -> controls::Key& { return f.Command7; },
                     [](Form1& f) { f.Command7_clicked(); }});
        return p;
    }();
    return all;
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

// "0" and "." as typing the line afresh leaves them; "" when they are. The
// empty line keeps what "C", "= C" and Del leave.
std::string digitKeysFault(Form1& f) {
    if (f.curExpr.empty()) {
        return {};
    }
    const bool zero = f.Zifra[0].enabled;
    const bool point = f.tochka.enabled;
    const std::vector<bool> keys = keyStates(f);
    digitKeysAsTyped(f);
    const bool typedZero = f.Zifra[0].enabled;
    const bool typedPoint = f.tochka.enabled;
    setKeyStates(f, keys);
    if (zero != typedZero) {
        return std::string("\"0\" is ") + (zero ? "on" : "off") + " on \"" + utf8(f.curExpr) + "\"";
    }
    if (point != typedPoint) {
        return std::string("\".\" is ") + (point ? "on" : "off") + " on \"" + utf8(f.curExpr) +
               "\"";
    }
    return {};
}

constexpr std::u32string_view kTyped = U"0123456789.+-*/() =\bx";

// Runs a seeded random sequence; returns the first broken rule with the
// events that led to it.
std::string runSequence(Calculator& calc, std::uint32_t seed, int events) {
    std::mt19937 random(seed);
    std::string trail;
    const auto& keys = presses();
    for (int n = 0; n < events; ++n) {
        Form1& f = calc.form;
        const std::size_t before = f.curExpr.size();
        bool deletes = false;
        if (random() % 3 == 0) {
            const char32_t c = kTyped[random() % kTyped.size()];
            trail += " k:" + (c == U'\b' ? std::string("<") : utf8(Text(1, c)));
            deletes = c == U'\b';
            f.KeyPress(c);
        } else {
            std::vector<const Press*> enabled;
            for (const Press& k : keys) {
                if (k.key(f).enabled) {
                    enabled.push_back(&k);
                }
            }
            const Press& k = *enabled[random() % enabled.size()];
            trail += " " + k.name;
            deletes = k.name == "Del" || k.name == "Esc";
            k.click(f);
        }
        std::string why = broken(f);
        if (why.empty()) {
            why = digitKeysFault(f);
        }
        if (why.empty() && deletes && before > 0 && f.curExpr.size() >= before) {
            why = "Del left \"" + utf8(f.curExpr) + "\" as long as it was";
        }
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
