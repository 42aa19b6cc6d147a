/*
 * Moves InterfaceSettings to and from a key-value store, with switches kept as "true" or "false".
 * Reading also reports which of font, top and colour held a known value, so that the window
 * applies only those.
 */
#include "calc/interface_settings.h"

#include <algorithm>

namespace calc {

StoredSettings readStoredSettings(SettingsStore& store, InterfaceSettings& settings) {
    StoredSettings read;
    settings.reopenTape = store.read("reopentape") == "true";
    settings.keyboardMinus = store.read("keyboardminus") == "true";
    const std::string font = store.read("font");
    if (font == "italic" || font == "direct") {
        settings.italicFont = font == "italic";
        read.font = true;
    }

    const std::string top = store.read("top");
    // Returning here leaves colour, autostart and autosave with the values they had, whereas a
    // store lacking only "autosave" turns that setting off.
    if (top.empty()) {
        return read;
    }
    if (top == "onTop" || top == "notonTop") {
        settings.onTop = top == "onTop";
        read.top = true;
    }

    const std::string colour = store.read("color");
    if (colour.empty()) {
        return read;
    }
    if (std::find(kColourNames.begin(), kColourNames.end(), colour) != kColourNames.end()) {
        settings.colour = colour;
        read.colour = true;
    }

    settings.autostart = store.read("autostart") == "true";
    settings.autosave = store.read("autosave") == "true";
    return read;
}

bool writeSettings(SettingsStore& store, const InterfaceSettings& settings) {
    bool written = store.write("autosave", settings.autosave ? "true" : "false");
    // The write stands before "&& written", so it runs even after an earlier one failed; the other
    // way round, one failure would skip all the later keys.
    written = store.write("autostart", settings.autostart ? "true" : "false") && written;
    written = store.write("font", settings.italicFont ? "italic" : "direct") && written;
    written = store.write("top", settings.onTop ? "onTop" : "notonTop") && written;
    written = store.write("color", settings.colour) && written;
    written = store.write("reopentape", settings.reopenTape ? "true" : "false") && written;
    return store.write("keyboardminus", settings.keyboardMinus ? "true" : "false") && written;
}

} // namespace calc
