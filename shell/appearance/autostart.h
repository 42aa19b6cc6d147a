// Starting with the desktop session: a per-user autostart entry
// (tabulon.desktop in $XDG_CONFIG_HOME/autostart) in place of a
// machine-wide start-up value.
#pragma once

#include <QString>

#include <optional>

namespace shell::appearance {

// $XDG_CONFIG_HOME/autostart when that is an absolute path, else
// $HOME/.config/autostart.
QString autostartDir();
QString autostartFile(const QString& dir);

// The program as one argument of an Exec line: in double quotes, with ",
// `, $ and \ escaped by a backslash, % doubled, and then the backslashes
// of the desktop file's string escaping. None for an empty path or one
// holding a control character, which no Exec line can carry.
std::optional<QString> execArgument(const QString& programPath);
std::optional<QString> desktopEntryText(const QString& programPath);

// Writes the entry; false when the path cannot be carried or the file
// cannot be written.
bool setAutostart(const QString& dir, const QString& programPath);
// Removes the entry; a missing entry is no failure.
void removeAutostart(const QString& dir);

// The Click of mStart with its new tick: ticked writes the entry, unticked
// removes it. Failures are silent; the tick stays as the user set it.
void mStart_clicked(bool ticked, const QString& dir, const QString& programPath);

} // namespace shell::appearance
