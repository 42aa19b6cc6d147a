#include "calc/Form1.h"

#include "calc/evaluate_text.h"
#include "calc/failure_reason.h"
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
    if (passes < 1) {
        return;
    }
    if (form.inBracket) {
        // The line is shown once with all its brackets: once per bracket
        // took minutes for a pasted line of thousands of "(".
        form.curExpr.append(static_cast<std::size_t>(passes), U')');
        form.showCurrentLine();
    }
    if (lowerCount) {
        form.openBrackets = 0;
    }
}

// What "=" and "= C" may change before they know whether the text has a
// value: a text that fails puts all of it back, so the user can mend it.
struct Saved {
    explicit Saved(const Form1& form)
        : curExpr(form.curExpr), curNumber(form.curNumber), openBrackets(form.openBrackets),
          inBracket(form.inBracket), rightBracket(form.cmdRSkobka.enabled), text1(form.Text1.text),
          text1Colour(form.Text1.foreColor), dey(form.dey.caption),
          barValue(form.deyscroll.value()), barMax(form.deyscroll.max()),
          barSmall(form.deyscroll.smallChange()), barLarge(form.deyscroll.largeChange()) {}

    Text curExpr, curNumber;
    std::int16_t openBrackets;
    bool inBracket, rightBracket;
    Text text1;
    controls::Colour text1Colour;
    Text dey;
    int barValue, barMax, barSmall, barLarge;
};

void restore(Form1& form, const Saved& saved) {
    form.curExpr = saved.curExpr;
    form.curNumber = saved.curNumber;
    form.openBrackets = saved.openBrackets;
    form.inBracket = saved.inBracket;
    form.cmdRSkobka.enabled = saved.rightBracket;
    form.Text1.text = saved.text1;
    form.Text1.foreColor = saved.text1Colour;
    // The bar's Change redraws dey on the way; the saved caption comes last.
    controls::ScrollBar& bar = form.deyscroll;
    bar.setMax(saved.barMax);
    bar.setValue(saved.barValue);
    bar.setMax(saved.barMax);
    bar.setSmallChange(saved.barSmall);
    bar.setLargeChange(saved.barLarge);
    form.dey.caption = saved.dey;
}

// Evaluates the tidied line. False, with everything as saved and the
// reason in syntaxError, when it has no value: a syntax error, a failed
// evaluation (division by zero, overflow, a domain error) or an unknown
// name (nothing in the window gives a variable a value).
bool evaluate(Form1& form, const Saved& saved, Text& line, Text& result) {
    form.syntaxError.clear();
    form.syntaxErrorAt = 0;
    const Evaluation value = EvaluateText(form.parser, form.curExpr);
    if (value.status != Evaluation::Status::Ok || UnknownName(form.parser)) {
        // The engine was given the line without its leading blanks.
        const std::size_t blanks =
            std::min(form.curExpr.find_first_not_of(U' '), form.curExpr.size());
        FailureReason why = failureReason(form.parser, value.status,
                                          std::u32string_view(form.curExpr).substr(blanks));
        if (why.position != 0) {
            why.position += blanks;
        }
        restore(form, saved);
        // The closing brackets added for the evaluation are no place of the line.
        if (why.position > form.curExpr.size()) {
            why.position = 0;
        }
        form.syntaxError = reasonText(why);
        form.syntaxErrorAt = why.position;
        return false;
    }
    result = RoundResult(value.text, form.exactness);
    line = form.curExpr + U"=" + result;
    return true;
}

// A finished line goes on the tape unless the newest entry holds it already,
// blanks around either aside ("= C" too compares the entry, not dey2, which
// may show only the tail of a long line).
void storeFinished(tape::Tape& t, const Text& finished) {
    const int index = t.historyCount - 1;
    const Text newest = index >= 0 && index < tape::kHistorySize
                            ? t.history[static_cast<std::size_t>(index)]
                            : Text();
    if (controls::trim(finished) != controls::trim(newest)) {
        t.append(finished);
    }
}

} // namespace

void Form1::Command2_clicked() {
    if (refused(curExpr)) {
        return;
    }
    lineChanged();
    const Saved saved(*this);
    tidyEnd(*this);
    closeBrackets(*this, false);
    Text finished;
    Text result;
    if (!evaluate(*this, saved, finished, result)) {
        beep(); // the key sounds; the window shows why there is no result
        return;
    }
    storeFinished(tape, finished);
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
    lineChanged();
    const Saved saved(*this);
    tidyEnd(*this);
    closeBrackets(*this, true);
    Text finished;
    Text result;
    if (!evaluate(*this, saved, finished, result)) {
        return;
    }
    storeFinished(tape, finished);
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
