// The calculator driven by any sequence of events: key clicks (a disabled
// key ignores its click, as in the window), typed characters, Enter, Esc,
// Backspace, Exactness items, pastes of any text, mouse actions over the
// tape and the current line, scroll-bar moves, Up and Down, the wheel, New
// and Open of any bytes. After every event the rules a user relies on must
// hold; a broken one aborts with the event that broke it. Among them: Del
// shortens any line, and on a line the keys built, "0" and "." stand as
// typing that line afresh leaves them.
#include "calc/Form1.h"
#include "calc/key_list.h"
#include "calc/typed_keys.h"
#include "fuzz/form_harness.h"
#include "tape/clsDialog.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using controls::Text;

using fuzzing::Calculator;
using fuzzing::Input;
using fuzzing::openFile;

// Characters the keyboard rules know, and now and then any other one.
char32_t typed(Input& in) {
    static constexpr std::u32string_view kKnown = U"0123456789.+-*/() \b=x,";
    const std::uint8_t b = in.byte();
    return b < 200 ? kKnown[b % kKnown.size()] : static_cast<char32_t>(in.byte() | (b << 8));
}

controls::ScrollBar& bar(calc::Form1& f, int which) {
    return which == 0 ? f.deyscroll : which == 6 ? f.tape.VSl1 : f.tape.bar(which + 1);
}

// Whether some part of the line closes more brackets than it opened.
bool closesUnopened(const Text& line) {
    int depth = 0;
    for (const char32_t c : line) {
        depth += c == U'(' ? 1 : c == U')' ? -1 : 0;
        if (depth < 0) {
            return true;
        }
    }
    return false;
}

// What the keys built on a well-formed line: no bracket closed before it
// was opened, and as many open as openBrackets counts. A text from outside
// (a paste, a tape line's expression) may be ill-formed already; the check
// starts again once the line is well-formed text taken in, or empty.
const char* bracketFault(const calc::Form1& f) {
    if (closesUnopened(f.curExpr)) {
        return "the line closes a bracket it never opened";
    }
    // Other characters (units, letters, a pasted tail) follow other rules:
    // the sign change or a transfer may take them for part of a number.
    if (f.curExpr.find_first_not_of(U"0123456789.+-*/()") != Text::npos) {
        return nullptr;
    }
    int depth = 0;
    for (const char32_t c : f.curExpr) {
        depth += c == U'(' ? 1 : c == U')' ? -1 : 0;
    }
    return depth == f.openBrackets ? nullptr : "the line's open brackets differ from openBrackets";
}

const char* broken(const calc::Form1& f, bool keysOnly, bool digitGrew, std::size_t lineBefore,
                   std::size_t numberBefore) {
    const tape::Tape& t = f.tape;
    if (t.historyCount < 2 || t.historyCount > 1001) {
        return "historyCount outside 2 to 1001";
    }
    if (digitGrew && (lineBefore >= 220 || numberBefore >= 12)) {
        return "a digit went past the length limits";
    }
    if (f.openBrackets < 0) {
        return "openBrackets below 0";
    }
    if (f.cmdRSkobka.enabled && f.openBrackets < 1) {
        return ") enabled with no bracket open";
    }
    for (int N = 2; N <= 6; ++N) {
        const int entry = t.shownEntry(N);
        if (entry < 0 || entry >= tape::kHistorySize) {
            return "a tape label shows no entry";
        }
    }
    if (f.exactness < 1 || f.exactness > 12) {
        return "exactness outside 1 to 12";
    }
    return keysOnly ? bracketFault(f) : nullptr;
}

