// The program's options, written once: --help lists them from here, the
// reading of the arguments asks here which take a value, and a test holds
// the man page's list of options to this one.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace app {

struct OptionEntry {
    std::string_view names; // "--exactness", or "-h, --help"
    std::string_view value; // what follows the option ("N"); empty for a flag
    std::string_view help;  // the help's lines, separated by '\n'
};

inline constexpr std::array kOptionList = {
    OptionEntry{"-e", "EXPR",
                "expression to evaluate, or \"-\" for one expression a line\n"
                "from standard input; may be given more than once"},
    OptionEntry{"--exactness", "N", "decimal places of the result, 1 to 12 (default 10)"},
    OptionEntry{"--raw", "", "print the value unrounded, up to 15 significant digits"},
    OptionEntry{"--angle", "UNIT",
                "angle unit of the trigonometric functions: rad (default),\n"
                "deg or grad"},
    OptionEntry{"--var", "NAME=VALUE",
                "give variable NAME a value, \".\" as decimal point;\n"
                "may be given more than once"},
    OptionEntry{"--data-dir", "DIR", "folder of the window's settings and autosave file"},
    OptionEntry{"--toggle", "",
                "hide the window of the data folder when it shows, show it\n"
                "when hidden, start it when none runs; bind it to a key of\n"
                "the desktop to hide and show the window from any program"},
    OptionEntry{"-h, --help", "", "show this help and exit"},
    OptionEntry{"--version", "", "show the version and exit"},
};

// Whether name ("--var") is an option of the list that takes a value.
bool takesValue(std::string_view name);

// The help's list: a line per option and its first help line, the help's
// further lines below in the same column.
std::string optionListText();

} // namespace app
