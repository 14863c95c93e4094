/*
 * Turns the text of a formula in t, y and z into a tree of immutable nodes, or throws an
 * ExpressionError that names the fault, the offending token and its position. ParseExpression
 * builds a Parser, whose Advance cuts the text into tokens one at a time while the methods from
 * Sum down to Primary consume them by recursive descent. They share one token of lookahead,
 * token_: a method starts with it on the first token of its construct and returns with it on the
 * first token after. Binding strength comes from which method calls which, so the tree needs no
 * precedence table.
 */
#include "numerics/Expression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>

namespace {

// The phrase Message starts with. UnexpectedToken is cut short on purpose for the token that
// follows: ")" at 3 reads "Unexpected ')' at position 3".
const char* FaultName(ExpressionFault fault) {
  switch (fault) {
    case ExpressionFault::UnexpectedCharacter:
      return "Unexpected character";
    case ExpressionFault::UnexpectedEnd:
      return "Unexpected end of the expression";
    case ExpressionFault::UnexpectedToken:
      return "Unexpected";
    case ExpressionFault::MissingClosingParenthesis:
      return "Parenthesis never closed";
    case ExpressionFault::UnknownName:
      return "Unknown name";
    case ExpressionFault::UnknownFunction:
      return "Unknown function";
    case ExpressionFault::NotAFunction:
      return "Not a function";
    case ExpressionFault::WrongArgumentCount:
      return "A function of one argument";
    case ExpressionFault::BadNumber:
      return "Not a number (decimals are written with a point)";
    case ExpressionFault::Empty:
      return "Empty expression";
  }
  // Reached by a value outside the enumerators; the switch has no default, so a compiler can warn
  // when a new fault has no phrase.
  return "";
}

// An empty token leaves out the quoted part, as in "Empty expression at position 0".
std::string Message(ExpressionFault fault, std::size_t position, const std::string& token) {
  std::string message = FaultName(fault);
  if (!token.empty()) message += " '" + token + "'";
  return message + " at position " + std::to_string(position);
}

// The long double nearest to pi.
constexpr long double kPi = 3.141592653589793238462643383279502884L;

struct Function {
  const char* name;
  ExpressionOperation operation;
};

// Names are compared whole and with case, so "Sin" is unknown. A name added here is recognised by
// Named without further change; t, y, z and pi must stay out, since Named rejects them before a
// "(" ahead of searching this table.
constexpr Function kFunctions[] = {
    {"sqrt", ExpressionOperation::Sqrt}, {"exp", ExpressionOperation::Exp},
    {"log", ExpressionOperation::Log},   {"sin", ExpressionOperation::Sin},
    {"cos", ExpressionOperation::Cos},   {"tan", ExpressionOperation::Tan},
    {"atan", ExpressionOperation::Atan}, {"abs", ExpressionOperation::Abs},
    {"sinh", ExpressionOperation::Sinh}, {"cosh", ExpressionOperation::Cosh},
    {"tanh", ExpressionOperation::Tanh}, {"asin", ExpressionOperation::Asin},
    {"acos", ExpressionOperation::Acos},
};

enum class TokenKind { Number, Name, Plus, Minus, Star, Slash, Caret, Open, Close, Comma, End };

struct Token {
  TokenKind kind;
  std::size_t position;  // in code points; every character before a token is ASCII
  std::string text;
  long double number = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// The length of the UTF-8 sequence that starts with `lead`, 1 for a byte that
// starts none.
std::size_t SequenceLength(unsigned char lead) {
  // Continuation bytes (0x80 to 0xBF), 0xC0, 0xC1 and bytes above 0xF4 cannot start a sequence and
  // fall through to 1.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  return 1;
}

using NodePointer = std::shared_ptr<const ExpressionNode>;

// The number comes last here but second in ExpressionNode, so that operators can leave it out.
// Nodes are const from creation, which lets several owners share a subtree.
NodePointer MakeNode(ExpressionOperation operation, NodePointer left = nullptr,
                     NodePointer right = nullptr, long double number = 0) {
  return std::make_shared<const ExpressionNode>(
      ExpressionNode{operation, number, std::move(left), std::move(right)});
}

// Good for one Parse, since reading moves at_ forward for good. The characters behind text_ must
// outlive the parser; tokens copy what they need from them.
class Parser {
 public:
  // Advance relies on at_ and token_ having their default initialisers applied, which happens
  // before this body runs. A bad first character therefore throws from the constructor, not from
  // Parse.
  Parser(std::string_view text, VariableSet allowed) : text_(text), allowed_(allowed) { Advance(); }

