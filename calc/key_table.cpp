#include "calc/key_table.h"

#include "calc/Form1.h"

#include <utility>
#include <vector>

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

enum class Switch {
    On,
    Off,
    OnIfBracketsOpen,       // openBrackets >= 1
    OnIfBracketsNotZero,    // openBrackets != 0
    OnUnlessEndsInOperator, // the line does not end with "/", "*", "-", "+"
    OnIfInBracket,
    OnUnlessInBracket,
};

struct Row {
    Situation situation;
    std::vector<std::pair<Keys, Switch>> switches; // others untouched
};

using K = Keys;
using S = Switch;

const Row kTable[] = {
    {Situation::Start,
     {{K::Zero, S::Off},
      {K::Point, S::On},
      {K::Operators, S::Off},
      {K::LBracket, S::On},
      {K::RBracket, S::Off},
      {K::Sign, S::On},
      {K::Reciprocal, S::On},
      {K::Delete, S::Off},
      {K::Equals, S::On},
      {K::Help, S::On}}},
    {Situation::Clear,
     {{K::Zero, S::Off},
      {K::Point, S::On},
      {K::Operators, S::Off},
      {K::LBracket, S::On},
      {K::RBracket, S::Off},
      {K::Delete, S::Off},
      {K::Help, S::On}}},
    {Situation::MouseDigit,
     {{K::Zero, S::On},
      {K::Operators, S::On},
      {K::Sign, S::On},
      {K::Reciprocal, S::On},
      {K::Delete, S::On},
      {K::Equals, S::On},
      {K::Help, S::Off}}},
    {Situation::KeyboardDigit,
     {{K::Zero, S::On},
      {K::Operators, S::On},
      {K::Sign, S::On},
      {K::Reciprocal, S::On},
      {K::Delete, S::On},
      {K::Equals, S::On}}},
    {Situation::PointAdded, {{K::Zero, S::On}, {K::Point, S::Off}, {K::Delete, S::On}}},
    {Situation::PointRefused, {{K::Point, S::Off}}},
    {Situation::Operator,
     {{K::Zero, S::Off},
      {K::Point, S::On},
      {K::Operators, S::Off},
      {K::Sign, S::Off},
      {K::Reciprocal, S::On},
      {K::Help, S::On}}},
    {Situation::OpenBracket,
     {{K::Point, S::On},
      {K::Operators, S::Off},
      {K::RBracket, S::OnIfBracketsNotZero},
      {K::Delete, S::On}}},
    {Situation::CloseBracket,
     {{K::LBracket, S::On}, {K::RBracket, S::OnIfBracketsNotZero}, {K::Reciprocal, S::Off}}},
    {Situation::Reciprocal,
     {{K::Zero, S::Off}, {K::Point, S::On}, {K::Operators, S::Off}, {K::Help, S::On}}},
    {Situation::SignNotChanged, {{K::Help, S::On}}},
    {Situation::Equal,
     {{K::Operators, S::OnUnlessEndsInOperator},
      {K::LBracket, S::On},
      {K::RBracket, S::OnIfBracketsOpen}}},
    {Situation::EqualClear,
     {{K::Point, S::On},
      {K::Operators, S::Off},
      {K::LBracket, S::On},
      {K::RBracket, S::Off},
      {K::Delete, S::Off}}},
    {Situation::DeletedAll,
     {{K::Zero, S::Off},
      {K::Operators, S::Off},
      {K::LBracket, S::On},
      {K::RBracket, S::Off},
      {K::Delete, S::Off}}},
    {Situation::DeletedToOperator,
     {{K::Operators, S::Off},
      {K::Help, S::On},
      {K::Reciprocal, S::On},
      {K::LBracket, S::OnUnlessInBracket},
      {K::RBracket, S::OnIfInBracket}}},
    {Situation::DeletedToDigit,
     {{K::Help, S::Off},
      {K::Equals, S::On},
      {K::Sign, S::On},
      {K::Operators, S::On},
      {K::Reciprocal, S::On},
      {K::LBracket, S::OnUnlessInBracket},
      {K::RBracket, S::OnIfInBracket}}},
    {Situation::DeletedToBracket,
     {{K::Reciprocal, S::Off},
      {K::Help, S::Off},
      {K::Equals, S::On},
      {K::Sign, S::On},
      {K::Operators, S::On},
      {K::LBracket, S::OnUnlessInBracket},
      {K::RBracket, S::OnIfInBracket}}},
    {Situation::DeletedToOther,
     {{K::LBracket, S::OnUnlessInBracket}, {K::RBracket, S::OnIfInBracket}}},
};

bool endsInOperator(const Text& expr) {
    return !expr.empty() && Text(U"/*-+").find(expr.back()) != Text::npos;
}

bool decide(const Form1& form, Switch s) {
    switch (s) {
    case Switch::On:
        return true;
    case Switch::Off:
        return false;
    case Switch::OnIfBracketsOpen:
        return form.openBrackets >= 1;
    case Switch::OnIfBracketsNotZero:
        return form.openBrackets != 0;
    case Switch::OnUnlessEndsInOperator:
        return !endsInOperator(form.curExpr);
    case Switch::OnIfInBracket:
        return form.inBracket;
    case Switch::OnUnlessInBracket:
        return !form.inBracket;
    }
    return false;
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
        for (const auto& [keys, s] : row.switches) {
            setKeys(form, keys, decide(form, s));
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
