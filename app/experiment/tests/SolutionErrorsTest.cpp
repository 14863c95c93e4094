// Errors of the solutions against the exact one.

#include <gtest/gtest.h>

#include <cmath>

#include "RunOfInputs.h"
#include "experiment/SolutionErrors.h"

namespace {

TEST(LargerDifference, TakesTheLargerAbsoluteDifference) {
  EXPECT_EQ(LargerDifference({0.5, 0.25}, {0.75, 0.25}), 0.25);
  EXPECT_EQ(LargerDifference({0.5, 0.25}, {0.5, -0.25}), 0.5);
  EXPECT_EQ(AbsoluteDifference(0.25, 0.5), 0.25);
  // 1 + 2^-52 - 2^-60 is rounded once, from the extended difference.
  const double a = 1 + std::ldexp(1.0, -52), b = std::ldexp(1.0, -60);
  EXPECT_EQ(AbsoluteDifference(a, b), static_cast<double>(static_cast<long double>(a) - b));
}

// y = t / (t + 1) is concave: the explicit method, stepping along the slope at
// a step's start, runs above it and the implicit one, along the slope at the
// step's end, below. Their errors have opposite signs.
TEST(SignedErrors, ExplicitAndImplicitOnOppositeSides) {
  for (const InputTexts& in : {InputTexts{}, InputTexts{"10"}, InputTexts{"1000", false, "50"}}) {
    SCOPED_TRACE(in.n);
    const RunResults r = RunOf(in).results;
    const std::vector<ErrorCurves> errors = SignedErrors(r);
    ASSERT_EQ(errors.size(), 2u);
    const ErrorCurves& explicitErrors = errors[0];
    const ErrorCurves& implicitErrors = errors[1];
    EXPECT_EQ(explicitErrors.method, &kExplicitMethod);
    EXPECT_EQ(implicitErrors.method, &kImplicitMethod);
    const std::size_t points = std::size_t(r.inputs.N) + 1;
    for (const auto* curve :
         {&explicitErrors.Y, &explicitErrors.Z, &implicitErrors.Y, &implicitErrors.Z}) {
      ASSERT_EQ(curve->size(), points);
      EXPECT_EQ(curve->front(), 0);  // all start at the initial values
    }
    for (std::size_t i = 1; i < points; ++i) {
      ASSERT_GT(explicitErrors.Y[i], 0) << i;
      ASSERT_LT(implicitErrors.Y[i], 0) << i;
      ASSERT_EQ(
          explicitErrors.Y[i],
          static_cast<double>(static_cast<long double>(r.Of(kExplicitMethod).Y[i]) - r.YExact[i]));
      ASSERT_EQ(
          implicitErrors.Z[i],
          static_cast<double>(static_cast<long double>(r.Of(kImplicitMethod).Z[i]) - r.ZExact[i]));
    }
    EXPECT_LT(explicitErrors.Z.back(), 0);
    EXPECT_GT(implicitErrors.Z.back(), 0);
    // At t = 2 the larger of the two is the true error.
    EXPECT_EQ(std::fmax(std::fabs(explicitErrors.Y.back()), std::fabs(explicitErrors.Z.back())),
              LargerDifference(r.Of(kExplicitMethod).end, r.exactEnd));
  }
}

TEST(SignedErrors, NoArraysNoCurves) {
  for (const ErrorCurves& e : SignedErrors(RunOf({}, false).results)) {
    EXPECT_TRUE(e.Y.empty());
    EXPECT_TRUE(e.Z.empty());
  }
}

}  // namespace