// "0" and "." against typing the line afresh, on a non-empty line of the
// keys' characters; nullptr when they agree.
const char* digitKeysFault(calc::Form1& f) {
    if (f.curExpr.empty() || f.curExpr.find_first_not_of(U"0123456789.+-*/()") != Text::npos) {
        return nullptr;
    }
    const bool zero = f.Zifra[0].enabled;
    const bool point = f.tochka.enabled;
    const std::vector<bool> keys = calc::keyStates(f);
    calc::digitKeysAsTyped(f);
    const bool agree = f.Zifra[0].enabled == zero && f.tochka.enabled == point;
    calc::setKeyStates(f, keys);
    return agree ? nullptr : "\"0\" or \".\" differs from typing the line afresh";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Calculator calculator;
    calc::Form1& f = calculator.form;

    const auto& keys = calc::onScreenKeys();
    Input in(data, size);
    bool keysOnly = true;  // the line holds only what the keys built
    bool typedOnly = true; // and the keys stand as the keys left them
    for (int event = 0; in.more() && event < 400; ++event) {
        const Text lineText = f.curExpr;
        const std::int16_t entriesBefore = f.tape.historyCount;
        const std::size_t lineBefore = lineText.size();
        const std::size_t numberBefore = f.curNumber.size();
        bool digit = false;
        bool deletes = false; // Del, Esc or Backspace ran
        bool keyEvent = true; // a key, typed or clicked
        bool taken = false;   // the line took in text from outside
        const int kind = in.number(20);
        switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3: { // the on-screen keys are the most common event
            const calc::OnScreenKey& key = keys[static_cast<std::size_t>(
                in.number(static_cast<int>(calc::kOnScreenKeyCount)))];
            digit = key.name.rfind("Zifra", 0) == 0;
            if (key.model(f).enabled) {
                deletes = key.name == "CE";
                key.click(f);
            }
            break;
        }
        case 4:
        case 5: {
            const char32_t c = typed(in);
            digit = c >= U'0' && c <= U'9';
            deletes = c == U'\b';
            f.KeyPress(c);
            break;
        }
        case 6:
            f.Command7_clicked(); // Enter
            break;
        case 7:
            deletes = true;
            f.Command6_clicked(); // Esc
            break;
        case 8:
            f.m_clicked(in.number(14));
            break;
        case 9:
            calculator.clipboard.content = controls::fromUtf8(in.bytes());
            f.mnuPaste_clicked();
            keyEvent = false;
            // Brackets a paste brings are counted; without any, the line's
            // bookkeeping stays what it was.
            taken = calculator.clipboard.content.find_first_of(U"()") != Text::npos;
            break;
        case 10: {
            const int N = 2 + in.number(5);
            const int x = (in.byte() << 8 | in.byte()) - 2000;
            f.deyN_MouseMove(N, x);
            break;
        }
        case 11:
            f.dey_MouseMove((in.byte() << 4) - 200);
            break;
        case 12: {
            const int N = 2 + in.number(5);
            const int button = in.number(3);
            keyEvent = false;
            if (button == 0) {
                f.deyN_MouseUp(N, calc::MouseButton::Left); // a double-click
                taken = f.pickedNumber.find_first_of(U"()") != Text::npos;
            } else if (button == 1) {
                f.deyN_MouseUp(N, calc::MouseButton::Right);
                taken = true;
            } else {
                f.deyN_MouseDown(N, calc::MouseButton::Left);
            }
            break;
        }
        case 13:
            keyEvent = false;
            f.dey_MouseDown(calc::MouseButton::Left);
            taken = f.pickedNumber.find_first_of(U"()") != Text::npos;
            break;
        case 14:
            bar(f, in.number(7)).setValue((in.byte() << 8 | in.byte()) - 100);
            break;
        case 15:
            f.mnuNew_clicked();
            break;
        case 16: {
            const std::string bytes = in.bytes();
            std::ofstream(openFile(), std::ios::binary | std::ios::trunc)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            f.mnuOpen_clicked();
            break;
        }
        case 17:
            // Up sets the keys as typing the recalled line would; Down past
            // the newest brings back the line and keys of before the walk,
            // which a pick may have set.
            if (in.number(2) == 0) {
                f.recallUp();
            } else {
                f.recallDown();
                keyEvent = false;
            }
            taken = true;
            break;
        case 18:
            f.tapeLines_MouseWheel(in.number(7) - 3);
            break;
        default:
            f.Form_MouseMove();
            break;
        }
        if (taken && f.curExpr != lineText) {
            keysOnly = !closesUnopened(f.curExpr);
        } else if (f.curExpr.empty() && f.openBrackets == 0) {
            keysOnly = true;
        }
        // A pick or a paste leaves the keys as they were, for a line they
        // did not build; "C", "= C" or a Del that empties it starts afresh.
        if (!keyEvent && f.curExpr != lineText) {
            typedOnly = false;
        } else if (keyEvent && f.curExpr.empty()) {
            typedOnly = true;
        }
        if (std::getenv("FORM_FUZZ_TRACE") != nullptr) {
            std::fprintf(stderr, "%d: kind %d -> \"%s\" number \"%s\" open %d in %d\n", event, kind,
                         controls::toUtf8(f.curExpr).c_str(), controls::toUtf8(f.curNumber).c_str(),
                         f.openBrackets, f.inBracket);
        }
        const bool digitGrew = digit && f.curExpr.size() > lineBefore;
        const char* why = broken(f, keysOnly, digitGrew, lineBefore, numberBefore);
        if (why == nullptr && deletes && lineBefore > 0 && f.curExpr.size() >= lineBefore) {
            why = "Del left the line as long as it was";
        }
        if (why == nullptr && typedOnly) {
            why = digitKeysFault(f);
        }
        // Only Up and Down walk on; whatever else changed the line or the
        // tape ended the walk.
        if (why == nullptr && kind != 17 && f.recall.walking() &&
            (f.curExpr != lineText || f.tape.historyCount != entriesBefore)) {
            why = "the line or the tape changed and the recall walk went on";
        }
        if (why != nullptr) {
            std::fprintf(stderr, "form_fuzz: %s after event %d (kind %d); line \"%s\"\n", why,
                         event, kind, controls::toUtf8(f.curExpr).c_str());
            std::abort();
        }
    }
    return 0;
}
