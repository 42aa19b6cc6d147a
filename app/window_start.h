// Starting the window from the program that has not loaded the window
// toolkit: the display check and the loading of the window's module.
#pragma once

#include "app/arguments.h"

#include <optional>
#include <string>

namespace app {

// False when the arguments and the environment name no display the window
// could open: an X display (DISPLAY, or the toolkit's -display) or a
// Wayland one (WAYLAND_DISPLAY). A platform other than these two, chosen by
// -platform or QT_QPA_PLATFORM, is left to the toolkit.
bool displayNamed(const Arguments& arguments);

// The window's module: this relative path joined to the folder of the
// running executable (the same layout in the build tree and installed).
std::string windowModulePath();

// --toggle: asks the window that runs on the data folder to hide or show
// itself, with this start's activation token; gives the exit status, or
// nothing when no window runs there (the window is then started).
std::optional<int> toggleRunningWindow(const Arguments& arguments);

// Loads the module and runs the window; gives the exit status.
int startWindow(const Arguments& arguments, char* argv0);

} // namespace app
