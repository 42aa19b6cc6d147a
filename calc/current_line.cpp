#include "calc/Form1.h"

#include "tape/line_window.h"
#include "tape/numberAt.h"

namespace calc {

void Form1::showCurrentLine() {
    dey.caption = curExpr;
    const int start = tape::textLength(curExpr) - tape::kValueBehindEnd;
    if (start > 1) {
        // A paste or a pick can lengthen the line past the Max that chan
        // set last; a Value beyond Max would be clamped and miss the tail.
        if (deyscroll.max() < start) {
            deyscroll.setMax(tape::textLength(curExpr));
        }
        deyscroll.setValue(start);
        chan();
    }
}

void Form1::chan() {
    tape::showWindow(curExpr, deyscroll, dey);
}

} // namespace calc
