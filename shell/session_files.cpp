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

void saveSessionFiles(calc::Form1& form, SettingsFile& settings, const AskAfterFailedAutosave& ask,
                      std::ostream& report) {
    // Into the file's text held in memory, which cannot fail; save() reports.
    static_cast<void>(calc::writeSettings(settings, form.settings));
    if (form.settings.autosave) {
        for (;;) {
            const posix::WriteResult saved = form.writeAutosave();
            if (saved) {
                break;
            }
            const AfterFailedAutosave next = ask ? ask(saved.reason) : AfterFailedAutosave::Report;
            if (next == AfterFailedAutosave::Report) {
                tell(report, "the tape", form.services.dataDir / "autosave.tbn", saved);
            }
            if (next != AfterFailedAutosave::TryAgain) {
                break;
            }
        }
    }
    if (const posix::WriteResult written = settings.save(); !written) {
        tell(report, "the settings", settings.path(), written);
    }
}

} // namespace shell
