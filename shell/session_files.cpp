#include "shell/session_files.h"

#include "calc/interface_settings.h"

#include <filesystem>

namespace shell {

namespace {

void tell(std::ostream& report, const char* what, const std::filesystem::path& file,
          const posix::WriteResult& r) {
    report << "tabulon: " << what << " could not be saved to " << file.string() << ": " << r.reason
           << "\n";
}

} // namespace

void saveSessionFiles(calc::Form1& form, SessionFolder& folder, SettingsFile& settings,
                      const AskAfterFailedAutosave& ask, std::ostream& report,
                      const TellFailedSettings& tellSettings) {
    // Into the file's text held in memory, which cannot fail; save() reports.
    static_cast<void>(calc::writeSettings(settings, form.settings));
    if (!folder.usable()) {
        return;
    }
    if (form.settings.autosave) {
        for (;;) {
            const posix::WriteResult saved = folder.write("autosave.tbn", form.autosaveBytes());
            if (saved) {
                break;
            }
            const AfterFailedAutosave next = ask ? ask(saved.reason) : AfterFailedAutosave::Report;
            if (next == AfterFailedAutosave::Report) {
                tell(report, "the tape", folder.path() / "autosave.tbn", saved);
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
}

} // namespace shell
