// The Interface settings as plain state, read from the settings file when
// the window is activated and written back when it closes.
#pragma once

#include "calc/seams.h"

#include <array>
#include <string>
#include <string_view>

namespace calc {

struct InterfaceSettings {
    bool italicFont = true;       // "font": "italic" or "direct"
    bool onTop = false;           // "top": "onTop" or "notonTop"
    std::string colour = "Stand"; // "color": the stored name of the ticked Colour item
    bool autostart = false;       // "autostart": the tick of Autostart
    bool autosave = true;         // "autosave": the tick of Save with Exit
    // Keys an older option.ini lacks, which then reads as false.
    bool reopenTape = false;    // "reopentape": the autosaved tape put back at start
    bool keyboardMinus = false; // "keyboardminus": the "-" key subtracts, F9 changes the sign

    bool operator==(const InterfaceSettings&) const = default;
};

// The values "color" may hold, one per Colour item.
inline constexpr std::array<std::string_view, 7> kColourNames{"Gray",  "Stand",  "Blue", "Violet",
                                                              "White", "Yellow", "Green"};

// Which settings a reading changed or confirmed, for the window to apply.
struct StoredSettings {
    bool font = false;
    bool top = false;
    bool colour = false;
};

// Reads the keys in the order font, top, color, autostart, autosave into
// the settings. An empty "top" or "color" ends the reading there; any other
// unknown value of font, top or color leaves that setting as it was;
// autostart and autosave are ticked only by "true". reopentape and
// keyboardminus are read first, whatever the others hold, and ticked only
// by "true".
StoredSettings readStoredSettings(SettingsStore& store, InterfaceSettings& settings);

// Writes the keys, as the shutdown does (the autosave file is
// Form1::writeAutosave); true when every write succeeded.
[[nodiscard]] bool writeSettings(SettingsStore& store, const InterfaceSettings& settings);

} // namespace calc
