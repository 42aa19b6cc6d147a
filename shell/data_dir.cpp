/*
 * Takes the data folder from the command line, or settles on one when none is named. The parser
 * touches no folder: it refuses an empty value, so an empty dataDir in its result means the option
 * was absent. The default tries the program's folder first, and only the fallback goes through
 * prepareDataDir to be created.
 */
#include "shell/data_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

std::optional<WindowOptions> parseWindowOptions(const QStringList& arguments, QString* error) {
    WindowOptions options;
    const QString name = QStringLiteral("--data-dir");
    // Index 0 is the program's name. A repeated --data-dir replaces the earlier value, and an
    // argument without a leading dash is passed over.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == name) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                *error = QStringLiteral("--data-dir needs a folder");
                return std::nullopt;
            }
            // Stepping over the value here keeps a folder name that begins with a dash from being
            // read as an option.
            options.dataDir = arguments[++i];
        } else if (arg.startsWith(name + '=')) {
            options.dataDir = arg.mid(name.size() + 1);
            if (options.dataDir.isEmpty()) {
                *error = QStringLiteral("--data-dir needs a folder");
                return std::nullopt;
            }
        } else if (arg.startsWith('-')) {
            *error = QStringLiteral("unknown option: ") + arg;
            return std::nullopt;
        }
    }
    return options;
}

QString defaultDataDir() {
    const QString programDir = QCoreApplication::applicationDirPath();
    if (QFileInfo(programDir).isWritable()) {
        return programDir;
    }
    return prepareDataDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString prepareDataDir(const QString& dir) {
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

} // namespace shell
