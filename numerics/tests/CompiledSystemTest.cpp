// The compiled tape: derivatives against hand-derived Jacobians, common
// subexpressions computed once, the exact solution and its derivatives, and
// the floating-point faults evaluation raises.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../src/MyFunctKernels.h"
#include "numerics/CompiledSystem.h"
#include "numerics/Expression.h"
#include "numerics/FloatingPointFaults.h"

namespace {

using Extended = long double;

// Compiled, with the flags cleared as a march clears them before it evaluates.
CompiledSystem Compiled(const std::string& f, const std::string& g) {
  ClearFloatingPointFaults();
  return CompiledSystem::Compile(ParseExpression(f), ParseExpression(g));
}

// Within a few long double roundings of the hand-derived value.
void ExpectClose(Extended actual, Extended expected, const char* what) {
  // The bound is relative, with 1e-300 left over for an expected value of 0. Neighbouring doubles
  // differ by more than 1e-16 of their size, so ordinary values pass only if both sides round to
  // the same double.
  EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
              1e-16 * std::fabs(static_cast<double>(expected)) + 1e-300)
      << what;
}

struct Point {
  Extended t, y, z;
};

TEST(CompiledSystemJacobian, OfTheExerciseIsTheHandDerivedOne) {
  const CompiledSystem system = Compiled("z/t", "z*(2*z+y-1)/((y-1)*t)");
  EXPECT_TRUE(system.DependsOnT());
  // The points keep clear of y = 1 and t = 0, where the denominator of g vanishes. At the first
  // one g is 0, gy is -0.5 and gz is -1.
  for (const Point p : {Point{1, 0.5L, 0.25L}, Point{1.5L, 0.6L, 0.24L}, Point{2, 0.66L, 0.22L},
                        Point{1.25L, -3, 4}}) {
    SystemValues v{};
    system.Evaluate(p.t, p.y, p.z, v);
    const Extended w = (p.y - 1) * p.t;
    ExpectClose(v.f, p.z / p.t, "f");
    ExpectClose(v.g, p.z * (2 * p.z + p.y - 1) / w, "g");
    // Compared exactly, since f = z/t has no y in it and its derivative must be a true zero rather
    // than a small remainder.
    EXPECT_EQ(v.fy, 0);
    ExpectClose(v.fz, 1 / p.t, "fz");
    // Written as z (2z/(y - 1) + 1)/t, g depends on y only through 2z/(y - 1), which gives
    // -2z^2/((y - 1)^2 t).
    ExpectClose(v.gy, -2 * p.z * p.z / ((p.y - 1) * (p.y - 1) * p.t), "gy");
    ExpectClose(v.gz, (4 * p.z + p.y - 1) / w, "gz");
    // The values alone are the same bits.
    Extended f = 0;
    Extended g = 0;
    system.EvaluateValues(p.t, p.y, p.z, f, g);
    EXPECT_EQ(f, v.f);
    EXPECT_EQ(g, v.g);
  }
}

TEST(CompiledSystemJacobian, OfTheLinearPairsIsTheirMatrix) {
  struct Linear {
    const char* f;
    const char* g;
    Extended fy, fz, gy, gz;
  };
  // The second matrix has the eigenvalues -1 and -1000, a stiff pair. All its entries are whole
  // numbers, so exact comparison is fair.
  for (const Linear& c :
       {Linear{"z", "-y", 0, 1, -1, 0}, Linear{"z", "-1000*y - 1001*z", 0, 1, -1000, -1001}}) {
    const CompiledSystem system = Compiled(c.f, c.g);
    EXPECT_FALSE(system.DependsOnT());
    // Two unrelated points must give the same matrix, because the derivatives of a linear pair are
    // constants.
    for (const Point p : {Point{0, 1, -1}, Point{0.5L, -0.25L, 3}}) {
      SystemValues v{};
      system.Evaluate(p.t, p.y, p.z, v);
      EXPECT_EQ(v.f, p.z);
      EXPECT_EQ(v.fy, c.fy);
      EXPECT_EQ(v.fz, c.fz);
      EXPECT_EQ(v.gy, c.gy);
      EXPECT_EQ(v.gz, c.gz);
    }
  }
}

