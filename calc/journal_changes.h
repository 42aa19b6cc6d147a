// What of the calculator the recovery journal keeps: the tape in use and
// the settings as the settings file stores them. The records that
// bring the journal from what it last recorded to the form as it is now,
// and a journal's session put back on the form.
#pragma once

#include "calc/Form1.h"
#include "tape/journal.h"

#include <string>
#include <vector>

namespace calc {

// The journal's state of the form now.
tape::JournalState journalStateOf(const Form1& form);

class JournalChanges {
  public:
    // What the journal holds: the form as it is now.
    explicit JournalChanges(const Form1& form);

    // The records of what changed since the last call (or the start), in
    // order; empty when nothing did. A comparison of the tape, no copy of
    // it when nothing changed.
    std::vector<std::string> since(const Form1& form);

    const tape::JournalState& state() const { return recorded; }

  private:
    tape::JournalState recorded;
    InterfaceSettings settings;
};

// The session of a journal back on the form: the tape (the view at its
// newest lines) and, into store, the settings, as the shutdown would have
// written them; the window's activation then applies them.
void restoreSession(Form1& form, SettingsStore& store, const tape::JournalState& state);

} // namespace calc
