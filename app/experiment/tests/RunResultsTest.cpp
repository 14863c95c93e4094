// What a run hands back: the values it showed, unrounded, and what it
// computed but did not show.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "RunOfInputs.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

// Rounds before writing, as the window's captions do: the explicit estimate of the default run
// gives "Е = 0,0003633". The results themselves keep the estimate unrounded.
std::string CaptionOf(double estimate) {
  return "Е = " + FloatToStr(RoundToSevenDecimals(estimate), ",");
}

class RunResultsAgreeWithTheWindow : public ::testing::TestWithParam<InputTexts> {};

TEST_P(RunResultsAgreeWithTheWindow, MessagesCaptionsAndCount) {
  const RecordedRun run = RunOf(GetParam());
  const RunResults& r = run.results;
  // The first four messages are y and z of the explicit method at the end of the N-step pass, then
  // the same pair for the 2N-step pass. The check is fatal because they are indexed below; further
  // messages are allowed.
  ASSERT_GE(run.window.messages.size(), 4u);
  EXPECT_EQ(run.window.messages[0], FloatToStr(r.Of(kExplicitMethod).end[0], ","));
  EXPECT_EQ(run.window.messages[1], FloatToStr(r.Of(kExplicitMethod).end[1], ","));
  EXPECT_EQ(run.window.messages[2], FloatToStr(r.Of(kExplicitMethod).endOfSecondPass[0], ","));
  EXPECT_EQ(run.window.messages[3], FloatToStr(r.Of(kExplicitMethod).endOfSecondPass[1], ","));
  EXPECT_EQ(run.window.captions[0], CaptionOf(r.Of(kExplicitMethod).estimate));
  EXPECT_EQ(run.window.captions[1], CaptionOf(r.Of(kImplicitMethod).estimate));
  // The run writes its count over the K that RunOf put into Edit2. With the default inputs the
  // field holds "50" before the run and "1" after it.
  EXPECT_EQ(run.window.texts.at(EditField::Edit2), IntToStr(r.iterationCount));
  // The estimates are the step-halving differences of the two passes.
  EXPECT_TRUE(
      SameBits(r.Of(kExplicitMethod).estimate,
               LargerDifference(r.Of(kExplicitMethod).end, r.Of(kExplicitMethod).endOfSecondPass)));
  EXPECT_TRUE(
      SameBits(r.Of(kImplicitMethod).estimate,
               LargerDifference(r.Of(kImplicitMethod).end, r.Of(kImplicitMethod).endOfSecondPass)));
  // The curves drawn are the arrays kept.
  const int N = r.inputs.N;
  // N steps have N + 1 grid points, both ends included: N = 7 gives 8. Fatal, since the loops
  // below read up to index N.
  ASSERT_EQ(r.T.size(), std::size_t(N) + 1);
  // The order is that of the window's series 1 to 6: explicit y and z, exact y and z, implicit y
  // and z. A change in the series' numbering has to be followed here.
  const TGridArray* arrays[] = {
      &r.Of(kExplicitMethod).Y, &r.Of(kExplicitMethod).Z, &r.YExact, &r.ZExact,
      &r.Of(kImplicitMethod).Y, &r.Of(kImplicitMethod).Z};
  for (int s = 0; s < 6; ++s) {
    // Series are numbered from 1 and the array from 0, hence s + 1.
    const auto& points = run.window.SeriesPoints(s + 1);
    ASSERT_EQ(points.size(), arrays[s]->size()) << s;
    for (int i = 0; i <= N; ++i) {
      ASSERT_TRUE(SameBits(points[i].first, r.T[i]));
      ASSERT_TRUE(SameBits(points[i].second, (*arrays[s])[i])) << s << " " << i;
    }
  }
  // The end values are kept apart from the arrays, so they are compared with the last grid point,
  // index N, of the arrays they belong to.
  EXPECT_TRUE(SameBits(r.Of(kExplicitMethod).end[0], r.Of(kExplicitMethod).Y[N]));
  EXPECT_TRUE(SameBits(r.Of(kImplicitMethod).end[1], r.Of(kImplicitMethod).Z[N]));
  EXPECT_TRUE(SameBits(r.exactEnd[0], r.YExact[N]));
  EXPECT_TRUE(SameBits(r.exactEnd[1], r.ZExact[N]));
}

