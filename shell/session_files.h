// What the end of a session writes, in this order: the tape to the autosave
// file while Save with Exit is ticked, then option.ini with the five
// settings, so that a kill while the settings are written loses no line of
// the tape. Both go through the data folder's handle. Plain C++: the save
// at a lost display runs it without the toolkit.
#pragma once

#include "calc/Form1.h"
#include "posix/session_folder.h"
#include "shell/SettingsFile.h"
#include "tape/journal.h"

#include <functional>
#include <ostream>
#include <string>

namespace shell {

// What to do after the autosave failed, asked of the user at a close.
enum class AfterFailedAutosave { TryAgain, CloseWithoutSaving, Report };
using AskAfterFailedAutosave = std::function<AfterFailedAutosave(const std::string& reason)>;
// Tells the user, at a close, that option.ini could not be written.
using TellFailedSettings = std::function<void(const std::string& reason)>;

// Writes the model's settings and the files. Without ask (nobody can answer:
// a session end, a signal, a lost display) a failure's reason goes to
// report; so does an answer Report, and a failed option.ini unless
// tellSettings is given. Every failure leaves the earlier file as it was. A
// folder that is not usable (not the user's own: the user was told at the
// start) gets nothing. True unless the tape was to be saved and is not:
// written, not wanted (Save with Exit unticked) or given up by the user.
bool saveSessionFiles(calc::Form1& form, posix::SessionFolder& folder, SettingsFile& settings,
                      const AskAfterFailedAutosave& ask, std::ostream& report,
                      const TellFailedSettings& tellSettings = {});

// The same files from a recovery journal's state, without the window: the
// tape while its "autosave" setting is "true", then option.ini as read from
// the folder with the state's settings set in it. True unless the tape was
// to be saved and is not.
bool saveFromJournal(const tape::JournalState& state, posix::SessionFolder& folder,
                     std::ostream& report);

} // namespace shell
