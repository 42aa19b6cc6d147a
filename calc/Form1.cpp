#include "calc/Form1.h"

#include "calc/key_list.h"
#include "calc/key_table.h"
#include "controls/translate.h"

#include <string_view>

namespace calc {

namespace {

// Captions are symbols and stay as they are; tool tips are translated.
void label(controls::Key& key, std::u32string_view caption, const char* toolTip) {
    key.caption = caption;
    key.toolTip = *toolTip != '\0' ? controls::translate("Keys", toolTip) : controls::Text();
}

} // namespace

Form1::Form1(Services platform) : services(std::move(platform)) {
    for (const OnScreenKey& key : onScreenKeys()) {
        label(key.model(*this), key.caption, key.toolTip);
    }
    label(Command6, U"", TABULON_TR_NOOP("Keys", "Scroll"));

    for (std::size_t n = 1; n < m.size(); ++n) {
        m[n].caption = n == 2 ? Text(U"2 ") : controls::fromUtf8(std::to_string(n));
    }
    m[10].checked = true;

    deyscroll.onChange = [this] { chan(); };
    // The tape wires its own bars (sdey2 to sdey6 and VSl1) to its handlers.

    // The start state: a fresh entry, exactness 10, the intro on the tape.
    Init();
    exactness = 10;
    tape.fillIntro();
    applyKeys(*this, Situation::Start);
}

void Form1::beep() {
    if (services.beeper != nullptr) {
        services.beeper->beep();
    }
}

void Form1::Init() {
    tochka.enabled = true;
    cmdRSkobka.enabled = true;
    curExpr.clear();
    curNumber.clear();
    Text1.text = U"0 ";
    openBrackets = 0;
}

void Form1::C_clicked() {
    lineChanged();
    inBracket = false;
    Init();
    applyKeys(*this, Situation::Clear);
    dey.caption.clear();
    beep();
}

void Form1::Command4_clicked() {
    beep(); // the window shows the help box
}

void Form1::Command6_clicked() {
    CE_clicked();
}

void Form1::Command7_clicked() {
    Command2_clicked();
}

} // namespace calc