// N = 1 is the shortest run, with a grid of just its two ends. K = 0 covers an estimate of exactly
// 0, since the implicit marches then stay at the initial values.
INSTANTIATE_TEST_SUITE_P(RunResults, RunResultsAgreeWithTheWindow,
                         ::testing::Values(InputTexts{}, InputTexts{"1"},
                                           InputTexts{"7", false, "3"},
                                           InputTexts{"100", false, "0"},
                                           InputTexts{"300", true, "50", "1e-300"},
                                           InputTexts{"5500", true, "50", "1e-12"}),
                         [](const auto& info) { return NameOfInputs(info.param); });

// Pins the digits of the run with default texts. The explicit estimate follows from the four ends:
// y differs by 0.667392062399073 - 0.667028773378216 = 0.000363289..., z by only about 0.0000275,
// so the larger is y's and rounds to 0.0003633.
TEST(RunResults, DefaultRun) {
  const RunResults r = RunOf({}).results;
  EXPECT_EQ(r.inputs.N, 100);
  EXPECT_TRUE(r.inputs.toTolerance);
  EXPECT_EQ(r.inputs.Eps, 0.01);
  EXPECT_EQ(FloatToStr(r.Of(kExplicitMethod).end[0], ","), "0,667392062399073");
  EXPECT_EQ(FloatToStr(r.Of(kExplicitMethod).end[1], ","), "0,222166887141359");
  EXPECT_EQ(FloatToStr(r.Of(kExplicitMethod).endOfSecondPass[0], ","), "0,667028773378216");
  EXPECT_EQ(FloatToStr(r.Of(kExplicitMethod).endOfSecondPass[1], ","), "0,222194431119395");
  EXPECT_EQ(FloatToStr(RoundToSevenDecimals(r.Of(kExplicitMethod).estimate), ","), "0,0003633");
  EXPECT_EQ(FloatToStr(RoundToSevenDecimals(r.Of(kImplicitMethod).estimate), ","), "0,0003593");
  // Every step of both passes stops after one iteration.
  EXPECT_EQ(r.Of(kImplicitMethod).stepIterations, std::vector<int>(100, 1));
  // The counts of single steps are checked above for the N-step pass; the 2N-step pass is judged
  // by its summary. A largest of 1 together with a mean of 1 leaves no step with more or fewer
  // iterations.
  for (const NewtonIterations& n :
       {r.Of(kImplicitMethod).iterations, r.Of(kImplicitMethod).iterationsOfSecondPass}) {
    EXPECT_EQ(n.largest, 1);
    EXPECT_EQ(n.mean, 1);
    EXPECT_FALSE(n.epsNotReached);
  }
  // The exact values at t = 2 are y(2) = 2/3 and z(2) = 2/9.
  EXPECT_EQ(r.exactEnd, (TVector2{2.0 / 3.0, 2.0 / 9.0}));
}

