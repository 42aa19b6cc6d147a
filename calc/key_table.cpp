#include "calc/key_table.h"

#include "calc/Form1.h"
#include "calc/key_list.h"
#include "calc/line_text.h"

#include <optional>
#include <string_view>

namespace calc {

namespace {

struct Row {
    Situation situation;
    // One character per column, in the order of KeyColumn: '+' on, '-' off, '.'
    // untouched; 'b' on while openBrackets >= 1, 'n' on while openBrackets
    // is not 0, 'e' on unless the line ends with an operator or "(", 'i' on while
    // inBracket, 'u' on unless inBracket.
    std::string_view switches;
};

// clang-format off
constexpr Row kTable[] = {
    // columns: Zifra(0) tochka operators ( ) +/- 1/x Del =,=C ?
    {Situation::Start,             "-+-+-++-++"},
    {Situation::New,               "-+-+-..-.+"},
    {Situation::Picked,            "..+..+.++."},
    {Situation::BracketsCounted,   "....b....."},
    {Situation::Clear,             "-+-+-..-.+"},
    {Situation::MouseDigit,        "+.+..++++-"},
    {Situation::KeyboardDigit,     "+.+..++++."},
    {Situation::PointAdded,        "+-.....+.."},
    {Situation::PointRefused,      ".-........"},
    {Situation::Operator,          "-+-..-+..+"},
    {Situation::OpenBracket,       "-+-.n..+.."},
    {Situation::CloseBracket,      ".+.+n.-..."},
    {Situation::Reciprocal,        "-+-......+"},
    {Situation::SignNotChanged,    ".........+"},
    {Situation::Equal,             "..e+b....."},
    {Situation::EqualClear,        "-+-+-..-.."},
    {Situation::DeletedAll,        "-.-+-..-.."},
    {Situation::DeletedToOperator, "..-ui.+..+"},
    {Situation::DeletedToDigit,    "..+ui++.+-"},
    {Situation::DeletedToBracket,  "..+ui+-.+-"},
    {Situation::DeletedToOther,    "...ui....."},
};
// clang-format on
// "(", "= C" and New switch "0" off, as "C" does: no number begins with a
// zero by key. ")" switches "." on: a point after it starts a number
// ("*0."). So the keys after any key are those of typing the line afresh.

static_assert([] {
    for (const Row& row : kTable) {
        if (row.switches.size() != kSwitchedColumns) {
            return false;
        }
    }
    return true;
}());

// Whether the key of a column goes on, or nullopt when it is untouched.
std::optional<bool> decide(const Form1& form, char s) {
    switch (s) {
    case '+':
        return true;
    case '-':
        return false;
    case 'b':
        return form.openBrackets >= 1;
    case 'n':
        return form.openBrackets != 0;
    case 'e':
        return !line::endsWithOneOf(form.curExpr, U"/*-+(");
    case 'i':
        return form.inBracket;
    case 'u':
        return !form.inBracket;
    default:
        return std::nullopt;
    }
}

} // namespace

void applyKeys(Form1& form, Situation situation) {
    for (const Row& row : kTable) {
        if (row.situation != situation) {
            continue;
        }
        for (const OnScreenKey& key : onScreenKeys()) {
            if (key.column == KeyColumn::AlwaysOn) {
                key.model(form).enabled = true;
            } else if (const auto on =
                           decide(form, row.switches[static_cast<std::size_t>(key.column)])) {
                key.model(form).enabled = *on;
            }
        }
        return;
    }
}

} // namespace calc
