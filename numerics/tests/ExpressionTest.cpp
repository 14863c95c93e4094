// The parser: the order of operations it reads (a table of precedence and
// associativity, evaluated through the tape), and each fault with its
// position and token.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numerics/CompiledSystem.h"
#include "numerics/Expression.h"
#include "numerics/FloatingPointFaults.h"

namespace {

// Checks ParseExpression from both sides. Texts it accepts are compiled and evaluated, and the
// value must equal, without tolerance, a long double worked out in the intended order. Texts it
// refuses must throw an ExpressionError carrying the expected fault, position and token. Both
// sides are tables that feed parameterized tests, so a new case is one more row. The tests at the
// end look at the parsed tree itself: the variables it uses and the shape it keeps.
constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The value of f typed as `text` at (t, y, z).
long double ValueOf(const std::string& text, long double t = 2, long double y = 3,
                    long double z = 7) {
  // Compile takes a pair of expressions, so "0" fills the second place; its value lands in g and
  // is dropped.
  const CompiledSystem system =
      CompiledSystem::Compile(ParseExpression(text), ParseExpression("0"));
  long double f = 0;
  long double g = 0;
  ClearFloatingPointFaults();  // as a march clears them before it evaluates
  system.EvaluateValues(t, y, z, f, g);
  return f;
}

// One row of the table. The name becomes the suffix of the test's name, so it must be unique in
// the table and hold no spaces or punctuation.
struct OrderCase {
  const char* name;
  const char* text;
  long double value;  // at t = 2, y = 3, z = 7, computed in long double in the order meant
};

// Holds no state: it ties the row type to the suite name shared by TEST_P and the table.
class OrderOfOperations : public testing::TestWithParam<OrderCase> {};

TEST_P(OrderOfOperations, IsTheTypedOne) {
  const OrderCase& c = GetParam();
  // Compared exactly, since a wrong order may show only in the rounding. With a 64-bit mantissa, 3
  // + 1e20 rounds back to 1e20, so y+1e20-1e20 gives 0 from left to right, while a reassociated
  // y+(1e20-1e20) would give 3.
  EXPECT_EQ(ValueOf(c.text), c.value) << c.text;
}

// Read at run time, so that the expected values of the functions are the
// library's, as the tape's are, not the compiler's own constant folding.
long double AtRunTime(long double value) {
  // The volatile read hides the value from the optimizer; without it std::sin and the others could
  // be computed during compilation and differ in the last bit.
  volatile long double v = value;
  return v;
}
// These repeat the defaults of t, y and z in ValueOf. Change both together, along with the rows
// whose results are plain numbers, such as t*y+z = 2*3+7 = 13.
const long double kT = AtRunTime(2), kY = AtRunTime(3), kZ = AtRunTime(7);
const long double kPiAtRunTime = AtRunTime(kPi);

// Most rows would give another value under another reading. 2^3^2 is 2^9 = 512, where grouping
// from the left gives 8^2 = 64; 2^-3^2 negates 3^2 first and gives 2^-9 = 1/512. The power rows
// also fix the method: y^5 must equal (y^2 * y^2) * y = 243, and sqrt(z)^2 a product of two roots.
// In the long row asin and acos take 0.5, written as kT / 4 so that it too is read at run time.
INSTANTIATE_TEST_SUITE_P(
    Table, OrderOfOperations,
    testing::Values(
        OrderCase{"PowerIsRightAssociative", "2^3^2", 512},
        OrderCase{"PowerAboveUnaryMinus", "-2^2", -4},
        OrderCase{"PowerOfANegatedExponent", "2^-1", 0.5L},
        OrderCase{"PowerOfANegatedPower", "2^-3^2", 1 / 512.0L},
        OrderCase{"ParenthesisedBase", "(-2)^2", 4},
        OrderCase{"MinusIsLeftAssociative", "1-2-3", -4},
        OrderCase{"DivisionIsLeftAssociative", "8/4/2", 1}, OrderCase{"UnaryMinusChain", "--2", 2},
        OrderCase{"UnaryMinusAndPlusChain", "-+-+2", 2},
        OrderCase{"UnaryMinusAfterTimes", "2*-3", -6}, OrderCase{"TimesAbovePlus", "2+3*4", 14},
        OrderCase{"Parentheses", "(2+3)*4", 20}, OrderCase{"PowerAboveTimes", "2*3^2", 18},
        OrderCase{"UnaryMinusOfAVariablePower", "-y^2", -9}, OrderCase{"Variables", "t*y+z", 13},
        OrderCase{"DivisionThenTimesLeftToRight", "y/z*t", (kY / kZ) * kT},
        OrderCase{"DivisionOfAProduct", "y/(z*t)", kY / (kZ * kT)},
        OrderCase{"SumsAreNotReassociated", "y+1e20-1e20", (kY + 1e20L) - 1e20L},
        OrderCase{"NumbersFoldedLeftToRight", "0.1+0.2+0.3", (0.1L + 0.2L) + 0.3L},
        OrderCase{"NumberWithExponent", "1e-3", 1e-3L},
        OrderCase{"NumberWithSignedCapitalExponent", "2.5E+2", 250},
        OrderCase{"NumberStartingWithAPoint", ".5", 0.5L},
        OrderCase{"NumberEndingWithAPoint", "5.", 5}, OrderCase{"Pi", "pi", kPi},
        OrderCase{"FunctionOfPi", "sin(pi/2)", std::sin(kPiAtRunTime / 2)},
        OrderCase{"FunctionsNested", "exp(log(y))", std::exp(std::log(kY))},
        OrderCase{"FunctionBelowPower", "sqrt(z)^2", std::sqrt(kZ) * std::sqrt(kZ)},
        OrderCase{"MinusOfAFunction", "-abs(-y)", -3},
        OrderCase{"EveryFunction",
                  "sqrt(y)+exp(t)+log(z)+sin(y)+cos(y)+tan(t)+atan(z)+abs(-t)+sinh(t)+cosh(t)+"
                  "tanh(t)+asin(0.5)+acos(0.5)",
                  std::sqrt(kY) + std::exp(kT) + std::log(kZ) + std::sin(kY) + std::cos(kY) +
                      std::tan(kT) + std::atan(kZ) + kT + std::sinh(kT) + std::cosh(kT) +
                      std::tanh(kT) + std::asin(kT / 4) + std::acos(kT / 4)},
        OrderCase{"SpacesAndTabs", " \t2 *  ( y - 1 )\t", 4},
        OrderCase{"IntegerPowerBySquaring", "y^5", ((kY * kY) * (kY * kY)) * kY},
        OrderCase{"NegativeIntegerPower", "y^-2", 1 / (kY * kY)},
        OrderCase{"FractionalPowerByPow", "z^0.5", std::pow(kZ, 0.5L)},
        OrderCase{"PowerOfAVariable", "t^y", std::pow(kT, kY)}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// One refused text with all that the error must report about it.
struct FaultCase {
  const char* name;
  std::string text;
  bool curve;  // parsed as an exact solution: t alone
  ExpressionFault fault;
  // Counted from 0. When the text ends too early it is the length of the text: 3 for "1 +", 2 for
  // "y^".
  std::size_t position;
  // The text the error quotes. It can begin before the position: for "1,5*t" the token is "1,5"
  // while position 1 is the comma.
  std::string token;
};

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, AreNamedWithTheirPositionAndToken) {
  const FaultCase& c = GetParam();
  try {
    // The variable set decides which names exist: "t + y" is refused with kCurveVariables because
    // y is then an unknown name.
    ParseExpression(c.text, c.curve ? kCurveVariables : kSystemVariables);
    // Reached only when the text was accepted. Without this line such a row would pass, since the
    // checks sit in the handler.
    ADD_FAILURE() << "parsed: " << c.text;
  } catch (const ExpressionError& e) {
    EXPECT_EQ(e.Fault(), c.fault) << c.text;
    EXPECT_EQ(e.Position(), c.position) << c.text;
    EXPECT_EQ(e.Token(), c.token) << c.text;
    // The message shown to the user must contain the position as well; its wording is left free.
    EXPECT_NE(std::string(e.what()).find(std::to_string(c.position)), std::string::npos);
  }
}

// Neighbouring rows mark the borders between faults. An unclosed parenthesis is reported where it
// opens: in "2*(y+(z)" the only ")" closes the inner one, so position 2 is named. A comma directly
// between digits is a decimal comma, so "sin(2,25)" is a BadNumber, but "atan(1, 2)" has a space
// after it and counts as two arguments. An unknown name followed by a parenthesis is an
// UnknownFunction, while a known variable or pi there is NotAFunction. The Unicode minus is quoted
// whole, not by its first byte.
INSTANTIATE_TEST_SUITE_P(
    Table, Faults,
    testing::Values(
        FaultCase{"Empty", "", false, ExpressionFault::Empty, 0, ""},
        FaultCase{"SpacesOnly", "  \t ", false, ExpressionFault::Empty, 0, ""},
        FaultCase{"EndAfterAnOperator", "1 +", false, ExpressionFault::UnexpectedEnd, 3, ""},
        FaultCase{"EndAfterAPower", "y^", false, ExpressionFault::UnexpectedEnd, 2, ""},
        FaultCase{"FunctionWithoutItsParenthesisAtTheEnd", "cos", false,
                  ExpressionFault::UnexpectedEnd, 3, ""},
        FaultCase{"FunctionWithoutItsParenthesis", "sin 2", false, ExpressionFault::UnexpectedToken,
                  4, "2"},
        FaultCase{"NeverClosed", "(1+2", false, ExpressionFault::MissingClosingParenthesis, 0, "("},
        FaultCase{"OuterNeverClosed", "2*(y+(z)", false, ExpressionFault::MissingClosingParenthesis,
                  2, "("},
        FaultCase{"FunctionNeverClosed", "1+exp(y", false,
                  ExpressionFault::MissingClosingParenthesis, 5, "("},
        FaultCase{"ClosedTwice", "1+2)", false, ExpressionFault::UnexpectedToken, 3, ")"},
        FaultCase{"TwoNumbers", "1 2", false, ExpressionFault::UnexpectedToken, 2, "2"},
        FaultCase{"LeadingTimes", "*2", false, ExpressionFault::UnexpectedToken, 0, "*"},
        FaultCase{"EmptyParentheses", "()", false, ExpressionFault::UnexpectedToken, 1, ")"},
        FaultCase{"NoImplicitProduct", "2t", false, ExpressionFault::UnexpectedToken, 1, "t"},
        FaultCase{"NumberBeforeAFunction", "2exp(1)", false, ExpressionFault::UnexpectedToken, 1,
                  "exp"},
        FaultCase{"TwoOperandsInParentheses", "(y z)", false, ExpressionFault::UnexpectedToken, 3,
                  "z"},
        FaultCase{"UnknownName", "x+1", false, ExpressionFault::UnknownName, 0, "x"},
        FaultCase{"NoConstantE", "2*e", false, ExpressionFault::UnknownName, 2, "e"},
        FaultCase{"YInAnExactSolution", "t + y", true, ExpressionFault::UnknownName, 4, "y"},
        FaultCase{"ZInAnExactSolution", "exp(z)", true, ExpressionFault::UnknownName, 4, "z"},
        FaultCase{"UnknownFunction", "foo(1)", false, ExpressionFault::UnknownFunction, 0, "foo"},
        FaultCase{"FunctionsAreLowerCase", "Sin(y)", false, ExpressionFault::UnknownFunction, 0,
                  "Sin"},
        FaultCase{"VariableCalled", "2*t(2)", false, ExpressionFault::NotAFunction, 2, "t"},
        FaultCase{"PiCalled", "pi(1)", false, ExpressionFault::NotAFunction, 0, "pi"},
        FaultCase{"NoArgument", "sin()", false, ExpressionFault::WrongArgumentCount, 0, "sin"},
        FaultCase{"TwoArguments", "1+atan(1, 2)", false, ExpressionFault::WrongArgumentCount, 2,
                  "atan"},
        FaultCase{"DecimalComma", "1,5*t", false, ExpressionFault::BadNumber, 1, "1,5"},
        FaultCase{"DecimalCommaInAnArgument", "sin(2,25)", false, ExpressionFault::BadNumber, 5,
                  "2,25"},
        FaultCase{"ExponentWithoutDigits", "1e", false, ExpressionFault::BadNumber, 1, "1e"},
        FaultCase{"SignedExponentWithoutDigits", "2e+", false, ExpressionFault::BadNumber, 3,
                  "2e+"},
        FaultCase{"TwoPoints", "1.2.3", false, ExpressionFault::BadNumber, 3, "1.2."},
        FaultCase{"OutOfRange", "y*1e99999", false, ExpressionFault::BadNumber, 2, "1e99999"},
        FaultCase{"UnexpectedCharacter", "y # z", false, ExpressionFault::UnexpectedCharacter, 2,
                  "#"},
        FaultCase{"LonePoint", "y+.", false, ExpressionFault::UnexpectedCharacter, 2, "."},
        FaultCase{"UnicodeMinus", "y\u22121", false, ExpressionFault::UnexpectedCharacter, 1,
                  "\u2212"},
        FaultCase{"InvalidUtf8", "y+\xff", false, ExpressionFault::UnexpectedCharacter, 2, "\xff"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Checks both answers of Uses, with variables nested inside parentheses, a quotient and a function
// call.
TEST(ExpressionUses, NamesTheVariablesTyped) {
  const Expression e = ParseExpression("z*(2*z+y-1)/((y-1)*t)");
  EXPECT_TRUE(e.Uses(Variable::T));
  EXPECT_TRUE(e.Uses(Variable::Y));
  EXPECT_TRUE(e.Uses(Variable::Z));
  // pi is a constant and must not count as a variable.
  const Expression f = ParseExpression("sin(z) + pi");
  EXPECT_FALSE(f.Uses(Variable::T));
  EXPECT_FALSE(f.Uses(Variable::Y));
  EXPECT_TRUE(f.Uses(Variable::Z));
}

TEST(ExpressionTree, KeepsTheTypedShape) {
  // 1-2-3 is (1-2)-3: the root subtracts 3 from 1-2.
  const Expression e = ParseExpression("1-y-3");
  const ExpressionNode& root = e.Root();
  // ASSERT, not EXPECT: the lines below follow both child pointers, which is only meaningful for a
  // binary root.
  ASSERT_EQ(root.operation, ExpressionOperation::Subtract);
  EXPECT_EQ(root.right->operation, ExpressionOperation::Number);
  EXPECT_EQ(root.right->number, 3);
  // Grouped the other way, as 1-(y-3), the left child would be the number 1 and the subtraction
  // would hang on the right.
  EXPECT_EQ(root.left->operation, ExpressionOperation::Subtract);
  EXPECT_EQ(root.left->right->operation, ExpressionOperation::VariableY);
}

}  // namespace
