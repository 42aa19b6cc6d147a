#include "tape/Tape.h"
#include "tape/intro.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using controls::fromUtf8;
using controls::Text;
using controls::toUtf8;

// A tape as start-up leaves it: the intro block, five entries in use.
class TapeView : public ::testing::Test {
  protected:
    TapeView() { t.fillIntro(); }
    std::string caption(int N) { return toUtf8(t.label(N).caption); }
    void append(const std::string& line) { t.append(fromUtf8(line)); }
    // Fills the tape with numbered lines up to the given count.
    void fillTo(int count) {
        while (t.historyCount < count) {
            append("1+" + std::to_string(t.historyCount) + "=x");
        }
    }

    tape::Tape t;
};

TEST_F(TapeView, StartCaptionsShowTheNameUntilTheFirstView) {
    EXPECT_EQ(caption(6), "       TB -");
    EXPECT_EQ(caption(5), "       Tabulon");
    EXPECT_EQ(caption(4), "       ");
    EXPECT_EQ(caption(3), "     ");
    EXPECT_EQ(caption(2), "");
    for (const auto line : tape::kIntro) {
        EXPECT_EQ(line.size(), 23u);
    }
}

TEST_F(TapeView, FirstAppendShowsItBelowTheIntro) {
    append("2+3=5");
    EXPECT_EQ(t.historyCount, 6);
    EXPECT_EQ(caption(2), "2+3=5");
    for (int N = 3; N <= 6; ++N) {
        EXPECT_EQ(t.label(N).caption, t.history[static_cast<std::size_t>(7 - N)]) << N;
    }
    EXPECT_EQ(t.VSl1.value(), 6); // an append leaves VSl1 alone
    EXPECT_EQ(t.VSl1.max(), 1000);
}

TEST_F(TapeView, LongLinesShowTheirTailAndMoveTheirBar) {
    const std::string line26 = "1234567890+1234567890=2469";  // 26 characters
    const std::string line27 = "12345678901+1234567890=2468"; // 27 characters
    ASSERT_EQ(line26.size(), 26u);
    ASSERT_EQ(line27.size(), 27u);
    append(line26);
    EXPECT_EQ(caption(2), line26);
    EXPECT_EQ(t.sdey2.state(), controls::kLineBarStart);
    append(line27);
    EXPECT_EQ(caption(2), line27.substr(4));
    EXPECT_EQ(t.sdey2.max(), 27);
    EXPECT_EQ(t.sdey2.value(), 5);
    // The bar's change ran nested: its step is the number at character 4.
    EXPECT_EQ(t.sdey2.smallChange(), 11);
    EXPECT_EQ(t.sdey2.largeChange(), 11);
    // The older 26-character line moved up whole to dey3.
    EXPECT_EQ(caption(3), line26);
}

TEST_F(TapeView, WindowOfALongLineStopsBeforeItsLastNumber) {
    // 40 characters, the last number has 10: windows start at 1 to 29.
    const std::string line = "123456789+123456789+123456789=1234567890";
    ASSERT_EQ(line.size(), 40u);
    append(line);
    const Text newest = fromUtf8(line);
    t.sdey2.setValue(30); // start 29: the last window that may show
    EXPECT_EQ(t.label(2).caption, newest.substr(28, 27));
    EXPECT_EQ(t.sdey2.max(), 40);
    const Text shown = t.label(2).caption;
    t.sdey2.setValue(31); // start 30: the character before the last number
    EXPECT_EQ(t.label(2).caption, shown);
    EXPECT_EQ(t.sdey2.value(), 31);
    t.sdey2.setValue(2); // start 1: the step is the first number's length
    EXPECT_EQ(t.label(2).caption, newest.substr(0, 27));
    EXPECT_EQ(t.sdey2.smallChange(), 9);
}

