// The 24 on-screen keys in one table. Each row gives a key's objectName,
// caption and tool tip, its place and caption size, the index n of its
// picture Image1(n), its model in Form1, its Click handler, the keyboard's
// character for it, the column of the enabling table that switches it and
// its spoken name. The widgets, the click map, the picture map, the
// keyboard, the enabling and the tests read this table.
#pragma once

#include "calc/Form1.h"
#include "calc/key_table.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace calc {

// Where a key stands in the window's client area, in twips. Its picture
// lies at the same top left.
struct KeyPlace {
    int left, top, width, height;
};

// How the keyboard's character presses a key (keyboard.cpp).
enum class Typing {
    None,       // no character presses it
    Digit,      // the keyboard's own digit, which keeps a leading zero
    WhenOn,     // the key's Click, while the key is on
    Anyway,     // the key's Click, on or off
    Minus,      // the minus key, the sign change or the keyboard's own minus
    DeleteLast, // the deletion of Del, without the sound its Click adds
};

struct Typed {
    char32_t character = U'\0';
    Typing how = Typing::None;
    // The enabling row the character applies where a line is read as typed;
    // none for a character no key writes on the line.
    std::optional<Situation> writes;
};

struct OnScreenKey {
    std::string_view name; // objectName: "Zifra(3)", "tochka", "cmdPlus", ...
    std::u32string_view caption;
    const char* toolTip;  // English, UTF-8 (context "Keys"); "": none
    KeyPlace place;       // twips
    double captionPoints; // the size of the caption's font, in points
    int picture;          // n of Image1(n), 0 to 23, each used once
    controls::Key& (*model)(Form1&);
    void (*click)(Form1&); // the key's Click: Zifra_clicked(3), cmdPlus_clicked(), ...
    Typed typed;
    KeyColumn column;
    // What it does, for a screen reader: "3", "plus", ... English, with a
    // translation in the context "Keys" (shown translated by the window).
    std::string_view spokenName;
};

inline constexpr std::size_t kOnScreenKeyCount = 24;

// In the window's order: the three key rows from the top left (7 8 9 ( ) X
// Del, 4 5 6 . +/- / 1/x, 1 2 3 0 + - ?), then C, "= C" and "=" beside Text1.
const std::array<OnScreenKey, kOnScreenKeyCount>& onScreenKeys();

// The row of an objectName, or nullptr when no key has it.
const OnScreenKey* findOnScreenKey(std::string_view name);
// The row of the key the keyboard's character presses, or nullptr.
const OnScreenKey* findTypedKey(char32_t character);

} // namespace calc
