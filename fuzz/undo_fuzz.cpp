// Undo and redo under any sequence of user actions (keys, typed characters,
// Exactness, Paste, picks and transfers, bars, recall, New, Open of any
// bytes) with undos and redos among them. Each undo must give back exactly
// the state its step started from, each redo exactly the state it left,
// and at the end undo of every step the start, redo of every step the end.
#include "calc/Form1.h"
#include "calc/form_state.h"
#include "calc/key_list.h"
#include "fuzz/form_harness.h"
#include "tape/clsDialog.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using controls::Text;

using fuzzing::Calculator;
using fuzzing::FixedClipboard;
using fuzzing::Input;
using fuzzing::openFile;

// Everything undo puts back; the entries by a hash, so that a state is
// cheap to keep for every step.
struct State {
    calc::LineState line;
    tape::Tape::View view;
    std::uint64_t entries = 0;
    bool operator==(const State&) const = default;
};

State stateOf(const calc::Form1& f) {
    std::uint64_t h = 1469598103934665603u;
    for (const Text& entry : f.tape.history) {
        for (const char32_t c : entry) {
            h = (h ^ c) * 1099511628211u;
        }
        h = (h ^ 0xFFFFFFFFu) * 1099511628211u;
    }
    return {calc::captureLine(f), f.tape.view(), h};
}

[[noreturn]] void fail(const char* why, int event) {
    std::fprintf(stderr, "undo_fuzz: %s at event %d\n", why, event);
    std::abort();
}

struct Step {
    State before, after;
    // A step that moved the view or changed the tape puts its own view
    // back; any other leaves the view where the user scrolled it since.
    bool ownView() const { return !(before.view == after.view) || before.entries != after.entries; }
};

bool gaveBack(const State& now, const State& want, const tape::Tape::View& viewBefore,
              bool ownView) {
    return now.line == want.line && now.entries == want.entries &&
           now.view == (ownView ? want.view : viewBefore);
}

void undoOne(calc::Form1& f, std::vector<Step>& done, std::vector<Step>& undone, int event) {
    const tape::Tape::View view = f.tape.view();
    f.mnuUndo_clicked();
    if (done.empty()) {
        return;
    }
    if (!gaveBack(stateOf(f), done.back().before, view, done.back().ownView())) {
        fail("undo did not give back the state its step started from", event);
    }
    undone.push_back(std::move(done.back()));
    done.pop_back();
}

void redoOne(calc::Form1& f, std::vector<Step>& done, std::vector<Step>& undone, int event) {
    const tape::Tape::View view = f.tape.view();
    f.mnuRedo_clicked();
    if (undone.empty()) {
        return;
    }
    if (!gaveBack(stateOf(f), undone.back().after, view, undone.back().ownView())) {
        fail("redo did not give back the state its step left", event);
    }
    done.push_back(std::move(undone.back()));
    undone.pop_back();
}

// One user action; false when the input chose undo or redo instead.
bool userAction(calc::Form1& f, Input& in, FixedClipboard& clipboard) {
    static constexpr std::u32string_view kTyped = U"0123456789.+-*/() \b";
    const auto& keys = calc::onScreenKeys();
    switch (in.number(16)) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const calc::OnScreenKey& key =
            keys[static_cast<std::size_t>(in.number(static_cast<int>(calc::kOnScreenKeyCount)))];
        if (key.model(f).enabled) {
            key.click(f);
        }
        return true;
    }
    case 4:
        f.KeyPress(kTyped[static_cast<std::size_t>(in.number(static_cast<int>(kTyped.size())))]);
        return true;
    case 5:
        f.Command7_clicked();
        return true;
    case 6:
        f.m_clicked(in.number(14));
        return true;
    case 7:
        clipboard.content = controls::fromUtf8(in.bytes());
        f.mnuPaste_clicked();
        return true;
    case 8:
        f.deyN_MouseMove(2 + in.number(5), in.number(40) * 148);
        return true;
    case 9: {
        const int N = 2 + in.number(5);
        f.deyN_MouseUp(N, in.number(2) == 0 ? calc::MouseButton::Left : calc::MouseButton::Right);
        return true;
    }
    case 10: {
        const int which = in.number(3);
        controls::ScrollBar& bar = which == 0   ? f.deyscroll
                                   : which == 1 ? f.tape.VSl1
                                                : f.tape.sdey2;
        bar.setValue(in.byte() << 2);
        return true;
    }
    case 11:
        in.number(2) == 0 ? f.recallUp() : f.recallDown();
        return true;
    case 12:
        f.mnuNew_clicked();
        return true;
    case 13: {
        const std::string bytes = in.bytes();
        std::ofstream(openFile(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        f.mnuOpen_clicked();
        return true;
    }
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Calculator calculator;
    calc::Form1& f = calculator.form;
    const calc::UndoHistory& steps = f.undoSteps;

    // The oracle: each done step, oldest first, and the undone ones, the
    // next to redo last.
    std::vector<Step> done, undone;
    const auto counted = [&](int event) {
        if (steps.undoCount() != done.size() || steps.redoCount() != undone.size()) {
            fail("the steps to undo or redo miscounted", event);
        }
    };
    Input in(data, size);
    for (int event = 0; in.more() && event < 300; ++event) {
        State before = stateOf(f);
        bool acted = false;
        f.act([&] { acted = userAction(f, in, calculator.clipboard); });
        if (!acted) {
            in.number(2) == 0 ? undoOne(f, done, undone, event) : redoOne(f, done, undone, event);
        } else if (steps.undoCount() == done.size() + 1 && steps.redoCount() == 0) {
            done.push_back({std::move(before), stateOf(f)});
            undone.clear();
        }
        counted(event);
    }
    // Every step undone gives back where the first began, every step
    // redone where the last ended.
    while (!done.empty()) {
        undoOne(f, done, undone, -1);
    }
    counted(-1);
    while (!undone.empty()) {
        redoOne(f, done, undone, -1);
    }
    counted(-1);
    return 0;
}