TEST_F(TapeView, ZeroStepKeepsTheFormerStep) {
    append("1234567890*s3000000000+12=5"); // "s" right after "*"
    EXPECT_EQ(t.sdey2.smallChange(), 10);  // the number at character 4
    t.sdey2.setValue(13);                  // starts at the "s": no number there
    EXPECT_EQ(t.sdey2.smallChange(), 10);
    EXPECT_EQ(t.sdey2.largeChange(), 10);
    EXPECT_EQ(caption(2), "s3000000000+12=5");
}

TEST_F(TapeView, LineBarsFollowTheNewestEntriesWhateverTheViewShows) {
    fillTo(20);
    append("123456789012345678901234567890=1");
    t.VSl1.setValue(10); // the view shows entries 5 to 9
    EXPECT_EQ(t.label(2).caption, t.history[9]);
    t.sdey2.setValue(3);
    EXPECT_EQ(t.label(2).caption, t.history[20].substr(1, 27));
}

TEST_F(TapeView, EmptyNewestEntryMakesItsBarDoNothing) {
    t.historyCount = 8; // entries 5 to 7 empty, as after opening a short file
    t.dey2.caption = U"kept";
    t.sdey2.setValue(40);
    EXPECT_EQ(caption(2), "kept");
    EXPECT_EQ(t.sdey2.max(), 1000);
}

TEST_F(TapeView, ScrolledBackViewAndAppend) {
    fillTo(30);
    t.VSl1.setValue(12);
    EXPECT_EQ(t.VSl1.max(), 30);
    EXPECT_EQ(t.label(2).caption, t.history[11]);
    append("7*7=49");
    EXPECT_EQ(caption(2), "7*7=49");
    EXPECT_EQ(t.VSl1.value(), 12);
    t.VSl1.setValue(13);
    EXPECT_EQ(t.label(2).caption, t.history[12]);
    t.VSl1.setValue(900); // beyond the count: the newest five
    EXPECT_EQ(t.VSl1.value(), 31);
    EXPECT_EQ(caption(2), "7*7=49");
}

TEST_F(TapeView, VSl1BelowItsMinimumShowsTheIntro) {
    t.VSl1.setValue(7);
    t.VSl1.setValue(6);
    for (int N = 2; N <= 6; ++N) {
        EXPECT_EQ(t.label(N).caption, t.history[static_cast<std::size_t>(7 - N)]) << N;
    }
}

TEST_F(TapeView, IzStekIgnoresPositionsOutsideSixTo999) {
    fillTo(40);
    t.IzStek(20);
    const Text shown = t.label(2).caption;
    for (const std::int16_t p : {std::int16_t{5}, std::int16_t{0}, std::int16_t{-3},
                                 std::int16_t{1000}, std::int16_t{30000}}) {
        t.IzStek(p);
        EXPECT_EQ(t.label(2).caption, shown) << p;
    }
}

TEST_F(TapeView, TheLastEntriesAndAFullTape) {
    fillTo(999);
    const Text shownAt999 = t.label(2).caption;
    EXPECT_EQ(shownAt999, t.history[998]);
    append("a=1"); // count 1000: the refresh asks for 1000 and is ignored
    EXPECT_EQ(t.historyCount, 1000);
    EXPECT_EQ(t.label(2).caption, shownAt999);
    append("b=2"); // entry 1000, the last one, is still filled
    EXPECT_EQ(t.historyCount, 1001);
    EXPECT_EQ(toUtf8(t.history[1000]), "b=2");
    const Text oldest = t.history[6];
    append("c=3"); // full: entry 5 gives way, the intro stays
    EXPECT_EQ(t.historyCount, 1001);
    EXPECT_EQ(t.history[5], oldest);
    EXPECT_EQ(toUtf8(t.history[999]), "b=2");
    EXPECT_EQ(toUtf8(t.history[1000]), "c=3");
    EXPECT_EQ(t.history[4], Text(tape::kIntro[4]));
    EXPECT_EQ(caption(2), "c=3");
    EXPECT_EQ(caption(3), "b=2");
    // The line bars of a full tape still find their entries.
    t.sdey2.setValue(3);
    t.sdey6.setValue(3);
    EXPECT_EQ(t.historyCount, 1001);
}

} // namespace
