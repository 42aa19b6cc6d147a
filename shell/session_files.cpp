/*
 * Writes a session's tape and settings into the data folder, either from the live form or from a
 * journal's state. Both ways write the tape first and try the settings even when the tape failed.
 * The result speaks of the tape alone: a settings failure is told or reported but does not change
 * it.
 */
#include "shell/session_files.h"

#include "calc/interface_settings.h"
#include "tape/tape_file.h"

#include <filesystem>

namespace shell {

namespace {

void tell(std::ostream& report, const char* what, const std::filesystem::path& file,
          const posix::WriteResult& r) {
    report << "tabulon: " << what << " could not be saved to " << file.string() << ": " << r.reason
           << "\n";
}

} // namespace

bool saveSessionFiles(calc::Form1& form, posix::SessionFolder& folder, SettingsFile& settings,
                      const AskAfterFailedAutosave& ask, std::ostream& report,
                      const TellFailedSettings& tellSettings) {
    // Into the file's text held in memory, which cannot fail; save() reports.
    static_cast<void>(calc::writeSettings(settings, form.settings));
    // The settings were already put into memory above, but nothing reaches the disk; true, since
    // no tape was due here.
    if (!folder.usable()) {
        return true;
    }
    bool tapeSettled = true;
    if (form.settings.autosave) {
        // Each round takes the bytes from the form afresh. TryAgain loops, CloseWithoutSaving
        // leaves with tapeSettled still true, and Report leaves with it false. Without ask a
        // failure counts as Report, so the loop cannot spin when nobody answers.
        for (;;) {
            const posix::WriteResult saved = folder.write("autosave.tbn", form.autosaveBytes());
            if (saved) {
                break;
            }
            const AfterFailedAutosave next = ask ? ask(saved.reason) : AfterFailedAutosave::Report;
            if (next == AfterFailedAutosave::Report) {
                tell(report, "the tape", folder.path() / "autosave.tbn", saved);
                tapeSettled = false;
            }
            if (next != AfterFailedAutosave::TryAgain) {
                break;
            }
        }
    }
    if (const posix::WriteResult written = settings.save(); !written) {
        if (tellSettings) {
            tellSettings(written.reason);
        } else {
            tell(report, "the settings", settings.path(), written);
        }
    }
    return tapeSettled;
}

bool saveFromJournal(const tape::JournalState& state, posix::SessionFolder& folder,
                     std::ostream& report) {
    if (!folder.usable()) {
        return true;
    }
    bool tapeSettled = true;
    const std::string* autosave = state.setting("autosave");
    // A state without this setting, or with any value other than "true", saves no tape and still
    // counts as settled.
    if (autosave != nullptr && *autosave == "true") {
        const posix::WriteResult saved = folder.write(
            "autosave.tbn", tape::formatTape(state.entries, tape::TextCodec::system()));
        if (!saved) {
            tell(report, "the tape", folder.path() / "autosave.tbn", saved);
            tapeSettled = false;
        }
    }
    // Built on the folder's own file, so the state's keys are set over what it holds before the
    // one save() below.
    SettingsFile settings(folder);
    for (const auto& [key, value] : state.settings) {
        static_cast<void>(settings.write(key, value));
    }
    if (const posix::WriteResult written = settings.save(); !written) {
        tell(report, "the settings", settings.path(), written);
    }
    return tapeSettled;
}

} // namespace shell
