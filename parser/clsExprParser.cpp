// The interface members: expression, variables, angle unit, messages.
#include "parser/clsExprParser.h"
#include "parser/detail.h"

namespace parser {

// The size bound ends the scan even when no NUL is found. The view points into the row itself, so
// it must not outlive the row or a change to it.
std::string_view EtRow::fun() const {
    std::size_t n = 0;
    while (n < Fun.size() && Fun[n] != '\0') {
        ++n;
    }
    return {Fun.data(), n};
}

// A fixed start, so each newly constructed parser begins with the same rndState_.
clsExprParser::clsExprParser() : rndState_(0x5DEECE66DULL) {}

const std::string& clsExprParser::Expression() const {
    return expression_;
}

std::int32_t clsExprParser::VarTop() const {
    return varTop_;
}

std::string clsExprParser::VarName(std::int32_t Index) const {
    if (Index < 0 || Index > varTop_) {
        return "";
    }
    return std::string(variableName(Index));
}

// Reads the cell that setVarValue writes; an index outside 0..varTop_ gives 0 instead of an error.
double clsExprParser::VarValue(std::int32_t Index) const {
    if (Index < 0 || Index > varTop_) {
        return 0;
    }
    return cells_[static_cast<std::size_t>(Index)];
}

std::string clsExprParser::AngleUnit() {
    if (angleUnit_.empty()) {
        angleUnit_ = "RAD";
    }
    return angleUnit_;
}

// Case is ignored for ASCII letters. Compiling puts the unit back to RAD, so set it after
// StoreExpression, not before.
void clsExprParser::setAngleUnit(std::string_view AngleUM) {
    // The table shows the last evaluation, made with the unit of then.
    catchUpTable();
    std::string upper(AngleUM);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (upper == "DEG") {
        angleUnit_ = "DEG";
        // The factor is radians per unit: 180 degrees times pi / 180 is pi, as is 200 grads times
        // pi / 200.
        AngleFactor = detail::pi / 180;
    } else if (upper == "GRAD") {
        angleUnit_ = "GRAD";
        AngleFactor = detail::pi / 200;
    } else {
        // Any other text, an empty one included, selects radians without reporting an error.
        angleUnit_ = "RAD";
        AngleFactor = 1;
    }
}

const std::string& clsExprParser::ErrorDescription() const {
    return errorDescription_;
}

void clsExprParser::ET_Dump(std::int32_t level) const {
    // Diagnostic hook: visits the rows and writes nothing.
    (void)level;
    const_cast<clsExprParser*>(this)->catchUpTable();
    double sink = 0;
    for (std::int32_t r = 1; r <= ETTop; ++r) {
        sink += ET[static_cast<std::size_t>(r)].Value;
    }
    (void)sink;
}

const LastError& clsExprParser::lastError() const {
    return lastError_;
}

std::span<const EtRow> clsExprParser::table() const {
    // A non-const object: a compiled table exists only after StoreExpression.
    const_cast<clsExprParser*>(this)->catchUpTable();
    // The + 1 counts row 0. The span looks into ET itself, so a later compile or evaluation can
    // change what it shows.
    return {ET.data(), static_cast<std::size_t>(ETTop) + 1};
}

// Slots count from 1 here but from 0 in Arg, so slot 2 reads Arg[1]. A bad row or slot gives "",
// just like a slot that no variable feeds.
std::string clsExprParser::argName(std::int32_t row, std::int32_t slot) const {
    if (row < 0 || row > ETTop || slot < 1 || slot > 2) {
        return "";
    }
    const std::int32_t idx =
        ET[static_cast<std::size_t>(row)].Arg[static_cast<std::size_t>(slot - 1)].Idx;
    return idx > 0 && idx <= varTop_ ? std::string(variableName(idx)) : "";
}

} // namespace parser
