#include "shell/file_dialog.h"

#include "shell/qt_text.h"

#include <QFileDialog>
#include <QFileInfo>

namespace shell {

namespace {

// The buffer up to its NUL; the padding blanks are no part of the name.
QString bufferText(const controls::Text& buffer) {
    const auto end = buffer.find(U'\0');
    return qText(buffer.substr(0, end)).trimmed();
}

} // namespace

FileDialogSetup fileDialogSetup(const tape::DialogRequest& request) {
    FileDialogSetup setup;
    setup.save = request.kind == tape::DialogRequest::Kind::Save;
    setup.directory = request.initialDir ? qText(*request.initialDir) : QString();
    setup.fileName = bufferText(request.fileBuffer);
    setup.title = request.title ? qText(*request.title) : QString();
    if (request.filters) {
        for (const tape::DialogFilter& filter : *request.filters) {
            // Qt reads the patterns from the last brackets; the description
            // is shown as it stands (the dialog hides the details).
            QString patterns = qText(filter.pattern);
            patterns.replace(';', ' ');
            setup.nameFilters << qText(filter.description) + " (" + patterns + ")";
        }
    }
    setup.filterIndex = request.filterIndex > 1 ? request.filterIndex - 1 : 0;
    setup.defaultSuffix = request.defaultExt ? qText(*request.defaultExt) : QString();
    // The option flags of the record, of which Qt's dialog has these two.
    constexpr std::int32_t kFileMustExist = 0x1000;
    constexpr std::int32_t kOverwritePrompt = 0x2;
    setup.mustExist = !setup.save && (request.flags & kFileMustExist) != 0;
    setup.confirmOverwrite = setup.save && (request.flags & kOverwritePrompt) != 0;
    return setup;
}

tape::DialogResult QtFileDialog::show(const tape::DialogRequest& request) {
    const FileDialogSetup setup = fileDialogSetup(request);
    // Made only when a tape command asks for it.
    QFileDialog dialog(parent_, setup.title, setup.directory);
    dialog.setObjectName("fileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(setup.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Without the flags any typed name comes back (Open then finds no file and
    // changes nothing) and an existing file is replaced without a question.
    dialog.setFileMode(setup.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !setup.confirmOverwrite);
    if (!setup.nameFilters.isEmpty()) {
        dialog.setNameFilters(setup.nameFilters);
        if (setup.filterIndex < setup.nameFilters.size()) {
            dialog.selectNameFilter(setup.nameFilters[setup.filterIndex]);
        }
    }
    if (!setup.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(setup.defaultSuffix);
    }
    if (!setup.fileName.isEmpty()) {
        dialog.selectFile(setup.fileName);
    }

    QString chosen;
    if (runner) {
        chosen = runner(dialog);
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().front();
    }
    tape::DialogResult result;
    if (chosen.isEmpty()) {
        return result; // a plain cancel
    }
    result.apiReturn = 1;
    result.fileBuffer = modelText(chosen) + U'\0';
    result.fileTitleBuffer = modelText(QFileInfo(chosen).fileName()) + U'\0';
    return result;
}

} // namespace shell
