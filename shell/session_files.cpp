#include "shell/session_files.h"

#include "calc/interface_settings.h"
#include "shell/data_dir.h"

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
    // The data folder may have been removed while the program ran; made
    // again before each write, and named when that is what failed.
    std::string folderFailure;
    const auto remakeFolder = [&form, &folderFailure] {
        const std::filesystem::path& dir = form.services.dataDir;
        folderFailure = dir.empty() ? std::string() : makeFolder(dir);
    };
    const auto withFolderReason = [&folderFailure](posix::WriteResult r) {
        if (!r && !folderFailure.empty()) {
            r.reason = "its folder could not be made: " + folderFailure;
        }
        return r;
    };
    if (form.settings.autosave) {
        for (;;) {
            remakeFolder();
            const posix::WriteResult saved = withFolderReason(form.writeAutosave());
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
    remakeFolder();
    if (const posix::WriteResult written = withFolderReason(settings.save()); !written) {
        tell(report, "the settings", settings.path(), written);
    }
}

} // namespace shell
