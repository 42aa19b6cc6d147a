// The last chance to save a session whose display went away: Qt ends the
// program with exit() when it loses the X server (and Xlib does the same),
// so no window code runs any more, but the process's exit handlers do.
// Plain C++: what runs then touches no Qt.
#pragma once

#include <functional>

namespace shell {

// While one is armed, the process's exit runs its save first.
class SaveAtExit {
  public:
    explicit SaveAtExit(std::function<void()> save);
    ~SaveAtExit();
    SaveAtExit(const SaveAtExit&) = delete;
    SaveAtExit& operator=(const SaveAtExit&) = delete;

    // The shutdown saved the session, or an exit command asked for nothing.
    void disarm() { armed = false; }

  private:
    static void atExit();

    std::function<void()> save;
    bool armed = true;
};

} // namespace shell
