// The 24 on-screen keys in one table. Each row gives a key's objectName,
// caption and tool tip, the index n of its picture Image1(n), its model in
// Form1, its Click handler and its spoken name. The window adds only places
// and fonts; the widgets, the click map, the picture map and the tests read
// this table.
#pragma once

#include "calc/Form1.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace calc {

struct OnScreenKey {
    std::string_view name; // objectName: "Zifra(3)", "tochka", "cmdPlus", ...
    std::u32string_view caption;
    const char* toolTip; // English, UTF-8 (context "Keys"); "": none
    int picture;         // n of Image1(n), 0 to 23, each used once
    controls::Key& (*model)(Form1&);
    void (*click)(Form1&); // the key's Click: Zifra_clicked(3), cmdPlus_clicked(), ...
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

} // namespace calc
