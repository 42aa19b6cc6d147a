/*
 * Copies what a handler may change on a Form1 into a LineState and puts it back, and estimates the
 * heap memory such copies hold. captureLine and restoreLine must treat the same members, or an
 * undo would leave part of the form as it was. Both go through forEachKey, whose fixed order makes
 * bit k mean the same key each way.
 */
#include "calc/form_state.h"

#include "calc/Form1.h"
#include "calc/key_list.h"

namespace calc {

namespace {

// forEachKey numbers the keys up to kOnScreenKeyCount + 1, and each number indexes the bitset, so
// the sizes must agree.
static_assert(kStateKeys == kOnScreenKeyCount + 2);

// The keys in one order: the on-screen table, then Command6 and Command7.
template <typename Visit> void forEachKey(Form1& form, Visit visit) {
    std::size_t k = 0;
    for (const OnScreenKey& row : onScreenKeys()) {
        visit(k++, row.model(form));
    }
    visit(k++, form.Command6);
    visit(k, form.Command7);
}

std::size_t heapBytes(const controls::Text& text) {
    // Beyond the small-string buffer the characters live on the heap.
    constexpr std::size_t kInline = 15 / sizeof(char32_t);
    return text.capacity() > kInline ? (text.capacity() + 1) * sizeof(char32_t) : 0;
}

} // namespace

bool LineState::sameInput(const LineState& o) const {
    return curExpr == o.curExpr && curNumber == o.curNumber && openBrackets == o.openBrackets &&
           inBracket == o.inBracket && exactness == o.exactness && keys == o.keys &&
           historyCount == o.historyCount;
}

LineState captureLine(const Form1& f) {
    LineState s;
    s.curExpr = f.curExpr;
    s.curNumber = f.curNumber;
    s.pickedNumber = f.pickedNumber;
    s.openBrackets = f.openBrackets;
    s.inBracket = f.inBracket;
    s.exactness = f.exactness;
    // The table hands out the keys of a Form1 it may change; this only reads.
    forEachKey(const_cast<Form1&>(f),
               [&s](std::size_t k, const controls::Key& key) { s.keys[k] = key.enabled; });
    s.text1 = f.Text1.text;
    s.text1Colour = f.Text1.foreColor;
    s.dey = f.dey.caption;
    s.deyscroll = f.deyscroll.state();
    // Starts at 1, as m[0] carries no choice. The bitset has 13 bits, so m must not be longer than
    // that.
    for (std::size_t n = 1; n < f.m.size(); ++n) {
        s.exactnessTicks[n] = f.m[n].checked;
    }
    s.width = f.Width;
    s.scaleHeight = f.ScaleHeight;
    s.historyCount = f.tape.historyCount;
    return s;
}

void restoreLine(Form1& f, const LineState& s) {
    f.curExpr = s.curExpr;
    f.curNumber = s.curNumber;
    f.pickedNumber = s.pickedNumber;
    f.openBrackets = s.openBrackets;
    f.inBracket = s.inBracket;
    f.exactness = s.exactness;
    forEachKey(f, [&s](std::size_t k, controls::Key& key) { key.enabled = s.keys[k]; });
    f.Text1.text = s.text1;
    f.Text1.foreColor = s.text1Colour;
    f.dey.caption = s.dey;
    f.deyscroll.restore(s.deyscroll);
    for (std::size_t n = 1; n < f.m.size(); ++n) {
        f.m[n].checked = s.exactnessTicks[n];
    }
    f.Width = s.width;
    f.ScaleHeight = s.scaleHeight;
    // Only the count of the tape is put back; LineState does not hold the entries, so the caller
    // must bring them in line.
    f.tape.historyCount = s.historyCount;
}

std::size_t heapBytes(const LineState& s) {
    return heapBytes(s.curExpr) + heapBytes(s.curNumber) + heapBytes(s.pickedNumber) +
           heapBytes(s.text1) + heapBytes(s.dey);
}

std::size_t heapBytes(const tape::Tape::View& v) {
    std::size_t n = 0;
    for (const controls::Text& caption : v.captions) {
        n += heapBytes(caption);
    }
    return n;
}

} // namespace calc
