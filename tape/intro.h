// The intro block: the five lines the tape starts with, at start-up and
// after New, and the captions the tape labels show before the first view.
#pragma once

#include <array>
#include <string_view>

namespace tape {

inline constexpr int kIntroLines = 5; // entries 0 to 4; historyCount after them

// Each line is 23 characters wide, as wide as the rule lines 0 and 4. The
// tape holds the second about-line in the window's language (Tape.cpp).
inline constexpr std::array<std::u32string_view, kIntroLines> kIntro = {
    U"_______________________", U"                       ", U"        Tabulon        ",
    U"  calculator with tape ", U"_______________________",
};

// dey6 and dey5 carry the product name on two lines; dey2 starts empty.
inline constexpr std::u32string_view kCaptionDey6 = U"       TB -";
inline constexpr std::u32string_view kCaptionDey5 = U"       Tabulon";
inline constexpr std::u32string_view kCaptionDey4 = U"       ";
inline constexpr std::u32string_view kCaptionDey3 = U"     ";
inline constexpr std::u32string_view kCaptionDey2 = U"";

} // namespace tape
