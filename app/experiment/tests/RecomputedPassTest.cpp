// A run's N-step pass computed again without its arrays: every stretch, from
// wherever it begins, has the bits the run's arrays hold, and the grid is
// searched as the arrays would be.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "RunOfInputs.h"
#include "experiment/Curves.h"
#include "experiment/RecomputedPass.h"

namespace {

InputTexts Inputs(const std::string& n, bool toTolerance, const std::string& kOrEps) {
  InputTexts in;
  in.n = n;
  in.toTolerance = toTolerance;
  (toTolerance ? in.eps : in.k) = kOrEps;
  return in;
}

// The grid's array and the curves', in the order of the CSV file's columns.
std::vector<const TGridArray*> ArraysOf(const RunResults& r) {
  std::vector<const TGridArray*> arrays{&r.T};
  for (const CurveDescription& curve : CurvesOf(r.inputs.methods))
    arrays.push_back(&CurveValues(r, curve));
  return arrays;
}

// Whether the stretch holds the run's values bit for bit at its grid points.
testing::AssertionResult HoldsTheRunsValues(const PassStretch& stretch, const RunResults& run) {
  const std::vector<const TGridArray*> got = ArraysOf(stretch.points);
  const std::vector<const TGridArray*> want = ArraysOf(run);
  for (std::size_t a = 0; a < got.size(); ++a) {
    if (got[a]->size() != got[0]->size())
      return testing::AssertionFailure() << "array " << a << " has " << got[a]->size()
                                         << " values, the grid " << got[0]->size();
    for (std::size_t k = 0; k < got[a]->size(); ++k) {
      const std::size_t i = stretch.first + k;
      if (i >= want[a]->size() || !SameBits((*got[a])[k], (*want[a])[i]))
        return testing::AssertionFailure() << "array " << a << " differs at grid point " << i;
    }
  }
  return testing::AssertionSuccess();
}

class RecomputedPassOfARun : public testing::TestWithParam<InputTexts> {};

// Each stretch in turn, from the first grid point to the last and no
// further, in stretches of kPassStretchPoints.
TEST_P(RecomputedPassOfARun, EveryStretchHasTheArraysBits) {
  const RunResults run = RunOf(GetParam()).results;
  for (const RecomputedPass& pass : {RecomputedPass(run), RecomputedPass(run.inputs)}) {
    ASSERT_EQ(pass.Points(), run.T.size());
    std::size_t next = 0;
    pass.ForEachStretch([&](const PassStretch& stretch) {
      EXPECT_EQ(stretch.first, next);
      EXPECT_LE(stretch.points.T.size(), kPassStretchPoints);
      EXPECT_GT(stretch.points.T.size(), 0u);
      EXPECT_TRUE(HoldsTheRunsValues(stretch, run));
      next = stretch.first + stretch.points.T.size();
    });
    EXPECT_EQ(next, run.T.size());
  }
}

// A part of the pass, from anywhere to anywhere: its grid points alone, in
// order, in stretches that end where the whole pass's end.
TEST_P(RecomputedPassOfARun, AnyPartComesInTheWholePassesStretches) {
  const RunResults run = RunOf(GetParam()).results;
  const std::size_t points = run.T.size();
  const std::size_t S = kPassStretchPoints;
  const RecomputedPass pass(run);
  for (const auto& part : {std::pair{std::size_t(0), points},
                           {S, 2 * S},
                           {S + 5, points},
                           {1, S - 1},
                           {points / 2, points / 2 + 1},
                           {points - 1, points + 10},
                           {points, points + 1}}) {
    const std::size_t first = part.first, last = part.second;
    SCOPED_TRACE(testing::Message() << "first=" << first << " last=" << last);
    std::size_t next = std::min(first, points);
    pass.ForEachStretch(first, last, [&](const PassStretch& stretch) {
      EXPECT_EQ(stretch.first, next);
      const std::size_t end = stretch.first + stretch.points.T.size();
      EXPECT_TRUE(end % S == 0 || end == std::min(last, points)) << "ends at " << end;
      EXPECT_TRUE(HoldsTheRunsValues(stretch, run));
      next = end;
    });
    EXPECT_EQ(next, std::min(last, points));
  }
}

// A stretch asked for anywhere: at and between the values a kept run
// resumes from, across them, at the end, beyond it; from the run's values
// and from the initial values alone.
TEST_P(RecomputedPassOfARun, AnyStretchHasTheArraysBits) {
  const RunResults run = RunOf(GetParam()).results;
  const std::size_t points = run.T.size();
  const std::size_t S = kPassStretchPoints;
  for (const RecomputedPass& pass : {RecomputedPass(run), RecomputedPass(run.inputs)}) {
    PassStretch stretch;
    for (const std::size_t first : {std::size_t(0), std::size_t(1), S - 1, S, S + 3, 2 * S + 100,
                                    points / 2, points - 2, points - 1}) {
      if (first >= points) continue;
      for (const std::size_t count : {std::size_t(1), std::size_t(3), S, 2 * S + 5, points}) {
        SCOPED_TRACE(testing::Message() << "first=" << first << " count=" << count);
        pass.Compute(first, count, stretch);
        EXPECT_EQ(stretch.first, first);
        EXPECT_EQ(stretch.points.T.size(), std::min(count, points - first));
        EXPECT_TRUE(HoldsTheRunsValues(stretch, run));
      }
    }
    pass.Compute(points, 10, stretch);
    EXPECT_TRUE(stretch.points.T.empty());
    EXPECT_TRUE(stretch.points.Of(kImplicitMethod).Z.empty());
  }
}

// The grid point at each index, and the search for the first not below a t,
// as std::lower_bound over the run's grid finds it: at, between, below and
// beyond the grid points, and for a t that is no number.
TEST_P(RecomputedPassOfARun, FindsTheGridPointsTheArraysHold) {
  const RunResults run = RunOf(GetParam()).results;
  const RecomputedPass pass(run);
  const TGridArray& T = run.T;
  for (std::size_t i = 0; i < T.size(); i += std::max<std::size_t>(1, T.size() / 50))
    ASSERT_TRUE(SameBits(pass.GridPointAt(i), T[i])) << i;
  ASSERT_TRUE(SameBits(pass.GridPointAt(T.size() - 1), T.back()));
  std::vector<double> ts{
      0.5, 1, 2, 2.5, std::nextafter(2.0, 3.0), std::numeric_limits<double>::quiet_NaN()};
  for (std::size_t i = 1; i < T.size(); i += std::max<std::size_t>(1, T.size() / 40)) {
    ts.push_back(T[i]);
    ts.push_back(std::nextafter(T[i], 0.0));
    ts.push_back((T[i - 1] + T[i]) / 2);
  }
  for (const double t : ts)
    EXPECT_EQ(pass.LowerBound(t), std::size_t(std::lower_bound(T.begin(), T.end(), t) - T.begin()))
        << "t=" << t;
}

INSTANTIATE_TEST_SUITE_P(Runs, RecomputedPassOfARun,
                         testing::Values(Inputs("1", true, "0,01"), Inputs("1023", true, "0,01"),
                                         Inputs("4100", true, "0,01"), Inputs("1024", false, "3"),
                                         Inputs("3000", true, "1e-15"), Inputs("2049", false, "0"),
                                         // Iterates that go round a cycle within a step.
                                         Inputs("2500", false, "50"),
                                         // No iteration at all.
                                         Inputs("1500", true, "15300")),
                         [](const testing::TestParamInfo<InputTexts>& info) {
                           return NameOfInputs(info.param);
                         });

// A run that kept no arrays resumes from the initial values, as a pass of
// its inputs does; no run has no points.
TEST(RecomputedPass, OfARunWithoutArraysIsThePassOfItsInputs) {
  const InputTexts in = Inputs("2100", true, "0,001");
  const RunResults withArrays = RunOf(in).results;
  const RunResults without = RunOf(in, false).results;
  ASSERT_TRUE(without.T.empty());
  const RecomputedPass pass(without);
  EXPECT_EQ(pass.Points(), withArrays.T.size());
  PassStretch stretch;
  pass.Compute(2000, 50, stretch);
  EXPECT_TRUE(HoldsTheRunsValues(stretch, withArrays));
  const RecomputedPass none;
  EXPECT_EQ(none.Points(), 0u);
  int visits = 0;
  none.ForEachStretch([&visits](const PassStretch&) { ++visits; });
  EXPECT_EQ(visits, 0);
}

}  // namespace
