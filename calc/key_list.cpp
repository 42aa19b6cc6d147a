#include "calc/key_list.h"

#include "controls/translate.h"

namespace calc {

namespace {

template <std::size_t D> controls::Key& digitKey(Form1& f) {
    return f.Zifra[D];
}
template <int D> void digitClick(Form1& f) {
    f.Zifra_clicked(D);
}
template <controls::Key Form1::*K> controls::Key& memberKey(Form1& f) {
    return f.*K;
}
template <void (Form1::*H)()> void memberClick(Form1& f) {
    (f.*H)();
}

constexpr std::array<std::string_view, 10> kDigitNames{"0", "1", "2", "3", "4",
                                                       "5", "6", "7", "8", "9"};

template <int D> constexpr OnScreenKey digit(std::string_view name, std::u32string_view caption) {
    return {name, caption, "", D, digitKey<D>, digitClick<D>, kDigitNames[D]};
}
template <controls::Key Form1::*K, void (Form1::*H)()>
constexpr OnScreenKey key(std::string_view name, std::u32string_view caption, int picture,
                          std::string_view spokenName, const char* toolTip = "") {
    return {name, caption, toolTip, picture, memberKey<K>, memberClick<H>, spokenName};
}

using F = Form1;

constexpr std::array<OnScreenKey, kOnScreenKeyCount> kKeys{{
    digit<7>("Zifra(7)", U"7"),
    digit<8>("Zifra(8)", U"8"),
    digit<9>("Zifra(9)", U"9"),
    key<&F::cmdLSkobka, &F::cmdLSkobka_clicked>("cmdLSkobka", U"(", 11,
                                                TABULON_TR_NOOP("Keys", "open bracket")),
    key<&F::cmdRSkobka, &F::cmdRSkobka_clicked>("cmdRSkobka", U")", 12,
                                                TABULON_TR_NOOP("Keys", "close bracket")),
    key<&F::cmdProizv, &F::cmdProizv_clicked>("cmdProizv", U"X", 17,
                                              TABULON_TR_NOOP("Keys", "times")),
    key<&F::CE, &F::CE_clicked>("CE", U"Del", 20, TABULON_TR_NOOP("Keys", "delete"),
                                TABULON_TR_NOOP("Keys", "Delete last symbol")),
    digit<4>("Zifra(4)", U"4"),
    digit<5>("Zifra(5)", U"5"),
    digit<6>("Zifra(6)", U"6"),
    key<&F::tochka, &F::tochka_clicked>("tochka", U".", 10, TABULON_TR_NOOP("Keys", "point")),
    key<&F::Command3, &F::Command3_clicked>("Command3", U"+/ -", 13,
                                            TABULON_TR_NOOP("Keys", "change sign")),
    key<&F::cmdDelen, &F::cmdDelen_clicked>("cmdDelen", U"/", 16,
                                            TABULON_TR_NOOP("Keys", "divided by")),
    key<&F::Command5, &F::Command5_clicked>("Command5", U"1/x", 19,
                                            TABULON_TR_NOOP("Keys", "reciprocal")),
    digit<1>("Zifra(1)", U"1"),
    digit<2>("Zifra(2)", U"2"),
    digit<3>("Zifra(3)", U"3"),
    digit<0>("Zifra(0)", U"0"),
    key<&F::cmdPlus, &F::cmdPlus_clicked>("cmdPlus", U"+", 14, TABULON_TR_NOOP("Keys", "plus")),
    key<&F::cmdMinus, &F::cmdMinus_clicked>("cmdMinus", U"-", 15, TABULON_TR_NOOP("Keys", "minus")),
    key<&F::Command4, &F::Command4_clicked>("Command4", U"?", 18, TABULON_TR_NOOP("Keys", "help"),
                                            TABULON_TR_NOOP("Keys", "square root")),
    key<&F::C, &F::C_clicked>("C", U"C", 21, TABULON_TR_NOOP("Keys", "clear"),
                              TABULON_TR_NOOP("Keys", "Clear")),
    key<&F::CO, &F::CO_clicked>("CO", U"= C", 22, TABULON_TR_NOOP("Keys", "equals and clear"),
                                TABULON_TR_NOOP("Keys", "Equal and clear")),
    key<&F::Command2, &F::Command2_clicked>("Command2", U"=", 23, TABULON_TR_NOOP("Keys", "equals"),
                                            TABULON_TR_NOOP("Keys", "Equal")),
}};

// Every name and spoken name once, every picture 0 to 23 once.
static_assert([] {
    std::array<bool, kOnScreenKeyCount> seen{};
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const int p = kKeys[i].picture;
        if (p < 0 || p >= static_cast<int>(kOnScreenKeyCount) ||
            seen[static_cast<std::size_t>(p)]) {
            return false;
        }
        seen[static_cast<std::size_t>(p)] = true;
        for (std::size_t j = 0; j < i; ++j) {
            if (kKeys[j].name == kKeys[i].name || kKeys[j].spokenName == kKeys[i].spokenName) {
                return false;
            }
        }
    }
    return true;
}());

} // namespace

const std::array<OnScreenKey, kOnScreenKeyCount>& onScreenKeys() {
    return kKeys;
}

const OnScreenKey* findOnScreenKey(std::string_view name) {
    for (const OnScreenKey& k : kKeys) {
        if (k.name == name) {
            return &k;
        }
    }
    return nullptr;
}

} // namespace calc
