/*
 * Checks how the numerical routines turn floating point status flags into a FloatingPointError.
 * The flags are sticky and belong to the thread, so whatever one calculation raises stays visible
 * to the next until it is cleared. The tests therefore cover the fault and message of single
 * routines, flags left over from earlier work, and the choice of one fault when several flags are
 * up. The last group plants faults inside a long march, which must still report the one that came
 * first.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <limits>
#include <string>

#include "numerics/MyFunct.h"

namespace {

using Fault = FloatingPointFault;

// One call with the fault it must raise. The call is a std::function so that a row can capture the
// arrays of the test by reference.
struct FaultCase {
  const char* what;
  std::function<void()> call;
  Fault expected;
  const char* message;
};

// Spelled out here so that a change of the library's wording fails the test.
constexpr const char* kDivision = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";

// The trace names the row, as failures of all rows come from the same lines. An exception of
// another type is not caught here and ends the loop over the rows.
void ExpectFault(const FaultCase& c) {
  SCOPED_TRACE(c.what);
  try {
    c.call();
    ADD_FAILURE() << "no fault raised";
  } catch (const FloatingPointError& e) {
    EXPECT_EQ(e.fault(), c.expected);
    EXPECT_STREQ(e.what(), c.message);
  }
}

TEST(FloatingPointFaults, EveryRoutineRaisesItsFault) {
  // A step from point 0 reads its inputs at index 0 and writes index 1. Y[0] = 1 makes the divisor
  // Y - 1 zero.
  TGridArray T{1, 2}, Y{1, 0}, Z{0.25, 0};
  // minusOne holds -1 at index 1 because the exact steps read t at the point they write, where t +
  // 1 is then 0.
  TGridArray zeroT{0, 0}, minusOne{1, -1};
  TGridArray Y1Z0{1, 0}, Z0{0, 0};
  TGridArray hugeZ{1e300, 0}, halfY{0.5, 0};
  TMatrix2 J{};
  TVector2 x{}, r{};
  // A nonzero value over zero is a division fault, 0 / 0 an invalid operation, so many routines
  // appear twice with only the numerator changed. FillGrid overflows at its last point: 2 * 1e308
  // + 1 is above the largest double, about 1.8e308.
  const FaultCase cases[] = {
      {"StepSize(0)", [] { StepSize(0); }, Fault::DivisionByZero, kDivision},
      {"FillGrid with a huge step",
       [] {
         TGridArray G(3);
         FillGrid(2, G, 1e308);
       },
       Fault::Overflow, kOverflow},
      {"ExplicitStepY at t = 0", [&] { ExplicitStepY(0, 1, zeroT, Y, Z); }, Fault::DivisionByZero,
       kDivision},
      {"ExplicitStepY 0 / 0", [&] { ExplicitStepY(0, 1, zeroT, Y, Z0); }, Fault::InvalidOperation,
       kInvalid},
      {"ExplicitStepZ at Y = 1", [&] { ExplicitStepZ(0, 1, T, Y, Z); }, Fault::DivisionByZero,
       kDivision},
      {"ExplicitStepZ 0 / 0", [&] { ExplicitStepZ(0, 1, T, Y1Z0, Z0); }, Fault::InvalidOperation,
       kInvalid},
      {"ExplicitStepZ huge", [&] { ExplicitStepZ(0, 1, T, halfY, hugeZ); }, Fault::Overflow,
       kOverflow},
      {"ExactStepY at t = -1", [&] { ExactStepY(0, minusOne, Y); }, Fault::DivisionByZero,
       kDivision},
      {"ExactStepZ at t = -1", [&] { ExactStepZ(0, minusOne, Z); }, Fault::DivisionByZero,
       kDivision},
      {"JacobianMatrix at t = 0", [&] { JacobianMatrix(J, 1, 0, 0.5, 0.25); },
       Fault::DivisionByZero, kDivision},
      {"JacobianMatrix at Y = 1", [&] { JacobianMatrix(J, 1, 1, 1, 0.25); }, Fault::DivisionByZero,
       kDivision},
      {"JacobianMatrix at Y = 1, Z = 0", [&] { JacobianMatrix(J, 1, 1, 1, 0); },
       Fault::InvalidOperation, kInvalid},
      {"ResidualY at t = 0", [] { ResidualY(1, 0, 0.5, 0.25, 0.5); }, Fault::DivisionByZero,
       kDivision},
      {"ResidualZ at Y = 1", [] { ResidualZ(1, 1, 1, 0.25, 0.25); }, Fault::DivisionByZero,
       kDivision},
      {"ResidualZ 0 / 0", [] { ResidualZ(1, 1, 1, 0, 0.25); }, Fault::InvalidOperation, kInvalid},
      {"MatVecProduct huge",
       [&] {
         MatVecProduct(2, TMatrix2{{{1e300, 0}, {0, 0}}}, TVector2{1e300, 0}, r);
       },
       Fault::Overflow, kOverflow},
      {"GaussSolve zero pivot",
       [&] {
         // M is invertible, but its first pivot is 0; the expected fault records that GaussSolve
         // divides by it and does not exchange rows.
         TMatrix2 M{{{0, 1}, {1, 0}}};
         TVector2 b{1, 1};
         GaussSolve(2, M, x, b);
       },
       Fault::DivisionByZero, kDivision},
      {"NewtonUpdate at t = 0",
       [] {
         TVector2 X{0.5, 0.25};
         NewtonUpdate(X, 0.5, 0.25, 0, 1);
       },
       Fault::DivisionByZero, kDivision},
  };
  for (const FaultCase& c : cases) ExpectFault(c);
}

TEST(FloatingPointFaults, StaleFlagsFromEarlierWorkAreNotBlamedOnARoutine) {
  // volatile keeps the division for run time; folded by the compiler, it would raise no flag.
  volatile double zero = 0;
  volatile double inf = 1 / zero;  // raises the division flag here, outside the routine
  (void)inf;
  // Makes sure a stale flag really is up, or the checks below would prove nothing.
  ASSERT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
  EXPECT_NO_THROW(StepSize(4));
  EXPECT_EQ(ResidualY(1, 2, 0.5, 0.25, 0.5), -0.125);
}

// A march tests the flags once per block, so it must clear them first: a flag
// raised before it, by the x87 unit or by SSE, is no fault of the march.
TEST(FloatingPointFaults, StaleFlagsAreNotBlamedOnAMarch) {
  constexpr int n = 10;
  const double h = StepSize(n);
  TGridArray T(n + 1), Y(n + 1, kInitialY), Z(n + 1, kInitialZ), YExact(n + 1), ZExact(n + 1);
  FillGrid(n, T, h);
  const struct {
    const char* what;
    std::function<void()> raise;
  } staleFlags[] = {
      {"feraiseexcept", [] { std::feraiseexcept(FE_DIVBYZERO); }},
      {"long double 1 / 0",
       [] {
         volatile long double zero = 0;
         volatile long double inf = 1 / zero;
         (void)inf;
       }},
  };
  const struct {
    const char* what;
    std::function<void()> call;
  } marches[] = {
      {"FillGrid", [&] { FillGrid(n, T, h); }},
      {"ExplicitAndExactSteps", [&] { ExplicitAndExactSteps(n, h, T, Y, Z, YExact, ZExact); }},
      {"ExactSteps", [&] { ExactSteps(n, T, YExact, ZExact); }},
      {"ExplicitStepsToEnd",
       [&] {
         // Fresh start values on every call, because the march writes its end values into y and z.
         double y = kInitialY, z = kInitialZ;
         ExplicitStepsToEnd(n, h, y, z);
       }},
      {"ImplicitFixedCountToEnd",
       [&] {
         double y = kInitialY, z = kInitialZ;
         ImplicitFixedCountToEnd(n, 50, h, y, z);
       }},
      {"ImplicitToToleranceToEnd",
       [&] {
         int K = 0;
         double y = kInitialY, z = kInitialZ;
         ImplicitToToleranceToEnd(n, K, h, 0.01, y, z);
       }},
      {"ImplicitFixedCount", [&] { ImplicitFixedCount(n, 50, T, h, Y, Z); }},
      {"ImplicitToTolerance",
       [&] {
         int K = 0;
         ImplicitToTolerance(n, K, T, h, 0.01, Y, Z);
       }},
  };
  for (const auto& stale : staleFlags) {
    for (const auto& march : marches) {
      SCOPED_TRACE(testing::Message() << stale.what << ", then " << march.what);
      // Raised again for each march, since the one before may have cleared the flags.
      stale.raise();
      ASSERT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
      EXPECT_NO_THROW(march.call());
    }
  }
}

TEST(FloatingPointFaults, UnderflowAndInexactAreSilent) {
  // The step adds about 1e-300 * 1e-10 / 3 = 3e-311, below the smallest normal double of about
  // 2.2e-308. Y[0] is 0 so that the sum does not swallow it.
  TGridArray T{3, 2}, Y{0, 0}, Z{1e-10, 0};
  EXPECT_NO_THROW(ExplicitStepY(0, 1e-300, T, Y, Z));  // stores an inexact denormal
  // Proves that the underflow did happen and was let through.
  EXPECT_NE(std::fetestexcept(FE_UNDERFLOW), 0);
  EXPECT_NO_THROW(ExactStepY(0, T, Y));  // 2/3 is inexact
}

TEST(FloatingPointFaults, FlagsMapToTheFaultThatCameFirst) {
  const struct {
    int flags;
    Fault expected;
  } cases[] = {
      {0, Fault::None},
      {FE_INEXACT | FE_UNDERFLOW, Fault::None},
      {FE_INVALID, Fault::InvalidOperation},
      {FE_OVERFLOW | FE_INEXACT, Fault::Overflow},
      {FE_DIVBYZERO, Fault::DivisionByZero},
      // an infinity makes later operations invalid, never the reverse
      {FE_DIVBYZERO | FE_INVALID, Fault::DivisionByZero},
      {FE_OVERFLOW | FE_INVALID, Fault::Overflow},
  };
  for (const auto& c : cases) {
    // Flags add up, so without this each row would also see those of the rows before it.
    ClearFloatingPointFaults();
    if (c.flags != 0) std::feraiseexcept(c.flags);
    EXPECT_EQ(RaisedFloatingPointFault(), c.expected) << c.flags;
  }
  ClearFloatingPointFaults();
}

// A fault in the middle of a long march: the march checks its flags once per
// block of steps, so it must still name the first fault, not the flags' sum.
class MarchFaults : public ::testing::Test {
 protected:
  static constexpr int kSteps = 600;
  MarchFaults()
      : T(kSteps + 1),
        YExpl(kSteps + 1),
        ZExpl(kSteps + 1),
        YExact(kSteps + 1),
        ZExact(kSteps + 1),
        h(StepSize(kSteps)) {
    // The grid and start values are sound here; a test plants its fault by overwriting single
    // elements before it calls MarchFault.
    FillGrid(kSteps, T, h);
    YExpl[0] = YExact[0] = kInitialY;
    ZExpl[0] = ZExact[0] = kInitialZ;
  }

  // Runs the whole march and turns the exception into a value, with None when it reaches the end.
  Fault MarchFault() {
    try {
      ExplicitAndExactSteps(kSteps, h, T, YExpl, ZExpl, YExact, ZExact);
    } catch (const FloatingPointError& e) {
      return e.fault();
    }
    return Fault::None;
  }

  TGridArray T, YExpl, ZExpl, YExact, ZExact;
  double h;
};

TEST_F(MarchFaults, FirstInvalidOperationWinsOverALaterDivisionInTheSameStep) {
  // Step 0: 0 / 0 in both explicit formulas, then t / (t + 1) at t = -1.
  T[0] = 0;
  ZExpl[0] = 0;
  T[1] = -1;
  // The flags of this step taken together are division and invalid, which RaisedFloatingPointFault
  // reads as DivisionByZero. Only a march that finds the order of the operations can answer
  // InvalidOperation.
  EXPECT_EQ(MarchFault(), Fault::InvalidOperation);
}

TEST_F(MarchFaults, DivisionDeepInsideABlockIsFound) {
  // The exact value there is -1 / (-1 + 1), while the explicit step from this point divides by t =
  // -1 without a fault.
  T[300] = -1;  // ExactStepY of step 299
  EXPECT_EQ(MarchFault(), Fault::DivisionByZero);
}

// The control case: with nothing planted, the same march must report no fault.
TEST_F(MarchFaults, NoFaultOnTheModelProblem) { EXPECT_EQ(MarchFault(), Fault::None); }

}  // namespace