// With no iteration the implicit solution never moves: both passes end at
// the initial values, so the estimate is 0 while the true error is
// |0.5 - 2/3| = 1/6.
TEST(RunResults, NoIterationEstimatesNothingButIsFarOff) {
  // Two ways to the same state: a fixed count of 0, and an Eps so large that Newton's method stops
  // before its first iteration. The step counts of 0 below confirm both.
  for (const InputTexts& in :
       {InputTexts{"100", false, "0"}, InputTexts{"100", true, "50", "15300"}}) {
    SCOPED_TRACE(in.toTolerance ? "Eps 15300" : "K 0");
    const RunResults r = RunOf(in).results;
    // Compared exactly, not nearly: a solution that never moves has no rounding to allow for.
    EXPECT_EQ(r.Of(kImplicitMethod).end, (TVector2{kInitialY, kInitialZ}));
    EXPECT_EQ(r.Of(kImplicitMethod).endOfSecondPass, (TVector2{kInitialY, kInitialZ}));
    EXPECT_EQ(r.Of(kImplicitMethod).estimate, 0);
    // Measured against the exact solution instead of the other pass, which is why it shows the
    // error that the estimate misses. The 1e-15 allows for rounding in 1/6.
    EXPECT_NEAR(LargerDifference(r.Of(kImplicitMethod).end, r.exactEnd), 1.0 / 6.0, 1e-15);
    EXPECT_EQ(r.Of(kImplicitMethod).stepIterations, std::vector<int>(100, 0));
    EXPECT_EQ(r.Of(kImplicitMethod).iterations.largest, 0);
    EXPECT_EQ(r.Of(kImplicitMethod).iterationsOfSecondPass.mean, 0);
  }
}

// The 2N-step pass is a pass of its own: it ends where the N-step pass of a
// run with twice the steps ends, bit for bit, and counts what that pass counts.
TEST(RunResults, SecondPassIsTheFirstPassOfTwiceTheSteps) {
  // Rows that give only N run to the default Eps 0,01. The others cover a small Eps, a fixed
  // count, and an Eps as small as 1e-300.
  const InputTexts cases[] = {{"100"},
                              {"7", true, "50", "1e-12"},
                              {"50", false, "3"},
                              {"300", true, "50", "1e-300"},
                              {"1000", true, "50", "0,05"}};
  for (const InputTexts& in : cases) {
    SCOPED_TRACE(in.n + (in.toTolerance ? " Eps " + in.eps : " K " + in.k));
    const RunResults r = RunOf(in).results;
    InputTexts doubled = in;
    // Doubles the N that the run has read, so 7 becomes "14"; mode, K and Eps stay as copied, or
    // the two passes would not be comparable.
    doubled.n = std::to_string(2 * r.inputs.N);
    const RunResults d = RunOf(doubled).results;
    EXPECT_EQ(r.Of(kExplicitMethod).endOfSecondPass, d.Of(kExplicitMethod).end);
    EXPECT_EQ(r.Of(kImplicitMethod).endOfSecondPass, d.Of(kImplicitMethod).end);
    EXPECT_EQ(r.Of(kImplicitMethod).iterationsOfSecondPass.largest,
              d.Of(kImplicitMethod).iterations.largest);
    EXPECT_EQ(r.Of(kImplicitMethod).iterationsOfSecondPass.mean,
              d.Of(kImplicitMethod).iterations.mean);
    EXPECT_EQ(r.Of(kImplicitMethod).iterationsOfSecondPass.epsNotReached,
              d.Of(kImplicitMethod).iterations.epsNotReached);
    // Guards the comparisons above: marches that ignored their number of steps would satisfy all
    // of them, but would also end both passes at the same point.
    EXPECT_NE(r.Of(kExplicitMethod).end, r.Of(kExplicitMethod).endOfSecondPass);
  }
}

