// The folder of option.ini, the autosave file and the skin pictures.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

struct WindowOptions {
    QString dataDir; // empty: the default folder
};

// Reads "--data-dir DIR" and "--data-dir=DIR"; other arguments are left to
// Qt. Gives nothing and sets error for a missing value or an unknown option.
std::optional<WindowOptions> parseWindowOptions(const QStringList& arguments, QString* error);

// The program's folder when it is writable, else the per-user application
// data folder (created). Needs the QCoreApplication.
QString defaultDataDir();

// Makes the folder when it does not exist; gives its absolute path.
QString prepareDataDir(const QString& dir);

} // namespace shell
