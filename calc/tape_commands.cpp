// The tape commands of the Option menu: Save As, Open, New, Print, Paste,
// and the autosave write of the shutdown.
#include "calc/Form1.h"
#include "calc/key_table.h"
#include "calc/line_text.h"
#include "controls/translate.h"
#include "tape/clsDialog.h"
#include "tape/tape_file.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <span>

namespace calc {

namespace {

// The one filter: its description (which shows) and its pattern.
constexpr const char* kTapeFilterName = TABULON_TR_NOOP("Tape", "Tabulon tape (*.tbn)");
constexpr std::u32string_view kTapePattern = U"|*.tbn";
constexpr std::int32_t kOverwritePrompt = 0x2; // the dialog asks before replacing a file

enum class DialogKind { Open, Save };

// The file a fresh dialog object returns; "" when the user cancelled.
Text chooseTapeFile(const Services& services, DialogKind kind) {
    tape::clsDialog dialog(services.dialogs);
    dialog.InitDir = controls::fromUtf8(services.dataDir.string());
    dialog.Filter = controls::translate("Tape", kTapeFilterName) + Text(kTapePattern);
    if (kind == DialogKind::Open) {
        dialog.ShowOpen();
    } else {
        // A name typed without a suffix gets ".tbn", which the filter shows;
        // an existing file is replaced only when the user says so.
        dialog.DefaultExt = U"tbn";
        dialog.Flags = kOverwritePrompt;
        dialog.ShowSave();
    }
    return dialog.FileName;
}

void tell(const Services& services, const Text& message) {
    if (services.messages != nullptr) {
        services.messages->tell(message);
    }
}

// Entries 0 to historyCount - 1.
std::span<const Text> tapeEntries(const tape::Tape& tape) {
    const auto count = static_cast<std::size_t>(
        std::clamp<int>(tape.historyCount, 0, static_cast<int>(tape.history.size())));
    return {tape.history.data(), count};
}

Text numberText(std::size_t n) {
    return controls::fromUtf8(std::to_string(n));
}

// Why Open took nothing from the file; "" for a missing file (the dialog
// names existing files only, and a name typed that is not there changes
// nothing).
Text whyNotOpened(const tape::TapeFileRead& read, const Text& name) {
    using tape::FileKind;
    switch (read.failure) {
    case tape::TapeReadFailure::TooLarge:
        return controls::fill(TABULON_TR("Tape", "%1 is too large for a tape."), {name});
    case tape::TapeReadFailure::Unreadable:
        return controls::fill(TABULON_TR("Tape", "%1 could not be read: %2."),
                              {name, controls::fromUtf8(read.reason)});
    case tape::TapeReadFailure::NoFile:
        if (read.missing) {
            return {};
        }
        switch (read.kind) {
        case FileKind::Folder:
            return controls::fill(TABULON_TR("Tape", "%1 is a folder, not a tape file."), {name});
        case FileKind::NamedPipe:
            return controls::fill(TABULON_TR("Tape", "%1 is a named pipe, not a tape file."),
                                  {name});
        case FileKind::Socket:
            return controls::fill(TABULON_TR("Tape", "%1 is a socket, not a tape file."), {name});
        case FileKind::Device:
        case FileKind::Regular:
            return controls::fill(TABULON_TR("Tape", "%1 is a device, not a tape file."), {name});
        }
        return {};
    case tape::TapeReadFailure::None:
        return {};
    }
    return {};
}

} // namespace

void Form1::mnuSave_clicked() {
    TopmostLift lift(services.topmost);
    const Text name = chooseTapeFile(services, DialogKind::Save);
    if (name.empty()) {
        return;
    }
    const posix::WriteResult written =
        tape::writeTapeFile(tape::pathOf(name), tapeEntries(tape), tape::TextCodec::system());
    if (!written) {
        // Told while the lift lasts, so the box is not under the window.
        tell(services, controls::fill(TABULON_TR("Tape", "The tape could not be saved to %1: %2."),
                                      {name, controls::fromUtf8(written.reason)}));
    }
}

void Form1::mnuOpen_clicked() {
    TopmostLift lift(services.topmost);
    const Text name = chooseTapeFile(services, DialogKind::Open);
    if (name.empty()) {
        return;
    }
    // The whole file is read before the tape changes, so a failed read
    // leaves the tape as it was.
    const tape::TapeFileRead read =
        tape::readTape(tape::pathOf(name), tape::TextCodec::system(), tape::kMaxOpenLines);
    if (!read.lines) {
        if (const Text why = whyNotOpened(read, name); !why.empty()) {
            tell(services, why);
        }
        return;
    }
    recall.end(); // the walk was over the tape that goes
    const std::vector<Text>& lines = *read.lines;
    std::copy(lines.begin(), lines.end(), tape.history.begin() + 2);
    tape.historyCount = static_cast<std::int16_t>(lines.size() + 2);
    tape.showNewest();
    if (read.fileLines > lines.size()) {
        // Said, so that the next autosave of the shorter tape is no surprise.
        tell(services,
             controls::fill(TABULON_TR("Tape", "The file has %1 lines; the tape takes %2: the "
                                               "last %3 were left out."),
                            {numberText(read.fileLines), numberText(lines.size()),
                             numberText(read.fileLines - lines.size())}));
    }
}

void Form1::mnuNew_clicked() {
    lineChanged();
    // The brackets go as with "C": a ")" still enabled, or an inBracket
    // still set, would build a line closing a bracket it never opened.
    inBracket = false;
    Init();
    exactness = 10;
    applyKeys(*this, Situation::New);
    // The view at position 5 would show nothing new: the labels show the
    // intro block themselves.
    tape.startOver();
    dey.caption.clear();
}

void Form1::mnuPrint_clicked() {
    if (services.printer == nullptr) {
        return;
    }
    // Entries 1 to historyCount, the first free one last; a full tape has no
    // entry at historyCount, so it ends at entry 1000.
    const int last = std::min<int>(tape.historyCount, static_cast<int>(tape.history.size()) - 1);
    std::vector<Text> lines;
    for (int i = 1; i <= last; ++i) {
        lines.push_back(tape.history[static_cast<std::size_t>(i)]);
    }
    services.printer->printLines(lines);
}

void Form1::mnuPaste_clicked() {
    if (services.clipboard == nullptr) {
        return;
    }
    // Only the first line: a line break carried into the expression would
    // split its tape line in two when the tape is saved.
    calc::Clipboard::FirstLine first = services.clipboard->firstLine(line::kMaxTaken);
    if (first.tooLong) {
        tell(services, controls::fill(TABULON_TR("Tape", "The clipboard's text is longer than "
                                                         "%1 characters: it was not pasted."),
                                      {numberText(line::kMaxTaken)}));
        return;
    }
    const Text clip = std::move(first.text);
    if (controls::valueOf(clip) == 0) {
        return;
    }
    lineChanged();
    curNumber = controls::trim(clip);
    curExpr = controls::trim(curExpr) + curNumber;
    if (curNumber.find_first_of(U"()") != Text::npos) {
        bracketsFromLine(); // brackets it brings count as typed ones would
    }
    Text1.text = curNumber;
    showCurrentLine();
}

std::string Form1::reopenAutosave() {
    if (services.dataDir.empty()) {
        return "no data folder";
    }
    const std::filesystem::path file = services.dataDir / "autosave.tbn";
    // One line more than the tape holds tells a file too long for it.
    tape::TapeReadFailure failure = tape::TapeReadFailure::None;
    const auto lines =
        tape::readTapeFile(file, tape::TextCodec::system(), tape::kHistorySize + 1, &failure);
    const std::string name = file.string();
    if (!lines) {
        switch (failure) {
        case tape::TapeReadFailure::NoFile:
            return name + " is missing or no regular file";
        case tape::TapeReadFailure::TooLarge:
            return name + " is too large for a tape";
        default:
            return name + " could not be read";
        }
    }
    if (lines->size() > tape::kHistorySize) {
        return name + " has more lines than a tape holds";
    }
    // As the close wrote it: the same entries, the rest empty.
    recall.end();
    std::copy(lines->begin(), lines->end(), tape.history.begin());
    std::fill(tape.history.begin() + static_cast<std::ptrdiff_t>(lines->size()), tape.history.end(),
              Text());
    tape.historyCount = static_cast<std::int16_t>(lines->size());
    tape.showNewest();
    undoSteps.forget(); // undo stops at the tape as it was put back
    return {};
}

std::string Form1::autosaveBytes() const {
    return tape::formatTape(tapeEntries(tape), tape::TextCodec::system());
}

posix::WriteResult Form1::writeAutosave() {
    // Without a data folder there is no place of the program's to write to.
    if (services.dataDir.empty()) {
        return {"no data folder"};
    }
    return tape::writeTapeFile(services.dataDir / "autosave.tbn", tapeEntries(tape),
                               tape::TextCodec::system());
}

} // namespace calc
