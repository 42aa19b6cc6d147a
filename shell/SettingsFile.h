// option.ini: the window's settings, one section "Interface", read and
// written one key at a time.
#pragma once

#include <QString>

namespace shell {

// A missing file, section or key reads as "". Values are QSettings' INI
// form: a hand-written value with a comma reads as a list, whose text is
// then "" as well; writing drops comments and re-sorts the keys.
QString ReadIniKey(const QString& key, const QString& file);
// True when the file could be written.
bool WriteIniKey(const QString& key, const QString& value, const QString& file);

} // namespace shell
