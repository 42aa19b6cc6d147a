// clsExprParser: compiles an expression text into a table of operations
// once and evaluates it as often as wanted, with variables bound by index.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace parser {

// Raised by Zeta_ only; every other failure travels as a result.
class ArithmeticError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The last failure of Eval (1001) or Eval1 (1002).
struct LastError {
    std::int32_t number = 0;
    std::string source;      // "ExprParser"
    std::string description; // the text of ErrorDescription
};

class clsExprParser {
  public:
    bool StoreExpression(std::string_view strExpr); // UTF-8
    const std::string& Expression() const;
    std::int32_t VarTop() const;
    std::string VarName(std::int32_t Index) const;
    double VarValue(std::int32_t Index) const;
    void setVarValue(std::int32_t Index, double VarVal);
    std::string AngleUnit();
    void setAngleUnit(std::string_view AngleUM);
    const std::string& ErrorDescription() const;
    double Eval();
    double Eval1(double x);
    double Zeta_(double x);
    void ET_Dump(std::int32_t level) const;

    const LastError& lastError() const;
};

} // namespace parser
