/*
 * Links the process's exit to the newest living SaveAtExit, through one handler registered once
 * because atexit has no way to remove it.
 */
#include "shell/save_at_exit.h"

#include <cstdlib>
#include <utility>

namespace shell {

namespace {
SaveAtExit* active = nullptr;
bool registered = false;
} // namespace

SaveAtExit::SaveAtExit(std::function<void()> onExit) : save(std::move(onExit)) {
    active = this;
    if (!registered) {
        registered = std::atexit(&SaveAtExit::atExit) == 0;
    }
}

SaveAtExit::~SaveAtExit() {
    if (active == this) {
        active = nullptr;
    }
}

void SaveAtExit::atExit() {
    // Cleared before saving, so the save cannot run twice.
    SaveAtExit* guard = std::exchange(active, nullptr);
    if (guard != nullptr && guard->armed) {
        guard->armed = false;
        guard->save();
    }
}

} // namespace shell