TEST(CompiledSystemJacobian, OfFunctionsAndPowersIsTheHandDerivedOne) {
  const CompiledSystem system =
      Compiled("sin(t*y) + z^2 - y^-2 + 2^z", "exp(-y)*log(z) - sqrt(y*z) + y^z + abs(t - z)");
  // Both points have y and z positive, as log, sqrt and y^z need. They lie on either side of t =
  // z, so abs(t - z) is differentiated once on each branch.
  for (const Point p : {Point{0.5L, 0.75L, 2.5L}, Point{2, 1.5L, 0.25L}}) {
    SystemValues v{};
    system.Evaluate(p.t, p.y, p.z, v);
    const Extended root = std::sqrt(p.y * p.z);
    ExpectClose(v.fy, p.t * std::cos(p.t * p.y) + 2 / (p.y * p.y * p.y), "fy");
    ExpectClose(v.fz, 2 * p.z + std::pow(2.0L, p.z) * std::log(2.0L), "fz");
    // The three terms come from exp(-y)*log(z), -sqrt(y*z) and y^z. abs(t - z) adds nothing here,
    // but gives -1 or 1 in the derivative by z below.
    ExpectClose(v.gy,
                -std::exp(-p.y) * std::log(p.z) - p.z / (2 * root) + p.z * std::pow(p.y, p.z - 1),
                "gy");
    ExpectClose(v.gz,
                std::exp(-p.y) / p.z - p.y / (2 * root) + std::pow(p.y, p.z) * std::log(p.y) -
                    (p.t > p.z ? 1 : -1),
                "gz");
  }
}

// Each function's derivative by y at a point inside its domain.
TEST(CompiledSystemJacobian, OfEachFunctionIsItsDerivative) {
  struct Case {
    const char* f;
    Extended y;
    Extended derivative;
  };
  // 0.375 is exact in binary and lies inside the domain of each function listed, including log,
  // asin and acos. Only abs is taken at -y, where its slope is -1.
  const Extended y = 0.375L;
  for (const Case& c : {
           Case{"sqrt(y)", y, 1 / (2 * std::sqrt(y))},
           Case{"exp(y)", y, std::exp(y)},
           Case{"log(y)", y, 1 / y},
           Case{"sin(y)", y, std::cos(y)},
           Case{"cos(y)", y, -std::sin(y)},
           Case{"tan(y)", y, 1 / (std::cos(y) * std::cos(y))},
           Case{"atan(y)", y, 1 / (1 + y * y)},
           Case{"abs(y)", -y, -1},
           Case{"sinh(y)", y, std::cosh(y)},
           Case{"cosh(y)", y, std::sinh(y)},
           Case{"tanh(y)", y, 1 / (std::cosh(y) * std::cosh(y))},
           Case{"asin(y)", y, 1 / std::sqrt(1 - y * y)},
           Case{"acos(y)", y, -1 / std::sqrt(1 - y * y)},
           Case{"y^3", y, 3 * y * y},
           Case{"y^1", y, 1},
           Case{"y^0", y, 0},
           Case{"y^-1", y, -1 / (y * y)},
           Case{"y^2.5", y, 2.5L * std::pow(y, 1.5L)},
           Case{"y^y", y, std::pow(y, y) * (std::log(y) + 1)},
           Case{"3^y", y, std::pow(3.0L, y) * std::log(3.0L)},
           Case{"1/y", y, -1 / (y * y)},
           Case{"-y/2", y, -0.5L},
       }) {
    SystemValues v{};
    // g is the constant 0 and the cases use neither t nor z, so the 1s passed for those two do not
    // affect the result.
    Compiled(c.f, "0").Evaluate(1, c.y, 1, v);
    ExpectClose(v.fy, c.derivative, c.f);
    EXPECT_EQ(v.fz, 0) << c.f;
  }
}

