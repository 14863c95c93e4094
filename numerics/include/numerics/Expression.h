#pragma once

// An expression the user types for a right-hand side or an exact solution,
// parsed into a tree that keeps the order of its operations as typed: left to
// right, ^ above unary minus above * / above + -, ^ to the right
// (2^3^2 = 2^(3^2), -x^2 = -(x^2), 1-2-3 = (1-2)-3).
//
// The grammar:
//   sum     = product { ("+" | "-") product }
//   product = unary { ("*" | "/") unary }
//   unary   = ("-" | "+") unary | power
//   power   = primary [ "^" unary ]
//   primary = number | name | function "(" sum ")" | "(" sum ")"
//   number  = digits [ "." [digits] ] [ ("e" | "E") ["+" | "-"] digits ]
//           | "." digits [ ("e" | "E") ["+" | "-"] digits ]
// Names are the variables the caller allows (t, y, z) and the constant pi;
// the functions sqrt exp log sin cos tan atan abs sinh cosh tanh asin acos,
// each of one argument. Spaces and tabs between tokens are ignored. The text is
// the same in every locale: decimals are written with a point.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// What makes a typed expression unreadable. The position of each is the
// 0-based index, in code points, of the character it names in the typed text;
// the token is that character or word as typed.
enum class ExpressionFault {
  UnexpectedCharacter,  // a character no token starts with ("#", "×", "−"); an invalid UTF-8 byte
  UnexpectedEnd,    // the text ends where an operand or ")" is due; position = its length, token ""
  UnexpectedToken,  // a token where it cannot stand ("1 2", "*2", "()", "1+2)", "sin 2")
  MissingClosingParenthesis,  // "(" never closed; position and token those of the "("
  UnknownName,  // a name that is neither pi nor an allowed variable ("x"; "y" in an exact solution)
  UnknownFunction,     // a name followed by "(" that is no function ("foo(1)")
  NotAFunction,        // a variable or pi followed by "(" ("t(2)", "pi(1)")
  WrongArgumentCount,  // a function with none or more than one argument ("sin()", "atan(1, 2)");
                       // position and token those of the function's name
  BadNumber,           // a number that does not read: "1e", "1.2.3", the token the number as
                       // typed up to and with the character at fault, its position that
                       // character's; out of a long double's range ("1e99999"), the whole
                       // number and its start; a decimal comma ("1,5": expressions write
                       // decimals with a point), the number with its comma and digits and the
                       // position of the comma
  Empty,               // nothing but spaces; position 0, token ""
};

// The first fault of a typed expression, where it is and what it is.
// what() is a message in English, for logs; the window and report mode word
// the fault themselves (ErrorText).
class ExpressionError : public std::runtime_error {
 public:
  ExpressionError(ExpressionFault fault, std::size_t position, std::string token);

  ExpressionFault Fault() const { return fault_; }
  std::size_t Position() const { return position_; }
  const std::string& Token() const { return token_; }

 private:
  ExpressionFault fault_;
  std::size_t position_;
  std::string token_;
};

// The variables an expression may name.
enum class Variable { T, Y, Z };

class VariableSet {
 public:
  constexpr VariableSet(std::initializer_list<Variable> variables) {
    for (const Variable v : variables) bits_ |= Bit(v);
  }
  constexpr bool Contains(Variable v) const { return (bits_ & Bit(v)) != 0; }

 private:
  static constexpr unsigned Bit(Variable v) { return 1U << static_cast<unsigned>(v); }
  unsigned bits_ = 0;
};

// A right-hand side's variables, and an exact solution's.
inline constexpr VariableSet kSystemVariables{Variable::T, Variable::Y, Variable::Z};
inline constexpr VariableSet kCurveVariables{Variable::T};

// The operations of the tree. Negate is unary minus (unary plus leaves its
// operand as it is); the functions take their one operand as `left`.
enum class ExpressionOperation {
  Number,
  VariableT,
  VariableY,
  VariableZ,
  Negate,
  Add,
  Subtract,
  Multiply,
  Divide,
  Power,
  Sqrt,
  Exp,
  Log,
  Sin,
  Cos,
  Tan,
  Atan,
  Abs,
  Sinh,
  Cosh,
  Tanh,
  Asin,
  Acos,
};

// One node of the tree; immutable, shared between copies of an Expression.
struct ExpressionNode {
  ExpressionOperation operation;
  long double number =
      0;  // Number: the long double nearest to the typed decimal; pi: the nearest to pi
  std::shared_ptr<const ExpressionNode> left,
      right;  // operands; null where the operation has fewer
};

// A parsed expression: the root of its tree.
class Expression {
 public:
  explicit Expression(std::shared_ptr<const ExpressionNode> root) : root_(std::move(root)) {}

  const ExpressionNode& Root() const { return *root_; }
  // Whether the expression names the variable anywhere.
  bool Uses(Variable v) const;

 private:
  std::shared_ptr<const ExpressionNode> root_;
};

// Parses UTF-8 text naming only `allowed` variables; throws ExpressionError
// at the first fault.
Expression ParseExpression(std::string_view utf8, VariableSet allowed = kSystemVariables);
