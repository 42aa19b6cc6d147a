// The file dialog behind clsDialog: Qt's own Open and Save dialogs.
#pragma once

#include "tape/clsDialog.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace shell {

// The dialog's settings made from a clsDialog record.
struct FileDialogSetup {
    bool save = false;
    QString directory;
    QString fileName; // the file name box, without its padding
    QString title;    // empty: Qt's own title
    QStringList nameFilters;
    int filterIndex = 0; // 0-based
    QString defaultSuffix;
    bool mustExist = false;        // Open: only a name of an existing file
    bool confirmOverwrite = false; // Save: ask before replacing a file
};
FileDialogSetup fileDialogSetup(const tape::DialogRequest& request);

class QtFileDialog : public tape::DialogBackend {
  public:
    tape::DialogResult show(const tape::DialogRequest& request) override;
    void setParent(QWidget* parent) { parent_ = parent; }
    // Runs instead of the dialog's exec (tests): given the dialog, gives
    // the chosen path or "" for a cancel.
    std::function<QString(QWidget& dialog)> runner;

  private:
    QPointer<QWidget> parent_;
};

} // namespace shell
