// What the calculator needs from the platform, as small interfaces. The
// window implements them over Qt; tests use recorders.
#pragma once

#include "controls/text.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tape {
class DialogBackend; // behind clsDialog
}

namespace calc {

using controls::Text;

class Beeper {
  public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual Text text() = 0; // plain text; "" when there is none
    virtual void setText(const Text& text) = 0;

    // The text's first line (up to its first CR or LF) when it has at most
    // maxChars characters; otherwise tooLong and no text. A clipboard of any
    // size gives that answer without a second whole copy of it.
    struct FirstLine {
        Text text;
        bool tooLong = false;
    };
    virtual FirstLine firstLine(std::size_t maxChars) {
        Text line = text();
        line.resize(std::min(line.size(), line.find_first_of(U"\r\n")));
        if (line.size() > maxChars) {
            return {{}, true};
        }
        return {std::move(line), false};
    }
};

class Printer {
  public:
    virtual ~Printer() = default;
    virtual void printLines(const std::vector<Text>& lines) = 0;
};

// The platform's own window move, started by a press on the surface.
class WindowDrag {
  public:
    virtual ~WindowDrag() = default;
    virtual void startDrag() = 0;
};

// Always on top, lifted while a dialog or message box is open.
class Topmost {
  public:
    virtual ~Topmost() = default;
    virtual bool ticked() const = 0; // the tick of "Always on Top"
    virtual void setTopmost(bool on) = 0;
};

// Lowers a ticked window for its lifetime and raises it again afterwards,
// however the code that opened a dialog or box ends.
class TopmostLift {
  public:
    explicit TopmostLift(Topmost* topmost)
        : lifted(topmost != nullptr && topmost->ticked() ? topmost : nullptr) {
        if (lifted != nullptr) {
            lifted->setTopmost(false);
        }
    }
    ~TopmostLift() {
        if (lifted != nullptr) {
            lifted->setTopmost(true);
        }
    }
    TopmostLift(const TopmostLift&) = delete;
    TopmostLift& operator=(const TopmostLift&) = delete;

  private:
    Topmost* lifted;
};

// The settings file: the keys of its one section, read and written one at
// a time. Keys and values are ASCII.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::string read(const std::string& key) = 0; // "" when missing or unreadable
    [[nodiscard]] virtual bool write(const std::string& key, const std::string& value) = 0;
};

// A message box with an OK button, for a command that could not do its work.
class Messages {
  public:
    virtual ~Messages() = default;
    virtual void tell(const Text& message) = 0;
};

// Any of these may be null: that service then does nothing.
struct Services {
    Beeper* beeper = nullptr;
    Clipboard* clipboard = nullptr;
    Printer* printer = nullptr;
    tape::DialogBackend* dialogs = nullptr;
    WindowDrag* drag = nullptr;
    Topmost* topmost = nullptr;
    std::filesystem::path dataDir; // the program's folder for option.ini, autosave, skins
    Messages* messages = nullptr;
};

} // namespace calc
