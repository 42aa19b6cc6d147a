#include "tape/Tape.h"

#include "controls/translate.h"
#include "tape/intro.h"
#include "tape/line_window.h"
#include "tape/numberAt.h"

namespace tape {

namespace {

// The intro's lines in the window's language: the second about-line is
// translated and centred in the rule's width as the English one is; a
// translation wider than the rule leaves the English line.
Text introLine(std::size_t i) {
    if (i != 3) {
        return Text(kIntro[i]);
    }
    const Text about = TABULON_TR("Tape", "calculator with tape");
    const std::size_t width = kIntro[0].size();
    if (about.size() > width) {
        return Text(kIntro[i]);
    }
    const std::size_t left = (width - about.size() + 1) / 2;
    return Text(left, U' ') + about + Text(width - about.size() - left, U' ');
}

} // namespace

Tape::Tape() {
    dey6.caption = kCaptionDey6;
    dey5.caption = kCaptionDey5;
    dey4.caption = kCaptionDey4;
    dey3.caption = kCaptionDey3;
    dey2.caption = kCaptionDey2;
    for (int N = 2; N <= 6; ++N) {
        // The callbacks hold this, so the object must stay where it was built; the deleted copy
        // operations see to that.
        bar(N).onChange = [this, N] { chan(N); };
    }
    VSl1.onChange = [this] { VSl1_Change(); };
    showIntroEntries();
}

void Tape::showIntroEntries() {
    for (int N = 2; N <= 6; ++N) {
        shown[static_cast<std::size_t>(N)] = kIntroLines - (N - 1);
    }
}

int Tape::shownEntry(int N) const {
    return N >= 2 && N <= 6 ? shown[static_cast<std::size_t>(N)] : -1;
}

Tape::View Tape::view() const {
    const Tape& t = *this;
    return {{t.dey2.caption, t.dey3.caption, t.dey4.caption, t.dey5.caption, t.dey6.caption},
            {t.sdey2.state(), t.sdey3.state(), t.sdey4.state(), t.sdey5.state(), t.sdey6.state()},
            VSl1.state(),
            shown};
}

void Tape::restoreView(const View& v) {
    for (int N = 2; N <= 6; ++N) {
        const auto k = static_cast<std::size_t>(N - 2);
        label(N).caption = v.captions[k];
        bar(N).restore(v.bars[k]);
    }
    VSl1.restore(v.VSl1);
    shown = v.shown;
}

controls::Label& Tape::label(int N) {
    switch (N) {
    case 2:
        return dey2;
    case 3:
        return dey3;
    case 4:
        return dey4;
    case 5:
        return dey5;
    default:
        return dey6;
    }
}

controls::ScrollBar& Tape::bar(int N) {
    switch (N) {
    case 2:
        return sdey2;
    case 3:
        return sdey3;
    case 4:
        return sdey4;
    case 5:
        return sdey5;
    default:
        return sdey6;
    }
}

void Tape::fillIntro() {
    for (std::size_t i = 0; i < history.size(); ++i) {
        history[i] = i < kIntro.size() ? introLine(i) : Text();
    }
    historyCount = kIntroLines;
}

void Tape::startOver() {
    fillIntro();
    for (int N = 2; N <= 6; ++N) {
        label(N).caption = introLine(static_cast<std::size_t>(6 - N));
    }
    showIntroEntries();
}

void Tape::append(const Text& line) {
    // With 1001 entries in use, entries 6 to 1000 move down to 5 to 999, which drops entry 5, and
    // the new line takes 1000. showView is called directly because IzStek ignores position 1001.
    if (historyCount >= kHistorySize) {
        // Full: the oldest finished line gives way, the intro block stays,
        // and the view follows the newest line.
        std::move(history.begin() + kIntroLines + 1, history.end(), history.begin() + kIntroLines);
        history[kHistorySize - 1] = line;
        historyCount = kHistorySize;
        showView(kHistorySize);
        return;
    }
    if (historyCount < 0) {
        return;
    }
    history[static_cast<std::size_t>(historyCount)] = line;
    ++historyCount;
    IzStek(historyCount);
}

void Tape::IzStek(std::int16_t p) {
    if (isViewPosition(p)) {
        showView(p);
    }
}

void Tape::showNewest() {
    if (historyCount >= 1000 && historyCount <= kHistorySize) {
        showView(historyCount);
    } else {
        IzStek(historyCount);
    }
}

void Tape::showView(int p) {
    for (int N = 2; N <= 6; ++N) {
        const int index = p - (N - 1);
        if (index < 0 || index >= kHistorySize) {
            continue;
        }
        const Text& line = history[static_cast<std::size_t>(index)];
        shown[static_cast<std::size_t>(N)] = index;
        controls::Label& shownLabel = label(N);
        shownLabel.caption = line;
        if (textLength(line) > kTapeLabelChars) {
            controls::ScrollBar& b = bar(N);
            const int len = textLength(line);
            b.setMax(len);
            b.setValue(len - kValueBehindEnd);
            // The bar's change may have drawn a window of the newest entry
            // and marked the label as showing it; the tail of this one wins,
            // and so does its mark.
            shownLabel.caption = line.substr(line.size() - kTapeTailChars);
            shown[static_cast<std::size_t>(N)] = index;
        }
    }
}

void Tape::chan(int N) {
    // With historyCount 20, bar 3 draws entry 18.
    const int index = historyCount - (N - 1);
    if (index < 0 || index >= kHistorySize) {
        return;
    }
    // The newest entries' windows, whatever the view shows.
    if (showWindow(history[static_cast<std::size_t>(index)], bar(N), label(N))) {
        shown[static_cast<std::size_t>(N)] = index;
    }
}

void Tape::VSl1_Change() {
    VSl1.setMax(historyCount);
    IzStek(static_cast<std::int16_t>(VSl1.value()));
}

} // namespace tape
