#include "app/window_start.h"

#include "app/module_check.h"
#include "app/window_entry.h"

#include "posix/data_dir.h"
#include "posix/folder_lock.h"
#include "posix/write_all.h"

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#ifndef TABULON_WINDOW_MODULE
#error "TABULON_WINDOW_MODULE: the window's module relative to the executable's folder"
#endif

namespace app {
namespace {

// An empty value counts as unset.
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The value of the toolkit's option -NAME or --NAME, or nullptr.
const std::string* toolkitValue(const Arguments& a, std::string_view name) {
    // Stops one short of the end, since a match needs an argument after it as its value. The first
    // match wins, and the result points into the arguments.
    for (std::size_t i = 0; i + 1 < a.toolkitArgs.size(); ++i) {
        std::string_view arg = a.toolkitArgs[i];
        arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
        if (arg == name) {
            return &a.toolkitArgs[i + 1];
        }
    }
    return nullptr;
}

// "xcb", "wayland;xcb", "xcb:option": true when every platform named needs
// a display of its own.
bool onlyDisplayPlatforms(std::string_view platforms) {
    // For "wayland;xcb:nograb" this looks at "wayland", then at "xcb" with its option cut off. An
    // empty list gives true, so that the display variables decide.
    while (!platforms.empty()) {
        const auto end = platforms.find(';');
        std::string_view one = platforms.substr(0, end);
        one = one.substr(0, one.find(':'));
        if (!one.empty() && one != "xcb" && !one.starts_with("wayland")) {
            return false;
        }
        platforms.remove_prefix(end == std::string_view::npos ? platforms.size() : end + 1);
    }
    return true;
}

} // namespace

// The option replaces the environment's platform rather than adding to it: "-platform xcb" needs a
// display even if QT_QPA_PLATFORM is offscreen.
bool displayNamed(const Arguments& arguments) {
    const std::string* platform = toolkitValue(arguments, "platform");
    const char* fromEnvironment = std::getenv("QT_QPA_PLATFORM");
    const std::string_view chosen = platform != nullptr          ? std::string_view(*platform)
                                    : fromEnvironment != nullptr ? fromEnvironment
                                                                 : "";
    if (!onlyDisplayPlatforms(chosen)) {
        return true;
    }
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") ||
           toolkitValue(arguments, "display") != nullptr;
}

std::string windowModulePath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path tells the caller that the executable could not be found.
    if (ec) {
        return {};
    }
    return (self.parent_path() / TABULON_WINDOW_MODULE).lexically_normal().string();
}

std::optional<int> toggleRunningWindow(const Arguments& arguments) {
    const std::filesystem::path folder =
        arguments.dataDir.empty() ? posix::userDataDir() : std::filesystem::path(arguments.dataDir);
    if (folder.empty()) {
        return std::nullopt; // the window says why it has no folder
    }
    // Only a folder of the user's own is asked (the window says why not).
    posix::FolderProblem problem;
    const auto open = posix::DataFolder::open(folder, arguments.dataDir.empty(), problem);
    if (open == nullptr) {
        return std::nullopt;
    }
    const posix::Request toggle{posix::Request::Kind::Toggle, posix::startToken()};
    switch (posix::FolderLock::ask(*open, toggle, std::chrono::seconds(3))) {
    case posix::FolderLock::Answer::Answered:
        return 0;
    case posix::FolderLock::Answer::NoHolder:
        return std::nullopt;
    case posix::FolderLock::Answer::Silent:
        break;
    }
    posix::writeAll(STDERR_FILENO, "tabulon: the window already running on " + folder.string() +
                                       " does not answer\n");
    return 1;
}

int startWindow(const Arguments& arguments, char* argv0) {
    if (!displayNamed(arguments)) {
        posix::writeAll(STDERR_FILENO, noDisplayMessage);
        return 1;
    }
    const std::string path = windowModulePath();
    // Looked at before it is mapped: a module cut short would fault in the
    // loader (a bus error), one of another build be called wrongly.
    if (const std::string problem = path.empty() ? std::string() : moduleProblem(path, windowStamp);
        !problem.empty() && ::access(path.c_str(), F_OK) == 0) {
        posix::writeAll(STDERR_FILENO,
                        "tabulon: the window module does not belong to this tabulon (" + path +
                            ": " + problem + ")\n");
        return 1;
    }
    void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    const auto entry =
        module ? reinterpret_cast<WindowEntry>(dlsym(module, windowEntryName)) : nullptr;
    if (entry == nullptr) {
        const char* why = path.empty() ? "the program's own path is unknown" : dlerror();
        std::string message = "tabulon: cannot load the window: ";
        message += why != nullptr ? why : path.c_str();
        message += '\n';
        posix::writeAll(STDERR_FILENO, message);
        return 1;
    }
    // The toolkit keeps argc and argv for the life of its application.
    std::vector<char*> argv{argv0};
    for (const std::string& arg : arguments.toolkitArgs) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    // The module stays loaded: the toolkit's exit handlers run from it.
    return entry(static_cast<int>(argv.size() - 1), argv.data(), arguments.dataDir.c_str());
}

} // namespace app
