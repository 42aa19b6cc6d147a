// Copying to the clipboard. Nothing of the calculator changes; an empty
// text leaves the clipboard as it was.
#include "calc/Form1.h"

namespace calc {

namespace {

void copy(Form1& form, const Text& text) {
    if (!text.empty() && form.services.clipboard != nullptr) {
        form.services.clipboard->setText(text);
    }
}

} // namespace

// The number without the blanks that pad it in the edit box.
void Form1::copyResult() {
    copy(*this, controls::trim(Text1.text));
}

void Form1::copyNewestLine() {
    const int index = tape.historyCount - 1;
    if (index >= 0 && index < tape::kHistorySize) {
        copy(*this, tape.history[static_cast<std::size_t>(index)]);
    }
}

} // namespace calc
