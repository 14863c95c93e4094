// Richardson's correction 2·y(2N) − y(N) of the two passes' values at t = 2:
// formed in long double and rounded once, and of the second order where both
// methods are of the first.

#include <gtest/gtest.h>

#include <cmath>

#include "RunOfInputs.h"
#include "SameBits.h"
#include "experiment/RichardsonCorrection.h"
#include "experiment/SolutionErrors.h"

namespace {

double TwoTo(int exponent) { return std::ldexp(1.0, exponent); }

TEST(RichardsonCorrection, RoundedOnceFromLongDouble) {
  const struct {
    const char* what;
    double withN, with2N, corrected;
  } cases[] = {
      {"exact", 0.75, 0.625, 0.5},
      {"exact, negative", 0.25, -0.5, -1.25},
      {"the same value", 0.1, 0.1, 0.1},
      // 2 − 5·2^-53 − 2^-65 lies just below the midpoint of two doubles. In
      // long double it is rounded to the midpoint, then to the even double
      // above; evaluated in double it would be rounded once, to the one below.
      {"rounded twice", 5 * TwoTo(-53) + TwoTo(-65), 1.0, 2 - TwoTo(-51)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double corrected = RichardsonCorrected(c.withN, c.with2N);
    EXPECT_TRUE(SameBits(corrected, c.corrected)) << corrected;
    EXPECT_TRUE(SameBits(corrected, static_cast<double>(2.0L * c.with2N - c.withN)));
  }
  const volatile double withN = 5 * TwoTo(-53) + TwoTo(-65), with2N = 1.0;
  EXPECT_NE(RichardsonCorrected(withN, with2N), 2 * with2N - withN);  // not in double

  // Y and Z each from their own pair.
  const TVector2 corrected = RichardsonCorrected({0.75, 0.25}, {0.625, 0.375});
  EXPECT_EQ(corrected[0], 0.5);
  EXPECT_EQ(corrected[1], 0.5);
}

// Both methods' errors are c·h + O(h²) with the same c for N and 2N steps:
// the correction cancels c·h, leaving an error far below either pass's. The
// implicit method with Eps 0,01 carries Newton's stopping error besides, from
// N = 100 on below the correction's.
TEST(RichardsonCorrection, FarSmallerThanEitherPasssError) {
  for (const InputTexts& in : {InputTexts{"10", false, "50"}, InputTexts{}, InputTexts{"1000"},
                               InputTexts{"5500", true, "50", "1e-12"}}) {
    SCOPED_TRACE(testing::PrintToString(in));
    const RunResults r = RunOf(in, false).results;
    const struct {
      const char* method;
      TVector2 withN, with2N;
    } methods[] = {{"explicit", r.Of(kExplicitMethod).end, r.Of(kExplicitMethod).endOfSecondPass},
                   {"implicit", r.Of(kImplicitMethod).end, r.Of(kImplicitMethod).endOfSecondPass}};
    for (const auto& m : methods) {
      SCOPED_TRACE(m.method);
      const double errorWithN = LargerDifference(m.withN, r.exactEnd);
      const double errorWith2N = LargerDifference(m.with2N, r.exactEnd);
      const double corrected = LargerDifference(RichardsonCorrected(m.withN, m.with2N), r.exactEnd);
      EXPECT_GT(corrected, 0);
      // By about a factor of N (the error's c·h over its O(h²)).
      EXPECT_LT(corrected * r.inputs.N / 10, errorWith2N);
      EXPECT_LT(errorWith2N, errorWithN);
    }
  }
}

}  // namespace