TEST(CompiledSystemTape, ComputesEachCommonSubexpressionOnce) {
  struct Case {
    const char* f;
    const char* g;
    // `values` counts the operations needed for f and g alone, `all` those including the
    // derivatives. A variable read by itself costs none, which is why g = z adds nothing in the
    // last case.
    std::size_t values, all;
  };
  for (const Case& c : {
           // sin(y), its square, the sum; the derivatives: cos(y), cos(y) sin(y),
           // sin(y) cos(y), their sum, plus cos(y).
           Case{"sin(y)*sin(y) + sin(y)", "0", 3, 8},
           // y + z once, squared; the derivative (y+z) + (y+z), once for y and z.
           Case{"(y+z)*(y+z)", "0", 2, 3},
           // The same subtree in f and g; exp(y) is its own derivative.
           Case{"exp(y)", "exp(y)", 1, 1},
           // y^2 by squaring is y*y, the typed product; the derivatives 2 y of
           // the power and y + y of the product differ, and their sum.
           Case{"y^2 + y*y", "0", 2, 5},
           // The numbers alone are computed at compile time.
           Case{"(2+3)*4 - pi/2", "z", 0, 0},
       }) {
    const CompiledSystem system = Compiled(c.f, c.g);
    EXPECT_EQ(system.ValueOperationCount(), c.values) << c.f << "; " << c.g;
    EXPECT_EQ(system.OperationCount(), c.all) << c.f << "; " << c.g;
  }
}

TEST(CompiledSystemTape, RepeatedSubtreeAddsNoOperations) {
  const std::string subtree = "exp(sin(t*y) + z/(1+y^2))";
  const CompiledSystem once = Compiled(subtree, "0");
  const CompiledSystem repeated = Compiled(subtree + "*" + subtree, subtree);
  // The one extra operation is the product of the subtree with itself; g finds its whole value
  // already computed.
  EXPECT_EQ(repeated.ValueOperationCount(), once.ValueOperationCount() + 1);
}

// The exact solution of the exercise: its values are the exercise's bits, its
// derivatives the hand-derived ones.
TEST(CompiledCurveTest, OfTheExerciseGivesItsValuesAndDerivatives) {
  // Needed here because the curve is compiled directly and not through Compiled, which clears the
  // flags itself.
  ClearFloatingPointFaults();
  const CompiledCurve curve = CompiledCurve::Compile(ParseExpression("t/(t+1)", kCurveVariables),
                                                     ParseExpression("t/(t+1)^2", kCurveVariables));
  for (int i = 0; i <= 100; ++i) {
    const double t = kernels::GridPoint<true>(i, 0.01);
    CurveSample v{};
    curve.Evaluate(t, v);
    // The curve's long double result is rounded to double before the exact comparison with the
    // kernel's value.
    EXPECT_EQ(static_cast<double>(v.y), kernels::ExactY<true>(t));
    EXPECT_EQ(static_cast<double>(v.z), kernels::ExactZ<true>(t));
    const Extended s = Extended(t) + 1;
    ExpectClose(v.dy, 1 / (s * s), "dy");
    // By the quotient rule the derivative of t/(t + 1)^2 is ((t + 1) - 2t)/(t + 1)^3, which is (1
    // - t)/(t + 1)^3.
    ExpectClose(v.dz, (1 - Extended(t)) / (s * s * s), "dz");
    Extended y = 0;
    Extended z = 0;
    curve.EvaluateValues(t, y, z);
    EXPECT_EQ(y, v.y);
    EXPECT_EQ(z, v.z);
  }
}

// The default variables of ParseExpression include y, so parsing succeeds and it is Compile that
// has to refuse.
TEST(CompiledCurveTest, RejectsAnExpressionOfYOrZ) {
  EXPECT_THROW(CompiledCurve::Compile(ParseExpression("y"), ParseExpression("t")),
               std::invalid_argument);
}

struct FaultCase {
  const char* name;
  const char* f;
  Extended y;
  FloatingPointFault fault;
  bool derivativeAlone;  // only the derivatives fault: EvaluateValues does not
};

class EvaluationFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(EvaluationFaults, RaiseFloatingPointError) {
  const FaultCase& c = GetParam();
  ClearFloatingPointFaults();
  const CompiledSystem system = Compiled(c.f, "z");
  // Compiling must leave the flags alone even for "y + 1/0", whose numbers could be divided at
  // once: the fault belongs to the evaluation.
  EXPECT_EQ(RaisedFloatingPointFault(), FloatingPointFault::None) << "compiling raised a fault";
  SystemValues v{};
  // Caught by hand because the kind of fault is compared too, which EXPECT_THROW alone would not
  // show.
  try {
    system.Evaluate(1, c.y, 1, v);
    ADD_FAILURE() << "no fault from " << c.f;
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.fault(), c.fault);
  }
  // The first evaluation may leave its flag raised, and the values-only run below would then be
  // judged by it.
  ClearFloatingPointFaults();
  Extended f = 0;
  Extended g = 0;
  if (c.derivativeAlone) {
    // For sqrt(y) at 0 the value is simply 0, while the derivative 1/(2 sqrt(y)) divides by zero.
    EXPECT_NO_THROW(system.EvaluateValues(1, c.y, 1, f, g));
  } else {
    EXPECT_THROW(system.EvaluateValues(1, c.y, 1, f, g), FloatingPointError);
  }
  // Leaves no raised flag behind for whichever test runs next in this process.
  ClearFloatingPointFaults();
}

// A logarithm of zero counts as a division by zero, as IEEE arithmetic classes a pole, while
// arguments outside a domain are invalid operations. The overflow cases use arguments large enough
// to exceed long double and not just double.
INSTANTIATE_TEST_SUITE_P(
    Table, EvaluationFaults,
    testing::Values(
        FaultCase{"DivisionByZero", "1/y", 0, FloatingPointFault::DivisionByZero, false},
        FaultCase{"NumbersDividedByZero", "y + 1/0", 1, FloatingPointFault::DivisionByZero, false},
        FaultCase{"LogOfZero", "log(y)", 0, FloatingPointFault::DivisionByZero, false},
        FaultCase{"LogOfANegative", "log(y)", -1, FloatingPointFault::InvalidOperation, false},
        FaultCase{"SqrtOfANegative", "sqrt(y)", -1, FloatingPointFault::InvalidOperation, false},
        FaultCase{"AsinBeyondOne", "asin(y)", 2, FloatingPointFault::InvalidOperation, false},
        FaultCase{"AcosBeyondOne", "acos(y)", -2, FloatingPointFault::InvalidOperation, false},
        FaultCase{"FractionalPowerOfANegative", "y^0.5", -1, FloatingPointFault::InvalidOperation,
                  false},
        FaultCase{"Overflow", "exp(y)", 20000, FloatingPointFault::Overflow, false},
        FaultCase{"IntegerPowerOverflow", "y^32", 1e3000L, FloatingPointFault::Overflow, false},
        FaultCase{"DerivativeOfSqrtAtZero", "sqrt(y)", 0, FloatingPointFault::DivisionByZero,
                  true}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(CompiledCurveTest, RaisesFaults) {
  ClearFloatingPointFaults();
  const CompiledCurve curve = CompiledCurve::Compile(ParseExpression("log(t)", kCurveVariables),
                                                     ParseExpression("t", kCurveVariables));
  CurveSample v{};
  // log(-1) is outside the domain, so the curve must throw as the system does.
  EXPECT_THROW(curve.Evaluate(-1, v), FloatingPointError);
  ClearFloatingPointFaults();
}

// A tape of more slots than the evaluation's stack buffer gives the same
// values: each y + i is used twice, so stored once.
TEST(CompiledSystemTape, OfAnyLengthEvaluates) {
  std::string f = "0";
  const Extended y = 0.5L;
  Extended expected = 0;
  for (int i = 1; i <= 400; ++i) {
    const std::string term = "(y+" + std::to_string(i) + ")";
    f.append("+").append(term).append("*").append(term);
    // Adds the squares in the same order as the text is evaluated, left to right, so the roundings
    // match and the sum can be compared exactly.
    expected = expected + (y + i) * (y + i);
  }
  const CompiledSystem system = Compiled(f, "y");
  SystemValues v{};
  system.Evaluate(0, y, 0.25L, v);
  EXPECT_EQ(v.f, expected);
  // The derivative is the sum of 2 (y + i) for i from 1 to 400, that is 800 y + 400 * 401, or
  // 160800 at y = 0.5.
  ExpectClose(v.fy, 800 * y + 400 * 401, "fy");
}

}  // namespace
