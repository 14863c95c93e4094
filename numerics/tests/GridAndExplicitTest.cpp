#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "numerics/MyFunct.h"

namespace {

constexpr double kUnset = -999.0;

// A run's first-pass arrays on n steps, seeded with the initial values.
struct FirstPass {
  // n steps need n + 1 points, so every array has indices 0 to n. Only index 0 of the solution
  // arrays is seeded, because step i reads index i and writes index i + 1.
  explicit FirstPass(int n)
      : n(n),
        h(StepSize(n)),
        T(n + 1, kUnset),
        YExpl(n + 1, kUnset),
        ZExpl(n + 1, kUnset),
        YExact(n + 1, kUnset),
        ZExact(n + 1, kUnset) {
    FillGrid(n, T, h);
    YExpl[0] = YExact[0] = kInitialY;
    ZExpl[0] = ZExact[0] = kInitialZ;
  }

  void StepByStep() {
    for (int i = 0; i < n; ++i) {
      ExplicitStepY(i, h, T, YExpl, ZExpl);
      ExplicitStepZ(i, h, T, YExpl, ZExpl);
      ExactStepY(i, T, YExact);
      ExactStepZ(i, T, ZExact);
    }
  }

  int n;
  double h;
  TGridArray T, YExpl, ZExpl, YExact, ZExact;
};

TEST(FillGrid, WritesUniformPointsFromOneToTwo) {
  TGridArray T(6, kUnset);
  FillGrid(4, T, 0.25);
  // Four steps write five points; the sixth element keeps kUnset, which shows that nothing is
  // written past index n.
  EXPECT_EQ(T, (TGridArray{1, 1.25, 1.5, 1.75, 2, kUnset}));
}

TEST(FillGrid, ZeroStepsWriteOnlyTheFirstPointAndNegativeNothing) {
  TGridArray T(3, kUnset);
  FillGrid(0, T, 0.5);
  EXPECT_EQ(T, (TGridArray{1, kUnset, kUnset}));
  TGridArray U(3, kUnset);
  FillGrid(-3, U, 0.5);
  EXPECT_EQ(U, (TGridArray{kUnset, kUnset, kUnset}));
}

TEST(FillGrid, RoundsOnlyTheSumNotTheProduct) {
  // 7 * 0.1 + 1 rounded once; rounding 7 * 0.1 to double first gives ...334.
  TGridArray T(11);
  FillGrid(10, T, StepSize(10));
  EXPECT_EQ(T[7], 0x1.b333333333333p+0);
  EXPECT_EQ(T[10], 2.0);
}

// One grid point on its own has the bits of the filled grid; every grid a
// run uses ends at t = 2 exactly, so its exact values there are y(2), z(2).
TEST(GridPoint, EqualsTheFilledGridAndEndsAtTwo) {
  for (int n : {1, 3, 7, 10, 100, 4099, 5500, 999999, 1000000, 2000000}) {
    SCOPED_TRACE(n);
    const double h = StepSize(n);
    EXPECT_EQ(GridPoint(n, h), 2.0);
    // Larger grids have only their end point checked.
    if (n > 5500) continue;
    TGridArray T(n + 1);
    FillGrid(n, T, h);
    for (int i = 0; i <= n; ++i) ASSERT_EQ(GridPoint(i, h), T[i]) << i;
  }
}

TEST(FillGrid, RefusesAnArrayTooShort) {
  TGridArray T(4);
  // Four steps write T[4], which needs five elements.
  EXPECT_THROW(FillGrid(4, T, 0.25), std::out_of_range);
}

TEST(ExplicitAndExact, OneStepOfLengthOne) {
  FirstPass p(1);
  p.StepByStep();
  EXPECT_EQ(p.YExpl[1], 0.75);
  EXPECT_EQ(p.ZExpl[1], 0.25);  // 2 * 0.25 + 0.5 - 1 is 0
  // Both end values fit y = t / (1 + t) and z = t / (1 + t)^2, which also give the start 0.5 and
  // 0.25 at t = 1.
  EXPECT_EQ(p.YExact[1], 2.0 / 3.0);
  EXPECT_EQ(p.ZExact[1], 2.0 / 9.0);
}

TEST(ExplicitAndExact, TwoSteps) {
  FirstPass p(2);
  p.StepByStep();
  EXPECT_EQ(p.T, (TGridArray{1, 1.5, 2}));
  // The last Y is 0.625 + 0.5 * 0.25 / 1.5 = 17/24.
  EXPECT_EQ(p.YExpl, (TGridArray{0.5, 0.625, 17.0 / 24.0}));
  EXPECT_EQ(p.ZExpl, (TGridArray{0.25, 0.25, 2.0 / 9.0}));
}

// The error of Y at t = 2 is about 0.083 with one step, 0.042 with two and 0.020 here, roughly
// halving with the step length.
TEST(ExplicitAndExact, FourStepsApproachTheExactEndValues) {
  FirstPass p(4);
  p.StepByStep();
  EXPECT_NEAR(p.YExpl[4], 0.6862045048, 1e-10);
  EXPECT_NEAR(p.ZExpl[4], 0.2212829077, 1e-10);
  EXPECT_NEAR(p.YExact[4], 0.6666666667, 1e-10);
  EXPECT_NEAR(p.ZExact[4], 0.2222222222, 1e-10);
}

TEST(ExplicitAndExact, StepZReadsTheOldY) {
  // ExplicitStepY has already written YExpl[1]; ExplicitStepZ must use YExpl[0].
  TGridArray T{1, 2}, Y{0.5, kUnset}, Z{0.25, kUnset};
  ExplicitStepY(0, 1, T, Y, Z);
  ExplicitStepZ(0, 1, T, Y, Z);
  // With the new Y of 0.75, 2 * 0.25 + 0.75 - 1 would be 0.25 instead of 0, and Z would move.
  EXPECT_EQ(Z[1], 0.25);
}

TEST(ExplicitAndExact, MarchEqualsTheStepsOneByOne) {
  for (int n : {1, 7, 255, 256, 257, 1000}) {
    FirstPass single(n), marched(n);
    single.StepByStep();
    ExplicitAndExactSteps(n, marched.h, marched.T, marched.YExpl, marched.ZExpl, marched.YExact,
                          marched.ZExact);
    EXPECT_EQ(marched.YExpl, single.YExpl) << n;
    EXPECT_EQ(marched.ZExpl, single.ZExpl) << n;
    EXPECT_EQ(marched.YExact, single.YExact) << n;
    EXPECT_EQ(marched.ZExact, single.ZExact) << n;

    // The exact solution on its own: the same bits.
    FirstPass exact(n);
    ExactSteps(n, exact.T, exact.YExact, exact.ZExact);
    EXPECT_EQ(exact.YExact, single.YExact) << n;
    EXPECT_EQ(exact.ZExact, single.ZExact) << n;

    // Without arrays: the same end values, bit for bit.
    double Y = kInitialY, Z = kInitialZ;
    ExplicitStepsToEnd(n, single.h, Y, Z);
    EXPECT_EQ(Y, single.YExpl[n]) << n;
    EXPECT_EQ(Z, single.ZExpl[n]) << n;
  }
}

TEST(ExplicitAndExact, MarchToTheEndKeepsItsStartOnAFault) {
  double Y = 1, Z = kInitialZ;  // the first step divides by Y - 1
  EXPECT_THROW(ExplicitStepsToEnd(300, 1.0 / 300, Y, Z), FloatingPointError);
  EXPECT_EQ(Y, 1);
  EXPECT_EQ(Z, kInitialZ);
  ExplicitStepsToEnd(0, 1, Y, Z);  // no steps, no change
  EXPECT_EQ(Y, 1);
}

TEST(ExplicitAndExact, MarchRefusesArraysTooShort) {
  FirstPass p(4);
  TGridArray shortZ(4);
  EXPECT_THROW(ExplicitAndExactSteps(4, p.h, p.T, p.YExpl, shortZ, p.YExact, p.ZExact),
               std::out_of_range);
  EXPECT_THROW(ExactSteps(4, p.T, p.YExact, shortZ), std::out_of_range);
}

}  // namespace
