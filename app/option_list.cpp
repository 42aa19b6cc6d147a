/*
 * Answers two questions from kOptionList: whether a spelling takes a value, and what list of
 * options the help shows. Both walk the table in its own order and keep no state, so an entry
 * added there reaches both without a change here.
 */
#include "app/option_list.h"

#include <algorithm>
#include <cstddef>

namespace app {

namespace {

// Where the help's text begins on each line.
constexpr std::size_t kHelpColumn = 20;
constexpr std::string_view kIndent = "  ";

bool names(const OptionEntry& option, std::string_view name) {
    std::string_view rest = option.names;
    while (!rest.empty()) {
        const auto end = rest.find(", ");
        if (rest.substr(0, end) == name) {
            return true;
        }
        // The last spelling empties rest, which ends the loop: npos + 2 would wrap to 1.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    }
    return false;
}

} // namespace

bool takesValue(std::string_view name) {
    for (const OptionEntry& option : kOptionList) {
        if (!option.value.empty() && names(option, name)) {
            return true;
        }
    }
    return false;
}

std::string optionListText() {
    std::string text;
    for (const OptionEntry& option : kOptionList) {
        std::string line(kIndent);
        line += option.names;
        if (!option.value.empty()) {
            line += ' ';
            line += option.value;
        }
        std::string_view help = option.help;
        for (;;) {
            const auto end = help.find('\n');
            // Two blanks at least: "  --exactness N" (15) is padded to 20, "  --var NAME=VALUE"
            // (18) just reaches it.
            line.resize(std::max(line.size() + 2, kHelpColumn), ' ');
            text += line;
            text += help.substr(0, end);
            text += '\n';
            if (end == std::string_view::npos) {
                break;
            }
            help.remove_prefix(end + 1);
            line = kIndent;
        }
    }
    return text;
}

} // namespace app
