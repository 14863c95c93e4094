// The marches of a typed problem: the exercise typed as a problem agrees
// with its compiled formulas, Newton's method uses the exact Jacobian, a
// fault ends the march it occurs in at its step, and every variant (on the
// grid, to the end, resumed, traced) has the same bits.

#include "numerics/ProblemMarches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "numerics/CompiledSystem.h"
#include "numerics/Expression.h"
#include "numerics/MyFunct.h"

namespace {

// Values are compared by their bits because == on doubles is too lenient in one case and too
// strict in another: it takes 0.0 and -0.0 as equal, and a NaN as unequal to itself. The memcpy
// reads the bits without breaking the aliasing rules.
std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The first expression is the right-hand side of y', the second that of z'; swapping them compiles
// just as well and marches another problem.
CompiledSystem Compiled(const char* f, const char* g) {
  return CompiledSystem::Compile(ParseExpression(f), ParseExpression(g));
}

// Compiled at the first call and then shared, so the parameterized cases don't parse it again. The
// returned reference stays valid because the static outlives the tests.
const CompiledSystem& TypedExercise() {
  static const CompiledSystem system = Compiled("z/t", "z*(2*z + y - 1)/((y - 1)*t)");
  return system;
}

// A march of n steps needs n + 1 values: the start at index 0, which the march reads, and one
// value for each step.
TGridArray Started(int n, double value) {
  TGridArray values(std::size_t(n) + 1);
  values[0] = value;
  return values;
}

// |a - b| within 12 significant digits of b.
::testing::AssertionResult AgreesTo12Digits(double a, double b) {
  // The bound is relative to b alone, so b is the reference value. Where b is 0 only an a of 0
  // passes, which is why the test is <= and not <; a NaN on either side fails the comparison and
  // is reported.
  if (std::fabs(a - b) <= 1e-12 * std::fabs(b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << b << " differ by " << std::fabs(a - b);
}

struct ExerciseCase {
  std::string name;
  int n;
  // Written {toTolerance, K, Eps}: {true, 0, 0.01} iterates until the change is within 0.01,
  // {false, 3, 0} asks for 3 updates a step. The member the mode doesn't use is given as 0.
  ProblemNewtonMode mode;
};

class TypedExerciseTest : public ::testing::TestWithParam<ExerciseCase> {};

TEST_P(TypedExerciseTest, AgreesWithTheCompiledFormulasToTwelveDigitsAtEveryGridPoint) {
  const int n = GetParam().n;
  const ProblemNewtonMode mode = GetParam().mode;
  const double h = StepSize(n);
  // The two step sizes must agree to the last bit before the marches are worth comparing: a
  // different h would shift the grid points and every step with them.
  ASSERT_EQ(BitsOf(h), BitsOf(ProblemStepSize(1, 2, n)));
  const ProblemGrid grid{1, h};

  TGridArray T(std::size_t(n) + 1);
  FillGrid(n, T, h);
  TGridArray Y = Started(n, kInitialY), Z = Started(n, kInitialZ);
  TGridArray YImpl = Y, ZImpl = Z;
  ExplicitStepsFrom(0, n, h, Y, Z);
  int K = 0;
  // The reference march follows the same mode as the typed one, so both stop iterating by the same
  // rule.
  if (mode.toTolerance)
    ImplicitToTolerance(n, K, T, h, mode.Eps, YImpl, ZImpl);
  else
    ImplicitFixedCount(n, mode.K, T, h, YImpl, ZImpl);

  TGridArray typedY = Started(n, kInitialY), typedZ = Started(n, kInitialZ);
  TGridArray typedYImpl = typedY, typedZImpl = typedZ;
  // The result is an optional fault, so false means that the march ran through all n steps.
  EXPECT_FALSE(ProblemExplicitFrom(TypedExercise(), grid, 0, n, typedY, typedZ));
  EXPECT_FALSE(ProblemImplicitFrom(TypedExercise(), grid, mode, 0, n, typedYImpl, typedZImpl));
  // The checks are ASSERTs so that the first grid point that differs ends the test, rather than
  // each of up to 10001 points being reported. Grid points must match in their bits; the values
  // only to 12 digits, since a typed formula may round in another order than the compiled one.
  for (int i = 0; i <= n; ++i) {
    SCOPED_TRACE("grid point " + std::to_string(i));
    ASSERT_EQ(BitsOf(ProblemGridPoint(i, grid)), BitsOf(T[std::size_t(i)]));
    ASSERT_TRUE(AgreesTo12Digits(typedY[std::size_t(i)], Y[std::size_t(i)]));
    ASSERT_TRUE(AgreesTo12Digits(typedZ[std::size_t(i)], Z[std::size_t(i)]));
    ASSERT_TRUE(AgreesTo12Digits(typedYImpl[std::size_t(i)], YImpl[std::size_t(i)]));
    ASSERT_TRUE(AgreesTo12Digits(typedZImpl[std::size_t(i)], ZImpl[std::size_t(i)]));
  }
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, hence 1E_12 for 1e-12.
INSTANTIATE_TEST_SUITE_P(Steps, TypedExerciseTest,
                         ::testing::Values(ExerciseCase{"N1_tolerance", 1, {true, 0, 0.01}},
                                           ExerciseCase{"N7_fixed_K3", 7, {false, 3, 0}},
                                           ExerciseCase{"N100_tolerance", 100, {true, 0, 0.01}},
                                           ExerciseCase{
                                               "N1000_tolerance_1E_12", 1000, {true, 0, 1e-12}},
                                           ExerciseCase{"N10000_tolerance", 10000, {true, 0, 0.01}},
                                           ExerciseCase{"N10000_fixed_K50", 10000, {false, 50, 0}}),
                         [](const auto& info) { return info.param.name; });

// y' = z, z' = -1000 y - 1001 z: each implicit step solves the linear system
// (I - h A) X = X_old, which one Newton iteration from any start does when
// the Jacobian is exact.
TEST(ProblemMarches, OneNewtonIterationSolvesALinearStepWithTheExactJacobian) {
  // The system's eigenvalues are -1 and -1000, and the start (1, -1) lies on the slow one. With h
  // = 0.01 a step divides y by 1.01: (11.01 - 0.01) / 11.11 = 0.990099.
  const CompiledSystem stiff = Compiled("z", "-1000*y - 1001*z");
  const int n = 100;
  const ProblemGrid grid{0, ProblemStepSize(0, 1, n)};
  TGridArray Y = Started(n, 1), Z = Started(n, -1);
  ProblemNewtonCounts counts;
  ASSERT_FALSE(ProblemImplicitFrom(stiff, grid, {false, 1, 0}, 0, n, Y, Z, &counts));
  EXPECT_EQ(counts.total, n);
  long double y = 1, z = -1;
  // Taken from the grid's double rather than computed anew as 1/100, so that the reference solves
  // the same steps.
  const long double h = grid.h;
  for (int i = 1; i <= n; ++i) {
    // (1, -h; 1000 h, 1 + 1001 h) X = X_old
    const long double det = (1 + 1001 * h) + 1000 * h * h;
    // Cramer's rule. Both new values need the old y and z, so neither may be assigned before both
    // are computed.
    const long double yNext = ((1 + 1001 * h) * y + h * z) / det;
    const long double zNext = (z - 1000 * h * y) / det;
    y = yNext;
    z = zNext;
    EXPECT_NEAR(Y[std::size_t(i)], static_cast<double>(y), 1e-14 * (1 + std::fabs(y)));
    EXPECT_NEAR(Z[std::size_t(i)], static_cast<double>(z), 1e-14 * (1 + std::fabs(z)));
  }
  // To Eps, the second iteration changes nothing that counts: two a step.
  TGridArray Y2 = Started(n, 1), Z2 = Started(n, -1);
  // The first update of a step lands on the solution; the second is needed to see a change below
  // Eps, which ends the loop.
  ASSERT_FALSE(ProblemImplicitFrom(stiff, grid, {true, 0, 1e-9}, 0, n, Y2, Z2, &counts));
  EXPECT_EQ(counts.largest, 2);
  EXPECT_NEAR(Y2[std::size_t(n)], Y[std::size_t(n)], 1e-15);
}

// y' = -50 (y - 0.5), z' = log(y - 0.5) from y = 1 with h = 0.1: the
// explicit method overshoots below y = 0.5 in its first step, and its second
// takes the log of a negative; the implicit method stays above it.
const CompiledSystem& LogProblem() {
  static const CompiledSystem system = Compiled("-50*(y - 0.5)", "log(y - 0.5)");
  return system;
}

TEST(ProblemMarches, AFaultEndsTheMarchAtItsStepKeepingTheValuesBeforeIt) {
  const int n = 10;
  const ProblemGrid grid{0, ProblemStepSize(0, 1, n)};
  TGridArray Y = Started(n, 1), Z = Started(n, 0);
  // Step 1 gives y = 1 + 0.1 * (-50 * 0.5) = -1.5, still with a valid log(0.5) for z. Step 2 then
  // evaluates log(-2).
  const std::optional<StepFault> fault = ProblemExplicitFrom(LogProblem(), grid, 0, n, Y, Z);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->step, 2);
  EXPECT_EQ(fault->fault, FloatingPointFault::InvalidOperation);
  EXPECT_DOUBLE_EQ(Y[1], -1.5);
  // From the failed step on, the arrays are expected to repeat the last good point, here grid
  // point 1, up to their end.
  for (std::size_t i = 2; i <= std::size_t(n); ++i) {
    EXPECT_EQ(BitsOf(Y[i]), BitsOf(Y[1])) << i;
    EXPECT_EQ(BitsOf(Z[i]), BitsOf(Z[1])) << i;
  }
  double y = 1, z = 0;
  const std::optional<StepFault> atTheEnd = ProblemExplicitToEnd(LogProblem(), grid, n, y, z);
  ASSERT_TRUE(atTheEnd);
  EXPECT_EQ(atTheEnd->step, 2);
  EXPECT_EQ(BitsOf(y), BitsOf(Y[1]));
  EXPECT_EQ(BitsOf(z), BitsOf(Z[1]));
  // Resumed at grid point 1, the same step fails, numbered on the whole grid.
  TGridArray Yr{Y[1], 0, 0}, Zr{Z[1], 0, 0};
  // The arrays hold the start and room for two steps. The failing step is the first of this call
  // but is reported as 2, since counting starts from the grid point passed in.
  const std::optional<StepFault> resumed = ProblemExplicitFrom(LogProblem(), grid, 1, 2, Yr, Zr);
  ASSERT_TRUE(resumed);
  EXPECT_EQ(resumed->step, 2);

  // The implicit method goes on to the end, and its march leaves no flag that
  // a later march would take for its own.
  TGridArray YImpl = Started(n, 1), ZImpl = Started(n, 0);
  // Each implicit step divides the distance to 0.5 by 1 + 50 h = 6: y goes from 1 to 0.5833, and
  // after ten steps is still about 8e-9 above 0.5.
  EXPECT_FALSE(ProblemImplicitFrom(LogProblem(), grid, {true, 0, 1e-10}, 0, n, YImpl, ZImpl));
  for (std::size_t i = 1; i <= std::size_t(n); ++i) EXPECT_GT(YImpl[i], 0.5) << i;
  // Floating-point flags stay raised until cleared, so this also shows that nothing is left of the
  // invalid operations provoked above.
  EXPECT_EQ(RaisedFloatingPointFault(), FloatingPointFault::None);
}

TEST(ProblemMarches, DivisionByZeroAndOverflowEndTheMarchToo) {
  const struct {
    const char* f;
    const char* g;
    // 0 leaves the step unchecked and also selects the start y = 1e10 below.
    int step;
    FloatingPointFault fault;
  } cases[] = {
      // h = 1/8: y = t exactly, 0.5 at grid point 4, from which step 5 goes
      {"1", "1/(y - 0.5)", 5, FloatingPointFault::DivisionByZero},
      {"y*y*y*y*y*y*y*y", "0", 0, FloatingPointFault::Overflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    const int n = 8;
    const ProblemGrid grid{0, ProblemStepSize(0, 1, n)};
    // From 1e10 the first step reaches about 1e80 / 8 = 1.25e79, which still fits; the eighth
    // power of that exceeds the largest double.
    TGridArray Y = Started(n, c.step > 0 ? 0 : 1e10), Z = Started(n, 0);
    const std::optional<StepFault> fault =
        ProblemExplicitFrom(Compiled(c.f, c.g), grid, 0, n, Y, Z);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->fault, c.fault);
    if (c.step > 0) {
      EXPECT_EQ(fault->step, c.step);
    }
  }
}

TEST(ProblemMarches, ResumedEndAndTracedMarchesHaveTheBitsOfTheMarchOnTheGrid) {
  // The solution is drawn from radius 2 towards the unit circle. The cubic terms make the step
  // equations nonlinear, so one Newton update doesn't solve them.
  const CompiledSystem system = Compiled("z - y*(y^2 + z^2 - 1)", "-y - z*(y^2 + z^2 - 1)");
  const int n = 300;
  const ProblemGrid grid{0, ProblemStepSize(0, 10, n)};
  for (const ProblemNewtonMode mode :
       {ProblemNewtonMode{true, 0, 1e-6}, ProblemNewtonMode{false, 7, 0}}) {
    SCOPED_TRACE(mode.toTolerance ? "tolerance" : "fixed");
    TGridArray Y = Started(n, 2), Z = Started(n, 0), YImpl = Y, ZImpl = Z;
    std::vector<int> countOfStep;
    ProblemNewtonCounts counts;
    ASSERT_FALSE(ProblemExplicitFrom(system, grid, 0, n, Y, Z));
    ASSERT_FALSE(
        ProblemImplicitFrom(system, grid, mode, 0, n, YImpl, ZImpl, &counts, &countOfStep));
    ASSERT_EQ(countOfStep.size(), std::size_t(n));
    if (mode.toTolerance) {
      EXPECT_GT(counts.largest, 2);  // Newton works for it
    }

    // These marches have no arrays: the four variables carry the start in and the last values out.
    double y = 2, z = 0, yImpl = 2, zImpl = 0;
    ProblemNewtonCounts endCounts;
    ASSERT_FALSE(ProblemExplicitToEnd(system, grid, n, y, z));
    ASSERT_FALSE(ProblemImplicitToEnd(system, grid, mode, n, yImpl, zImpl, &endCounts));
    EXPECT_EQ(BitsOf(y), BitsOf(Y[std::size_t(n)]));
    EXPECT_EQ(BitsOf(z), BitsOf(Z[std::size_t(n)]));
    EXPECT_EQ(BitsOf(yImpl), BitsOf(YImpl[std::size_t(n)]));
    EXPECT_EQ(BitsOf(zImpl), BitsOf(ZImpl[std::size_t(n)]));
    EXPECT_EQ(endCounts.total, counts.total);

    // Only the values at grid point 123 are handed over, so equal bits up to point 223 show that a
    // step depends on nothing else from the steps before it. Index k here is grid point 123 + k.
    const int first = 123, count = 100;
    TGridArray Yr(count + 1), Zr(count + 1), YIr(count + 1), ZIr(count + 1);
    Yr[0] = Y[first];
    Zr[0] = Z[first];
    YIr[0] = YImpl[first];
    ZIr[0] = ZImpl[first];
    ASSERT_FALSE(ProblemExplicitFrom(system, grid, first, count, Yr, Zr));
    ASSERT_FALSE(ProblemImplicitFrom(system, grid, mode, first, count, YIr, ZIr));
    for (int k = 0; k <= count; ++k) {
      ASSERT_EQ(BitsOf(Yr[std::size_t(k)]), BitsOf(Y[std::size_t(first + k)])) << k;
      ASSERT_EQ(BitsOf(Zr[std::size_t(k)]), BitsOf(Z[std::size_t(first + k)])) << k;
      ASSERT_EQ(BitsOf(YIr[std::size_t(k)]), BitsOf(YImpl[std::size_t(first + k)])) << k;
      ASSERT_EQ(BitsOf(ZIr[std::size_t(k)]), BitsOf(ZImpl[std::size_t(first + k)])) << k;
    }

    struct Counting : NewtonLoopObserver {
      int reported = 0;
      void Iterated(int, const TVector2&) override { ++reported; }
      void Repeats(int, int) override {}
    };
    // X is carried from step to step: each call starts from the previous grid point and leaves the
    // new one in it. The time passed is that of the step's end.
    TVector2 X{2, 0};
    for (int i = 1; i <= 20; ++i) {
      Counting observer;
      bool limit = false;
      const int c =
          ProblemImplicitStep(system, mode, X, ProblemGridPoint(i, grid), grid.h, limit, observer);
      EXPECT_EQ(c, countOfStep[std::size_t(i - 1)]);
      // Only some report is required, not as many as c, because a fixed count may stop reporting
      // once its iterates repeat.
      EXPECT_GT(observer.reported, 0);
      ASSERT_EQ(BitsOf(X[0]), BitsOf(YImpl[std::size_t(i)])) << i;
      ASSERT_EQ(BitsOf(X[1]), BitsOf(ZImpl[std::size_t(i)])) << i;
    }
  }
}

TEST(ProblemMarches, TheTracedStepThrowsTheFault) {
  struct Nobody : NewtonLoopObserver {
    void Iterated(int, const TVector2&) override {}
    void Repeats(int, int) override {}
  } nobody;
  // y = 1 makes the divisor y - 1 zero at the first evaluation. Unlike the marches, which return a
  // fault, the single step throws it.
  TVector2 X{1, 0};
  bool limit = false;
  const CompiledSystem system = Compiled("1/(y - 1)", "0");
  EXPECT_THROW(ProblemImplicitStep(system, {true, 0, 0.01}, X, 0.1, 0.1, limit, nobody),
               FloatingPointError);
}

TEST(ProblemMarches, TheExactSolutionOnTheGrid) {
  // This solves the exercise: y' = 1/(t + 1)^2 = z/t, and t = 1 gives its start, 0.5 and 0.25.
  const CompiledCurve exact =
      CompiledCurve::Compile(ParseExpression("t/(t + 1)", kCurveVariables),
                             ParseExpression("t/(t + 1)^2", kCurveVariables));
  const int n = 1000;
  const ProblemGrid grid{1, StepSize(n)};
  TGridArray T(n + 1), Y(n + 1), Z(n + 1), TExact(n + 1), YExact(n + 1), ZExact(n + 1);
  // The count is of grid points, n + 1, where the marches above take a number of steps.
  ProblemGridAndExactFrom(&exact, grid, 0, n + 1, T, Y, Z);
  GridAndExactFrom(0, n + 1, grid.h, TExact, YExact, ZExact);
  for (std::size_t i = 0; i <= std::size_t(n); ++i) {
    ASSERT_EQ(BitsOf(T[i]), BitsOf(TExact[i]));
    ASSERT_TRUE(AgreesTo12Digits(Y[i], YExact[i]));
    ASSERT_TRUE(AgreesTo12Digits(Z[i], ZExact[i]));
  }
  // Evaluating at a single time must give the same bits as filling the grid. Point 500 is t = 1.5,
  // where y is about 0.6 and z about 0.24.
  const TVector2 at = ProblemExactAt(exact, T[500]);
  EXPECT_EQ(BitsOf(at[0]), BitsOf(Y[500]));
  EXPECT_EQ(BitsOf(at[1]), BitsOf(Z[500]));
}

}  // namespace
