/*
 * Holds the on-screen keys as rows fixed at compile time and finds a row by object name or by
 * typed character. Small templates turn a control and a Click handler of Form1 into plain function
 * pointers, so a row keeps no state and works on whichever form it is passed. Three static
 * assertions check the rows against each other and stop the build when one breaks a rule that the
 * lookups, the pictures or the enabling rely on. KeyPress takes its row from findTypedKey, while
 * applyKeys walks the whole array through onScreenKeys.
 */
#include "calc/key_list.h"

#include "controls/translate.h"

namespace calc {

namespace {

// The digit is a template argument, so digitKey<7> is a function of its own whose address fits the
// row's model pointer. The reference leads into the form passed in: setting enabled through it
// switches that form's key.
template <std::size_t D> controls::Key& digitKey(Form1& f) {
    return f.Zifra[D];
}
template <int D> void digitClick(Form1& f) {
    f.Zifra_clicked(D);
}
// Digits are elements of an array, which a pointer to member cannot name. Wrapping both kinds in
// functions gives the rows one model type.
template <controls::Key Form1::*K> controls::Key& memberKey(Form1& f) {
    return f.*K;
}
template <void (Form1::*H)()> void memberClick(Form1& f) {
    (f.*H)();
}

// The size of most keys, in twips.
constexpr KeyPlace at(int left, int top) {
    // at(1320, 3000) gives {1320, 3000, 456, 372}. A key of another size writes its four numbers
    // out, as Zifra(7) does with a width of 420.
    return {left, top, 456, 372};
}

// Indexed by the digit itself, so the order must stay.
constexpr std::array<std::string_view, 10> kDigitNames{"0", "1", "2", "3", "4",
                                                       "5", "6", "7", "8", "9"};

// Only "0" is switched: the other digits may follow anything.
template <int D>
constexpr OnScreenKey digit(std::string_view name, std::u32string_view caption, KeyPlace place) {
    // The picture index is the digit, which leaves 10 and above to the other keys. The caption's
    // first character is also the one typed: digit<7> with U"7" gets picture 7, the character U'7'
    // and AlwaysOn.
    return {.name = name,
            .caption = caption,
            .toolTip = "",
            .place = place,
            .captionPoints = 14.25,
            .picture = D,
            .model = digitKey<D>,
            .click = digitClick<D>,
            .typed = {caption[0], Typing::Digit, Situation::KeyboardDigit},
            .column = D == 0 ? KeyColumn::Zero : KeyColumn::AlwaysOn,
            .spokenName = kDigitNames[D]};
}
// Nothing ties K to H or to the name, so a new row must name the control and the handler of the
// same key.
template <controls::Key Form1::*K, void (Form1::*H)()>
constexpr OnScreenKey key(std::string_view name, std::u32string_view caption, int picture,
                          KeyPlace place, double captionPoints, KeyColumn column, Typed typed,
                          std::string_view spokenName, const char* toolTip = "") {
    // Designated initialisers must follow the member order of OnScreenKey: moving a member there
    // means moving it here and in digit().
    return {.name = name,
            .caption = caption,
            .toolTip = toolTip,
            .place = place,
            .captionPoints = captionPoints,
            .picture = picture,
            .model = memberKey<K>,
            .click = memberClick<H>,
            .typed = typed,
            .column = column,
            .spokenName = spokenName};
}

using F = Form1;
using Col = KeyColumn;
using S = Situation;
using T = Typing;

// Lefts step by 600 from 120, and tops by 480 from 3000 down to 3960. An empty {} for typed means
// that no character presses the key. A missing row would leave a zeroed one at the end, whose
// picture 0 repeats that of Zifra(0) and fails the check below.
constexpr std::array<OnScreenKey, kOnScreenKeyCount> kKeys{{
    digit<7>("Zifra(7)", U"7", {120, 3000, 420, 372}),
    digit<8>("Zifra(8)", U"8", {720, 3000, 420, 372}),
    digit<9>("Zifra(9)", U"9", at(1320, 3000)),
    key<&F::cmdLSkobka, &F::cmdLSkobka_clicked>("cmdLSkobka", U"(", 11, at(1920, 3000), 12,
                                                Col::LBracket, {U'(', T::WhenOn, S::OpenBracket},
                                                TABULON_TR_NOOP("Keys", "open bracket")),
    key<&F::cmdRSkobka, &F::cmdRSkobka_clicked>("cmdRSkobka", U")", 12, at(2520, 3000), 12,
                                                Col::RBracket, {U')', T::WhenOn, S::CloseBracket},
                                                TABULON_TR_NOOP("Keys", "close bracket")),
    key<&F::cmdProizv, &F::cmdProizv_clicked>("cmdProizv", U"X", 17, at(3120, 3000), 14.25,
                                              Col::Operators, {U'*', T::WhenOn, S::Operator},
                                              TABULON_TR_NOOP("Keys", "times")),
    key<&F::CE, &F::CE_clicked>(
        "CE", U"Del", 20, at(3720, 3000), 12, Col::Delete, {U'\b', T::DeleteLast, std::nullopt},
        TABULON_TR_NOOP("Keys", "delete"), TABULON_TR_NOOP("Keys", "Delete last symbol")),
    digit<4>("Zifra(4)", U"4", at(120, 3480)),
    digit<5>("Zifra(5)", U"5", at(720, 3480)),
    digit<6>("Zifra(6)", U"6", at(1320, 3480)),
    key<&F::tochka, &F::tochka_clicked>("tochka", U".", 10, at(1920, 3480), 14.25, Col::Point,
                                        {U'.', T::WhenOn, S::PointAdded},
                                        TABULON_TR_NOOP("Keys", "point")),
    key<&F::Command3, &F::Command3_clicked>("Command3", U"+/ -", 13, at(2520, 3480), 10.5,
                                            Col::Sign, {}, TABULON_TR_NOOP("Keys", "change sign")),
    key<&F::cmdDelen, &F::cmdDelen_clicked>("cmdDelen", U"/", 16, at(3120, 3480), 14.25,
                                            Col::Operators, {U'/', T::WhenOn, S::Operator},
                                            TABULON_TR_NOOP("Keys", "divided by")),
    key<&F::Command5, &F::Command5_clicked>("Command5", U"1/x", 19, at(3720, 3480), 10.5,
                                            Col::Reciprocal, {},
                                            TABULON_TR_NOOP("Keys", "reciprocal")),
    digit<1>("Zifra(1)", U"1", at(120, 3960)),
    digit<2>("Zifra(2)", U"2", at(720, 3960)),
    digit<3>("Zifra(3)", U"3", at(1320, 3960)),
    digit<0>("Zifra(0)", U"0", at(1920, 3960)),
    key<&F::cmdPlus, &F::cmdPlus_clicked>("cmdPlus", U"+", 14, at(2520, 3960), 14.25,
                                          Col::Operators, {U'+', T::WhenOn, S::Operator},
                                          TABULON_TR_NOOP("Keys", "plus")),
    key<&F::cmdMinus, &F::cmdMinus_clicked>("cmdMinus", U"-", 15, at(3120, 3960), 14.25,
                                            Col::Operators, {U'-', T::Minus, S::Operator},
                                            TABULON_TR_NOOP("Keys", "minus")),
    key<&F::Command4, &F::Command4_clicked>("Command4", U"?", 18, {3720, 3960, 450, 375}, 15.75,
                                            Col::Help, {}, TABULON_TR_NOOP("Keys", "help"),
                                            TABULON_TR_NOOP("Keys", "square root")),
    key<&F::C, &F::C_clicked>("C", U"C", 21, at(2520, 2400), 14.25, Col::AlwaysOn, {},
                              TABULON_TR_NOOP("Keys", "clear"), TABULON_TR_NOOP("Keys", "Clear")),
    key<&F::CO, &F::CO_clicked>(
        "CO", U"= C", 22, at(3120, 2400), 10.5, Col::Equals, {U' ', T::Anyway, std::nullopt},
        TABULON_TR_NOOP("Keys", "equals and clear"), TABULON_TR_NOOP("Keys", "Equal and clear")),
    key<&F::Command2, &F::Command2_clicked>("Command2", U"=", 23, at(3720, 2400), 14.25,
                                            Col::Equals, {}, TABULON_TR_NOOP("Keys", "equals"),
                                            TABULON_TR_NOOP("Keys", "Equal")),
}};

// Every name and spoken name once, every picture 0 to 23 once.
static_assert([] {
    // 24 rows with 24 different pictures inside 0 to 23 must use every one, so no final pass over
    // seen is needed.
    std::array<bool, kOnScreenKeyCount> seen{};
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const int p = kKeys[i].picture;
        // The range is tested first: a picture of -1 would otherwise become a huge index into
        // seen.
        if (p < 0 || p >= static_cast<int>(kOnScreenKeyCount) ||
            seen[static_cast<std::size_t>(p)]) {
            return false;
        }
        seen[static_cast<std::size_t>(p)] = true;
        // Comparing with the earlier rows alone meets each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            if (kKeys[j].name == kKeys[i].name || kKeys[j].spokenName == kKeys[i].spokenName) {
                return false;
            }
        }
    }
    return true;
}());

