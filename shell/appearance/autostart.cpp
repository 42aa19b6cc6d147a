#include "shell/appearance/autostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace shell::appearance {

QString autostartDir() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!config.isEmpty() && QDir::isAbsolutePath(config)) {
        return QDir(config).filePath(QStringLiteral("autostart"));
    }
    return QDir(QDir::homePath()).filePath(QStringLiteral(".config/autostart"));
}

QString autostartFile(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("tabulon.desktop"));
}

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

std::optional<QString> desktopEntryText(const QString& programPath) {
    const auto exec = execArgument(programPath);
    if (!exec) {
        return std::nullopt;
    }
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tabulon\n"
                          "Comment=Calculator with a tape\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(*exec);
}

bool setAutostart(const QString& dir, const QString& programPath) {
    const auto text = desktopEntryText(programPath);
    if (!text || !QDir().mkpath(dir)) {
        return false;
    }
    QSaveFile file(autostartFile(dir));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(text->toUtf8());
    return file.commit();
}

void removeAutostart(const QString& dir) {
    QFile::remove(autostartFile(dir));
}

void mStart_clicked(bool ticked, const QString& dir, const QString& programPath) {
    if (ticked) {
        setAutostart(dir, programPath);
    } else {
        removeAutostart(dir);
    }
}

} // namespace shell::appearance
