/*
 * Builds the text of a desktop entry from a start command and writes it to, or removes it from,
 * the autostart folder. The text is made from the inside out: execArgument quotes one argument,
 * execLine joins them, and desktopEntryText sets the result into the entry. An argument that
 * cannot be carried travels up as nullopt, so autostartFailure stops before it touches the disk.
 * Failures reach the caller as text, where an empty string means success.
 */
#include "shell/appearance/autostart.h"

#include "posix/data_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace shell::appearance {

QString autostartDir() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored like an unset one, so the entry never depends on the current
    // folder.
    if (!config.isEmpty() && QDir::isAbsolutePath(config)) {
        return QDir(config).filePath(QStringLiteral("autostart"));
    }
    return QDir(QDir::homePath()).filePath(QStringLiteral(".config/autostart"));
}

QString autostartFile(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("tabulon.desktop"));
}

// Two layers of escaping: a$b first becomes "a\$b" and then, with the backslashes doubled,
// "a\\$b". One backslash in the path therefore ends as four. The doubling must come last, since it
// also has to cover the backslashes added in the loop.
std::optional<QString> execArgument(const QString& programPath) {
    if (programPath.isEmpty()) {
        return std::nullopt;
    }
    QString quoted = QStringLiteral("\"");
    for (const QChar c : programPath) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return std::nullopt;
        }
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        } else if (c == u'%') {
            quoted += u'%';
        }
        quoted += c;
    }
    quoted += u'"';
    // The desktop file's own string escaping comes on top of the quoting.
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    return quoted;
}

QString givenDataDir(const QString& dataDir) {
    const std::filesystem::path user = posix::userDataDir();
    std::error_code ec;
    // With ec given, a folder that cannot be compared, such as a missing one, throws nothing and
    // counts as different, so it is kept.
    if (dataDir.isEmpty() ||
        (!user.empty() &&
         std::filesystem::equivalent(QFile::encodeName(dataDir).toStdString(), user, ec))) {
        return {};
    }
    return dataDir;
}

std::optional<QString> execLine(const StartCommand& command) {
    auto line = execArgument(command.program);
    // Covers both ends: nullopt when the program cannot be quoted, or the program alone when there
    // is no folder to pass.
    if (!line || command.dataDir.isEmpty()) {
        return line;
    }
    const auto dir = execArgument(command.dataDir);
    if (!dir) {
        return std::nullopt;
    }
    return *line + QStringLiteral(" --data-dir ") + *dir;
}

std::optional<QString> desktopEntryText(const StartCommand& command) {
    const auto exec = execLine(command);
    if (!exec) {
        return std::nullopt;
    }
    // A single arg call, so a % inside the path is not taken for another placeholder.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tabulon\n"
                          "Comment=Calculator with a tape\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(*exec);
}

QString autostartFailure(const QString& dir, const StartCommand& command) {
    const auto text = desktopEntryText(command);
    if (!text) {
        return QCoreApplication::translate("Files",
                                           "the program's path cannot be written in an entry");
    }
    if (!QDir().mkpath(dir)) {
        return QCoreApplication::translate("Files", "the folder %1 cannot be made").arg(dir);
    }
    QSaveFile file(autostartFile(dir));
    if (!file.open(QIODevice::WriteOnly)) {
        return file.fileName() + QStringLiteral(": ") + file.errorString();
    }
    // The result is not checked here because QSaveFile remembers a write error and commit() then
    // fails. Until commit() succeeds, an earlier entry stays as it was.
    file.write(text->toUtf8());
    if (!file.commit()) {
        return file.fileName() + QStringLiteral(": ") + file.errorString();
    }
    return {};
}

bool setAutostart(const QString& dir, const StartCommand& command) {
    return autostartFailure(dir, command).isEmpty();
}

QString removeAutostart(const QString& dir) {
    QFile file(autostartFile(dir));
    if (!file.exists() || file.remove()) {
        return {};
    }
    return file.fileName() + QStringLiteral(": ") + file.errorString();
}

QString mStart_clicked(bool ticked, const QString& dir, const StartCommand& command) {
    return ticked ? autostartFailure(dir, command) : removeAutostart(dir);
}

} // namespace shell::appearance
