// The tape: the list of finished lines and its five-line view (dey2 to
// dey6 with their horizontal bars sdey2 to sdey6, and VSl1).
#pragma once

#include "controls/controls.h"

#include <array>
#include <cstdint>

namespace tape {

using controls::Text;

inline constexpr int kHistorySize = 1001; // entries 0 to 1000

// The positions IzStek shows a view at: 6 to 999, p showing entries p-5 to
// p-1.
inline constexpr bool isViewPosition(int p) {
    return p > 5 && p < 1000;
}

class Tape {
  public:
    Tape();
    Tape(const Tape&) = delete;
    Tape& operator=(const Tape&) = delete;

    std::array<Text, kHistorySize> history;
    std::int16_t historyCount = 5; // entries in use; the next free index

    // dey6 is the top (oldest shown) line, dey2 the bottom (newest shown).
    controls::Label dey2, dey3, dey4, dey5, dey6;
    controls::ScrollBar sdey2{controls::kLineBarStart}, sdey3{controls::kLineBarStart},
        sdey4{controls::kLineBarStart}, sdey5{controls::kLineBarStart},
        sdey6{controls::kLineBarStart};
    controls::ScrollBar VSl1{controls::kTapeBarStart};

    // N = 2 to 6.
    controls::Label& label(int N);
    controls::ScrollBar& bar(int N);

    // The intro block as entries 0 to 4, every later entry empty, and
    // historyCount 5. The labels keep what they show.
    void fillIntro();
    // fillIntro, and the labels show the intro block: dey6 entry 0 down to
    // dey2 entry 4. Bars and VSl1 keep their values.
    void startOver();

    // Stores the line at historyCount, counts it and shows the newest five.
    void append(const Text& line);
    // Shows the five entries below position p (IzStek: "from the stack").
    void IzStek(std::int16_t p);
    // IzStek at historyCount, and the newest five also at 1000 and 1001,
    // which IzStek ignores: after Open the labels show the file's last
    // lines, not lines whose entries the file replaced.
    void showNewest();
    // Horizontal window of tape label N, run by the Change of sdeyN.
    void chan(int N);
    // Change of VSl1.
    void VSl1_Change();

    // The entry label N shows: the one the last view put there, or the
    // newer one whose window its bar drew since; -1 when it shows none.
    // At start and after New, the intro block's: dey2 entry 4 to dey6 entry 0.
    int shownEntry(int N) const;

    // What the view shows: the five labels, their bars, VSl1 and the entries
    // behind the labels. restoreView puts it back without running a Change.
    struct View {
        std::array<Text, 5> captions; // dey2 to dey6
        std::array<controls::ScrollBar::State, 5> bars;
        controls::ScrollBar::State VSl1;
        std::array<int, 7> shown;
        bool operator==(const View&) const = default;
    };
    View view() const;
    void restoreView(const View& v);

  private:
    // IzStek without its range check; position p shows entries p-5 to p-1.
    void showView(int p);
    void showIntroEntries();

    std::array<int, 7> shown{}; // [2] to [6], as shownEntry
};

} // namespace tape
