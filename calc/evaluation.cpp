#include "calc/Form1.h"

#include "calc/evaluate_text.h"
#include "calc/key_table.h"
#include "calc/line_text.h"

namespace calc {

using controls::endsWith;

namespace {

// Lines "=" and "= C" do not evaluate.
bool refused(const Text& expr) {
    return expr.empty() || expr == U"-" || expr == U"2r" || expr == U"(" || expr == U"-(";
}

// The end of the line as the evaluation sees it: no trailing operator,
// root or open multiplication.
void tidyEnd(Form1& form) {
    Text& e = form.curExpr;
    if (e.size() >= 2 && (endsWith(e, U"*-") || endsWith(e, U"/-"))) {
        // A sign typed after "*" or "/" goes with its operator; dropping the
        // sign alone would leave "5*" for the parser.
        line::dropLast(e, 2);
    } else if (line::endsWithOneOf(e, U"-+*/")) {
        line::dropLast(e);
    }
    if (controls::contains(e, U'2') && endsWith(e, U"2r")) {
        line::dropLast(e, e.size() >= 4 ? 3 : 2);
    }
    if (e.size() >= 3) {
        if (endsWith(e, U"*-") || endsWith(e, U"/-")) {
            line::dropLast(e, 2);
        } else if (endsWith(e, U"*(") || endsWith(e, U"/(")) {
            line::dropLast(e, 2);
            form.inBracket = false;
        } else if (endsWith(e, U"*-(") || endsWith(e, U"/-(") || endsWith(e, U"*(-") ||
                   endsWith(e, U"/(-")) {
            line::dropLast(e, 3);
            form.inBracket = false;
        }
    }
}

void closeBrackets(Form1& form, bool lowerCount) {
    const std::int16_t passes = form.openBrackets;
    for (std::int16_t k = 0; k < passes; ++k) {
        if (form.inBracket) {
            form.curExpr += U')';
            form.showCurrentLine();
        }
        if (lowerCount) {
            --form.openBrackets;
        }
    }
}

// The line and its brackets before tidying: a text the parser rejects puts
// them back, so the user can mend it.
struct Saved {
    Text curExpr;
    std::int16_t openBrackets;
    bool inBracket;
};

void restore(Form1& form, const Saved& saved) {
    form.curExpr = saved.curExpr;
    form.openBrackets = saved.openBrackets;
    form.inBracket = saved.inBracket;
    form.showCurrentLine();
    form.syntaxError = controls::fromUtf8(form.parser.ErrorDescription());
}

// Evaluates the tidied line; false (with the form restored) when the parser
// rejects it.
bool evaluate(Form1& form, const Saved& saved, Text& line, Text& result) {
    form.syntaxError.clear();
    const Evaluation value = EvaluateText(form.parser, form.curExpr);
    if (value.status == Evaluation::Status::SyntaxError) {
        restore(form, saved);
        return false;
    }
    result = RoundResult(value.text, form.exactness);
    line = form.curExpr + U"=" + result;
    return true;
}

Text lastStored(const tape::Tape& t) {
    const int index = t.historyCount - 1;
    return index >= 0 && index < tape::kHistorySize ? t.history[static_cast<std::size_t>(index)]
                                                    : Text();
}

} // namespace

void Form1::Command2_clicked() {
    if (refused(curExpr)) {
        return;
    }
    const Saved saved{curExpr, openBrackets, inBracket};
    tidyEnd(*this);
    closeBrackets(*this, false);
    cmdRSkobka.enabled = openBrackets >= 1;
    Text finished;
    Text result;
    if (!evaluate(*this, saved, finished, result)) {
        beep(); // the key sounds; the window shows why nothing was evaluated
        return;
    }
    if (controls::trim(finished) != controls::trim(lastStored(tape))) {
        tape.append(finished);
    }
    Text1.text = line::withBlank(result);
    beep();
    // The tidying and the closing brackets were for the evaluation only.
    curExpr = saved.curExpr;
    showCurrentLine();
    applyKeys(*this, Situation::Equal);
}

void Form1::COch() {
    if (refused(curExpr)) {
        return;
    }
    const Saved saved{curExpr, openBrackets, inBracket};
    tidyEnd(*this);
    closeBrackets(*this, true);
    Text finished;
    Text result;
    if (!evaluate(*this, saved, finished, result)) {
        return;
    }
    if (tape.dey2.caption != finished) {
        tape.append(finished);
    }
    Init();
    Text1.text = line::withBlank(result);
    applyKeys(*this, Situation::EqualClear);
    dey.caption.clear();
    openBrackets = 0;
    inBracket = false;
}

void Form1::CO_clicked() {
    COch();
    beep();
}

} // namespace calc
