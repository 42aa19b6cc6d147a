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

// How the program was started: its path, and the data folder when one was
// given with --data-dir (empty for the per-user default).
struct StartCommand {
    QString program;
    QString dataDir;
};

// The data folder as the autostart entry passes it: empty when it is the
// per-user default, which the program finds by itself.
QString givenDataDir(const QString& dataDir);

// The Exec value: the program, then --data-dir and the folder when one was
// given, each argument quoted. None when an argument cannot be carried.
std::optional<QString> execLine(const StartCommand& command);
std::optional<QString> desktopEntryText(const StartCommand& command);

// Writes the entry; why not, for the user, when the command cannot be
// carried or the file cannot be written; "" when it was written.
QString autostartFailure(const QString& dir, const StartCommand& command);
bool setAutostart(const QString& dir, const StartCommand& command);
// Removes the entry; a missing entry is no failure. "" or why not.
QString removeAutostart(const QString& dir);

// The Click of mStart with its new tick: ticked writes the entry, unticked
// removes it. Gives why that failed ("" when it did not), for the window
// to tell the user and put the tick back.
QString mStart_clicked(bool ticked, const QString& dir, const StartCommand& command);

} // namespace shell::appearance
