#include "shell/SettingsFile.h"

#include <QSettings>

namespace shell {

namespace {
const QString kSection = QStringLiteral("Interface");
}

QString ReadIniKey(const QString& key, const QString& file) {
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kSection);
    const QVariant value = settings.value(key);
    // A list (a value with a comma) is no text the program wrote.
    if (value.typeId() != QMetaType::QString) {
        return {};
    }
    return value.toString();
}

bool WriteIniKey(const QString& key, const QString& value, const QString& file) {
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kSection);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace shell