// Each typed character presses one key, and a key has a way to be typed
// exactly when it has a character.
static_assert([] {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const Typed& t = kKeys[i].typed;
        // A character without a way would be found by KeyPress and do nothing; a way without a
        // character could not be reached, as findTypedKey refuses U'\0'.
        if ((t.character == U'\0') != (t.how == Typing::None)) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            // Several rows have no character, and those may repeat. For a real one, findTypedKey
            // would return the first row and leave the second key out of reach.
            if (t.character != U'\0' && kKeys[j].typed.character == t.character) {
                return false;
            }
        }
    }
    return true;
}());

// Every column of the enabling table switches some key.
static_assert([] {
    std::array<bool, kSwitchedColumns> switched{};
    for (const OnScreenKey& k : kKeys) {
        // AlwaysOn has the value 10, one past the end of switched, so it must be skipped before
        // the cast.
        if (k.column != KeyColumn::AlwaysOn) {
            switched[static_cast<std::size_t>(k.column)] = true;
        }
    }
    // A column without a key would make its character in each row of the enabling table act on
    // nothing.
    for (const bool used : switched) {
        if (!used) {
            return false;
        }
    }
    return true;
}());

} // namespace

const std::array<OnScreenKey, kOnScreenKeyCount>& onScreenKeys() {
    return kKeys;
}

// The match is exact, including case and the index, as in "Zifra(3)". Names are unique, so the
// first hit is the sole one, and the pointer stays valid for the whole run.
const OnScreenKey* findOnScreenKey(std::string_view name) {
    for (const OnScreenKey& k : kKeys) {
        if (k.name == name) {
            return &k;
        }
    }
    return nullptr;
}

const OnScreenKey* findTypedKey(char32_t character) {
    // U'\0' marks the rows that cannot be typed; without this test the loop would return the first
    // of them, Command3.
    if (character == U'\0') {
        return nullptr;
    }
    // U'*' gives the row of cmdProizv, although its caption is "X". A letter such as U'x' matches
    // no row, and KeyPress then takes the key without acting.
    for (const OnScreenKey& k : kKeys) {
        if (k.typed.character == character) {
            return &k;
        }
    }
    return nullptr;
}

} // namespace calc
