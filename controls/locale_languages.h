// The languages the desktop's locale asks for, best first. Inline and
// without the toolkit: an English window's start runs no code of its own
// here and loads nothing.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

namespace ui_languages_detail {

// "de_DE.UTF-8@euro" as "de_DE" and "de"; false when the name is the
// texts' own language (English, C, POSIX), which ends the list.
inline bool addNames(std::string_view value, std::vector<std::string>& names) {
    const std::string_view name = value.substr(0, value.find_first_of(".@"));
    if (name.empty()) {
        return true;
    }
    if (name == "C" || name == "POSIX") {
        return false;
    }
    const std::string_view language = name.substr(0, name.find('_'));
    if (language == "en") {
        if (name == "en_XA") { // the pseudo-language of the tests
            names.emplace_back(name);
        }
        return false;
    }
    if (name != language) {
        names.emplace_back(name);
    }
    names.emplace_back(language);
    // The one Portuguese there is serves every Portuguese.
    if (language == "pt") {
        names.emplace_back("pt_BR");
    }
    return true;
}

} // namespace ui_languages_detail

// From LANGUAGE (a list separated by ':'), then the first set of LC_ALL,
// LC_MESSAGES and LANG. Empty: English.
inline std::vector<std::string> uiLanguages(const char* (*environment)(const char*) = nullptr) {
    const auto get = [&](const char* variable) -> std::string_view {
        const char* value = environment != nullptr ? environment(variable) : std::getenv(variable);
        return value != nullptr ? value : "";
    };
    std::vector<std::string> names;
    std::string_view list = get("LANGUAGE");
    while (!list.empty()) {
        const auto end = list.find(':');
        if (!ui_languages_detail::addNames(list.substr(0, end), names)) {
            return names;
        }
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::string_view value = get(variable); !value.empty()) {
            ui_languages_detail::addNames(value, names);
            break;
        }
    }
    return names;
}

} // namespace controls