// Recomputes the summary of the N-step pass from its count for each step, in both modes, down to a
// negative K.
TEST(RunResults, StepCountsMakeTheLargestAndTheMean) {
  const InputTexts cases[] = {{"1"},
                              {"10"},
                              {"100", true, "50", "1e-12"},
                              {"300", true, "50", "1e-300"},
                              {"2000", true, "50", "1e-15"},
                              {"10", false, "7"},
                              {"10", false, "-2"}};
  for (const InputTexts& in : cases) {
    SCOPED_TRACE(in.n + (in.toTolerance ? " Eps " + in.eps : " K " + in.k));
    const RunResults r = RunOf(in).results;
    // Fatal, because max_element of an empty vector returns its end, which must not be
    // dereferenced.
    ASSERT_EQ(r.Of(kImplicitMethod).stepIterations.size(), std::size_t(r.inputs.N));
    const int largest = *std::max_element(r.Of(kImplicitMethod).stepIterations.begin(),
                                          r.Of(kImplicitMethod).stepIterations.end());
    // The 0LL makes accumulate add in long long; a plain 0 would make it add in int.
    const long long total = std::accumulate(r.Of(kImplicitMethod).stepIterations.begin(),
                                            r.Of(kImplicitMethod).stepIterations.end(), 0LL);
    EXPECT_EQ(r.Of(kImplicitMethod).iterations.largest, largest);
    // Exact equality holds only while the mean is the whole total divided once by N, as here: 100
    // steps of one iteration give 100 / 100 = 1. A running average could differ in the last bits.
    EXPECT_EQ(r.Of(kImplicitMethod).iterations.mean, double(total) / r.inputs.N);
    if (in.toTolerance) {
      EXPECT_EQ(r.iterationCount, largest);
      // The flag must be set exactly when some step used all kMaxNewtonIterations, so one such
      // step among many is enough.
      EXPECT_EQ(r.Of(kImplicitMethod).iterations.epsNotReached, largest == kMaxNewtonIterations);
    } else {
      // With K = -2 no step iterates and the largest is max(-2, 0) = 0, while iterationCount stays
      // -2, the number as typed.
      EXPECT_EQ(largest, std::max(r.inputs.K, 0));  // the count Edit2 shows may be negative
      EXPECT_EQ(r.iterationCount, r.inputs.K);
    }
  }
}

// A window without curves gets the same results from marches without arrays.
TEST(RunResults, WithoutCurvesTheSameValuesAndNoArrays) {
  const InputTexts cases[] = {{"1"}, {"100"}, {"4097", true, "50", "1e-12"}, {"300", false, "50"}};
  for (const InputTexts& in : cases) {
    SCOPED_TRACE(in.n);
    const RunResults shown = RunOf(in).results;
    // The false is the window's showsCurves; inputs and methods are the same as in the run before.
    const RunResults hidden = RunOf(in, false).results;
    EXPECT_TRUE(hidden.T.empty());
    EXPECT_TRUE(hidden.Of(kImplicitMethod).Y.empty());
    // The count for each step goes with the arrays, yet largest and mean must still match below,
    // so a march has to gather them without relying on this vector.
    EXPECT_TRUE(hidden.Of(kImplicitMethod).stepIterations.empty());
    // With Y and Z empty the ends can't be read from index N of an array; they have to come from
    // the march itself.
    EXPECT_EQ(hidden.Of(kExplicitMethod).end, shown.Of(kExplicitMethod).end);
    EXPECT_EQ(hidden.Of(kImplicitMethod).end, shown.Of(kImplicitMethod).end);
    EXPECT_EQ(hidden.exactEnd, shown.exactEnd);
    EXPECT_EQ(hidden.Of(kExplicitMethod).endOfSecondPass,
              shown.Of(kExplicitMethod).endOfSecondPass);
    EXPECT_EQ(hidden.Of(kImplicitMethod).endOfSecondPass,
              shown.Of(kImplicitMethod).endOfSecondPass);
    EXPECT_TRUE(SameBits(hidden.Of(kExplicitMethod).estimate, shown.Of(kExplicitMethod).estimate));
    EXPECT_TRUE(SameBits(hidden.Of(kImplicitMethod).estimate, shown.Of(kImplicitMethod).estimate));
    EXPECT_EQ(hidden.Of(kImplicitMethod).iterations.largest,
              shown.Of(kImplicitMethod).iterations.largest);
    EXPECT_EQ(hidden.Of(kImplicitMethod).iterations.mean,
              shown.Of(kImplicitMethod).iterations.mean);
    EXPECT_EQ(hidden.Of(kImplicitMethod).iterationsOfSecondPass.mean,
              shown.Of(kImplicitMethod).iterationsOfSecondPass.mean);
  }
}

}  // namespace