  NodePointer Parse() {
    // Text of spaces alone also ends here and is reported at 0, not at its end. Without this test
    // Primary would report it as UnexpectedEnd.
    if (token_.kind == TokenKind::End) Fail(ExpressionFault::Empty, 0, "");
    NodePointer root = Sum();
    // Sum stops at the first token it cannot use, so leftovers must be rejected here: "1 2" fails
    // on '2' at position 2.
    if (token_.kind != TokenKind::End) Unexpected();
    return root;
  }

 private:
  [[noreturn]] static void Fail(ExpressionFault fault, std::size_t position, std::string token) {
    throw ExpressionError(fault, position, std::move(token));
  }

  // The current token cannot stand where it is.
  [[noreturn]] void Unexpected() const {
    if (token_.kind == TokenKind::End) Fail(ExpressionFault::UnexpectedEnd, token_.position, "");
    Fail(ExpressionFault::UnexpectedToken, token_.position, token_.text);
  }

  // Line breaks are not skipped; Advance rejects them as unexpected characters.
  void SkipSpaces() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }

  void Advance() {
    SkipSpaces();
    // Preset to End at the current position, so that running out of text needs no more work and
    // UnexpectedEnd points just past the text.
    token_ = Token{TokenKind::End, at_, "", 0};
    if (at_ == text_.size()) return;
    const char c = text_[at_];
    // A point counts as the start of a number only with a digit behind it; a lone "." drops to the
    // default case below.
    if (IsDigit(c) || (c == '.' && at_ + 1 < text_.size() && IsDigit(text_[at_ + 1]))) {
      ReadNumber();
      return;
    }
    if (IsLetter(c)) {
      const std::size_t start = at_;
      while (at_ < text_.size() && (IsLetter(text_[at_]) || IsDigit(text_[at_]))) ++at_;
      token_ = Token{TokenKind::Name, start, std::string(text_.substr(start, at_ - start)), 0};
      return;
    }
    TokenKind kind = TokenKind::End;
    switch (c) {
      case '+':
        kind = TokenKind::Plus;
        break;
      case '-':
        kind = TokenKind::Minus;
        break;
      case '*':
        kind = TokenKind::Star;
        break;
      case '/':
        kind = TokenKind::Slash;
        break;
      case '^':
        kind = TokenKind::Caret;
        break;
      case '(':
        kind = TokenKind::Open;
        break;
      case ')':
        kind = TokenKind::Close;
        break;
      case ',':
        kind = TokenKind::Comma;
        break;
      default: {
        // The whole UTF-8 character goes into the message, not just its first byte. The minimum
        // keeps a sequence cut off by the end of the text within bounds.
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(c)), text_.size() - at_);
        Fail(ExpressionFault::UnexpectedCharacter, at_, std::string(text_.substr(at_, length)));
      }
    }
    token_ = Token{kind, at_, std::string(1, c), 0};
    ++at_;
  }

  // A number from text_[at_] on, which starts with a digit or a point and a digit.
  void ReadNumber() {
    const std::size_t start = at_;
    const auto digits = [&] {
      while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    };
    // The reported token runs from the number's start through the faulty character, clipped at the
    // end of the text: "1.2.3" gives "1.2." at position 3.
    const auto bad = [&](std::size_t fault) {
      Fail(ExpressionFault::BadNumber, fault,
           std::string(text_.substr(start, std::min(fault + 1, text_.size()) - start)));
    };
    // Reading past the end yields '\0', which is neither digit, letter nor sign, so the tests
    // below need no bounds checks.
    const auto next = [&](std::size_t i) { return i < text_.size() ? text_[i] : '\0'; };
    digits();
    if (next(at_) == '.') {
      ++at_;
      digits();
    }
    // The exponent is taken only when a digit follows, after an optional sign. "2e" fails at the
    // 'e' (position 1), "2e+" after the sign (position 3).
    if (next(at_) == 'e' || next(at_) == 'E') {
      const std::size_t e = at_;
      std::size_t i = e + 1;
      if (next(i) == '+' || next(i) == '-') ++i;
      if (IsDigit(next(i))) {
        at_ = i;
        digits();
      } else if (i == e + 1 && IsLetter(next(i))) {
        // "2exp(1)": the number ends before a name; the parser rejects the name.
      } else {
        bad(i == e + 1 ? e : std::min(i, text_.size()));
      }
    }
    // Without this "1.2.3" would split into the numbers 1.2 and .3, and the message would blame
    // the second one.
    if (next(at_) == '.') bad(at_);
    // A digit must touch the comma: "sin(1,2)" is reported as a bad number, while "sin(1, 2)"
    // yields a Comma token and ends as a wrong argument count.
    if (next(at_) == ',' && IsDigit(next(at_ + 1))) {
      // A decimal comma: the token shows the number with it and its digits.
      std::size_t end = at_ + 1;
      while (IsDigit(next(end))) ++end;
      Fail(ExpressionFault::BadNumber, at_, std::string(text_.substr(start, end - start)));
    }
    long double value = 0;
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    // from_chars expects a decimal point whatever the locale. It has to consume the text up to
    // last, otherwise characters accepted above would be dropped silently.
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ec != std::errc() || read.ptr != last || !std::isfinite(value))
      Fail(ExpressionFault::BadNumber, start, std::string(first, last));  // out of range
    token_ = Token{TokenKind::Number, start, std::string(first, last), value};
  }

  // sum = product { ("+" | "-") product }
  NodePointer Sum() {
    NodePointer left = Product();
    while (token_.kind == TokenKind::Plus || token_.kind == TokenKind::Minus) {
      // Read before Advance, which overwrites token_.
      const ExpressionOperation operation =
          token_.kind == TokenKind::Plus ? ExpressionOperation::Add : ExpressionOperation::Subtract;
      Advance();
      // The tree so far becomes the left child, which makes the operators left-associative:
      // "8-3-2" is (8-3)-2 = 3.
      left = MakeNode(operation, std::move(left), Product());
    }
    return left;
  }

  // product = unary { ("*" | "/") unary }
  NodePointer Product() {
    NodePointer left = Unary();
    while (token_.kind == TokenKind::Star || token_.kind == TokenKind::Slash) {
      const ExpressionOperation operation = token_.kind == TokenKind::Star
                                                ? ExpressionOperation::Multiply
                                                : ExpressionOperation::Divide;
      Advance();
      // Grouped to the left like Sum: "8/4/2" is (8/4)/2 = 1. Taking Unary as operand admits
      // "2*-3".
      left = MakeNode(operation, std::move(left), Unary());
    }
    return left;
  }

  // unary = ("-" | "+") unary | power
  NodePointer Unary() {
    if (token_.kind == TokenKind::Minus) {
      Advance();
      // The operand includes any power, so "-2^2" is -(2^2) = -4.
      return MakeNode(ExpressionOperation::Negate, Unary());
    }
    if (token_.kind == TokenKind::Plus) {
      Advance();
      // A plus sign leaves no node in the tree.
      return Unary();
    }
    return Power();
  }

  // power = primary [ "^" unary ]
  NodePointer Power() {
    NodePointer base = Primary();
    if (token_.kind != TokenKind::Caret) return base;
    Advance();
    // The exponent goes back through Unary, which allows "2^-1" and groups to the right: "2^3^2"
    // is 2^9 = 512.
    return MakeNode(ExpressionOperation::Power, std::move(base), Unary());
  }

  NodePointer Primary() {
    switch (token_.kind) {
      case TokenKind::Number: {
        const long double value = token_.number;
        Advance();
        return MakeNode(ExpressionOperation::Number, nullptr, nullptr, value);
      }
      case TokenKind::Name:
        return Named();
      case TokenKind::Open: {
        // Copied because Advance replaces token_, and Close needs the position of this "(" if its
        // partner is missing.
        const Token open = token_;
        Advance();
        NodePointer inner = Sum();
        Close(open);
        return inner;
      }
      default:
        Unexpected();
    }
  }

  // The ")" that closes `open`.
  void Close(const Token& open) {
    if (token_.kind == TokenKind::Close) {
      Advance();
      return;
    }
    // When the text ends, the opening parenthesis is blamed: "(1+2" reports '(' at position 0. A
    // different token in the way, as in "(1 2)", is blamed itself.
    if (token_.kind == TokenKind::End)
      Fail(ExpressionFault::MissingClosingParenthesis, open.position, open.text);
    Unexpected();
  }

  // The token after the name decides: with "(" it must be a function, without it a constant or an
  // allowed variable.
  NodePointer Named() {
    const Token name = token_;
    Advance();
    const bool variable = name.text == "t" || name.text == "y" || name.text == "z";
    if (token_.kind == TokenKind::Open) {
      if (variable || name.text == "pi")
        Fail(ExpressionFault::NotAFunction, name.position, name.text);
      for (const Function& function : kFunctions)
        if (name.text == function.name) return Call(name, function.operation);
      Fail(ExpressionFault::UnknownFunction, name.position, name.text);
    }
    // Here the token after the name is blamed: "sin 2" reports '2', and "sin" alone an unexpected
    // end.
    for (const Function& function : kFunctions)
      if (name.text == function.name) Unexpected();  // a function without its "("
    if (name.text == "pi") return MakeNode(ExpressionOperation::Number, nullptr, nullptr, kPi);
    if (variable) {
      const Variable v = name.text == "t"   ? Variable::T
                         : name.text == "y" ? Variable::Y
                                            : Variable::Z;
      // A variable outside allowed_ falls through to UnknownName, just like a misspelt one.
      if (allowed_.Contains(v))
        return MakeNode(v == Variable::T   ? ExpressionOperation::VariableT
                        : v == Variable::Y ? ExpressionOperation::VariableY
                                           : ExpressionOperation::VariableZ);
    }
    Fail(ExpressionFault::UnknownName, name.position, name.text);
  }

  // function "(" sum ")", the current token the "(".
  NodePointer Call(const Token& name, ExpressionOperation operation) {
    // An empty list and a comma after the first argument both blame the function's name; no other
    // rule of the grammar accepts a comma.
    const Token open = token_;
    Advance();
    if (token_.kind == TokenKind::Close)
      Fail(ExpressionFault::WrongArgumentCount, name.position, name.text);
    NodePointer argument = Sum();
    if (token_.kind == TokenKind::Comma)
      Fail(ExpressionFault::WrongArgumentCount, name.position, name.text);
    Close(open);
    return MakeNode(operation, std::move(argument));
  }

  std::string_view text_;
  VariableSet allowed_;
  std::size_t at_ = 0;  // the byte after the current token
  Token token_{TokenKind::End, 0, "", 0};
};

// Depth-first search that stops at the first match; a leaf has two null children.
bool Uses(const ExpressionNode& node, ExpressionOperation variable) {
  if (node.operation == variable) return true;
  return (node.left && Uses(*node.left, variable)) || (node.right && Uses(*node.right, variable));
}

}  // namespace

// The base class is initialised first, so Message reads token before the last initialiser moves it
// away.
ExpressionError::ExpressionError(ExpressionFault fault, std::size_t position, std::string token)
    : std::runtime_error(Message(fault, position, token)),
      fault_(fault),
      position_(position),
      token_(std::move(token)) {}

bool Expression::Uses(Variable v) const {
  const ExpressionOperation operation = v == Variable::T   ? ExpressionOperation::VariableT
                                        : v == Variable::Y ? ExpressionOperation::VariableY
                                                           : ExpressionOperation::VariableZ;
  // The "::" is needed: inside the member, plain Uses would find the member itself. root_ must not
  // be null.
  return ::Uses(*root_, operation);
}

// The tree keeps no view of utf8, so the text may go away once this returns.
Expression ParseExpression(std::string_view utf8, VariableSet allowed) {
  return Expression(Parser(utf8, allowed).Parse());
}
