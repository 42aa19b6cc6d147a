#include "calc/key_table.h"

#include "calc/Form1.h"
#include "calc/line_text.h"

#include <optional>
#include <string_view>

namespace calc {

namespace {

// The columns of the table: the keys that are switched together.
enum class Keys {
    Zero, // Zifra(0)
    Point,
    Operators, // cmdPlus, cmdMinus, cmdProizv, cmdDelen
    LBracket,
    RBracket,
    Sign,       // Command3
    Reciprocal, // Command5
    Delete,     // CE
    Equals,     // Command2 and CO
    Help,       // Command4
};

struct Row {
    Situation situation;
    // One character per column, in the order of Keys: '+' on, '-' off, '.'
    // untouched; 'b' on while openBrackets >= 1, 'n' on while openBrackets
    // is not 0, 'e' on unless the line ends with an operator or "(", 'i' on while
    // inBracket, 'u' on unless inBracket.
    std::string_view switches;
};

constexpr std::size_t kColumns = 10;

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
        if (row.switches.size() != kColumns) {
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

void setKeys(Form1& form, Keys keys, bool on) {
    switch (keys) {
    case Keys::Zero:
        form.Zifra[0].enabled = on;
        break;
    case Keys::Point:
        form.tochka.enabled = on;
        break;
    case Keys::Operators:
        for (controls::Key* k : {&form.cmdPlus, &form.cmdMinus, &form.cmdProizv, &form.cmdDelen}) {
            k->enabled = on;
        }
        break;
    case Keys::LBracket:
        form.cmdLSkobka.enabled = on;
        break;
    case Keys::RBracket:
        form.cmdRSkobka.enabled = on;
        break;
    case Keys::Sign:
        form.Command3.enabled = on;
        break;
    case Keys::Reciprocal:
        form.Command5.enabled = on;
        break;
    case Keys::Delete:
        form.CE.enabled = on;
        break;
    case Keys::Equals:
        form.Command2.enabled = on;
        form.CO.enabled = on;
        break;
    case Keys::Help:
        form.Command4.enabled = on;
        break;
    }
}

} // namespace

void applyKeys(Form1& form, Situation situation) {
    for (const Row& row : kTable) {
        if (row.situation != situation) {
            continue;
        }
        for (std::size_t column = 0; column < kColumns; ++column) {
            if (const auto on = decide(form, row.switches[column])) {
                setKeys(form, static_cast<Keys>(column), *on);
            }
        }
        // The digits 1 to 9 and "C" are never switched off.
        for (int d = 1; d <= 9; ++d) {
            form.Zifra[static_cast<std::size_t>(d)].enabled = true;
        }
        form.C.enabled = true;
        return;
    }
}

} // namespace calc
