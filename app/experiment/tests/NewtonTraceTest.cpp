// The Newton trace: the steps of the implicit march again, every iterate
// kept, with the bits of the driver.

#include <gtest/gtest.h>

#include <charconv>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TypedInputs.h"
#include "experiment/NewtonTrace.h"
#include "experiment/NewtonTraceTable.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

// The driver's march of the same inputs.
struct Driven {
  // Both arrays are indexed by grid point: entry 0 is the initial state, entry s the state after
  // step s. The counts start at the first step instead, so step s has its count at s - 1.
  TGridArray YImpl, ZImpl;
  std::vector<int> counts;
};

// Marches all N steps with whichever implicit loop the mode selects and returns the stored
// solution and the iterations of each step, the reference for the trace's values below.
Driven Drive(const RunInputs& in) {
  const double h = StepSize(in.N);
  // N steps have N + 1 grid points, both ends included; N = 1 needs two.
  TGridArray T(std::size_t(in.N) + 1);
  FillGrid(in.N, T, h);
  Driven d{TGridArray(T.size()), TGridArray(T.size()), {}};
  // The initial values go in before the march is called; the comparison of step 1 reads them back
  // as its starting iterate.
  d.YImpl[0] = kInitialY;
  d.ZImpl[0] = kInitialZ;
  if (in.toTolerance) {
    // Only an argument for the call: the tests take the iterations of each step from the counts,
    // not from K.
    int K = 0;
    ImplicitToTolerance(in.N, K, T, h, in.Eps, d.YImpl, d.ZImpl, nullptr, &d.counts);
  } else {
    ImplicitFixedCount(in.N, in.K, T, h, d.YImpl, d.ZImpl, &d.counts);
  }
  return d;
}

// Rounds first and then writes with a decimal comma, so the expected values are compared as text
// such as 0,6143568 and not bit for bit.
std::string Seven(double value) { return FloatToStr(RoundToSevenDecimals(value), ","); }

// One unit step from (0.5, 0.25) to t = 2: the iterates the exercise lists.
TEST(NewtonTrace, OneStepThreeIterations) {
  const NewtonTrace trace = TraceNewton(Fixed(1, 3));
  ASSERT_EQ(trace.steps.size(), 1u);
  const NewtonTraceStep& step = trace.steps[0];
  EXPECT_EQ(step.step, 1);
  EXPECT_EQ(step.t, 2.0);
  EXPECT_EQ(step.iterations, 3);
  EXPECT_EQ(step.stop, NewtonStop::FixedCount);
  // The starting iterate is listed as iteration 0, so three iterations make four entries.
  ASSERT_EQ(step.iterates.size(), 4u);
  EXPECT_EQ(step.iterates[0].Y, 0.5);
  EXPECT_EQ(step.iterates[0].Z, 0.25);
  EXPECT_FALSE(step.iterates[0].change.has_value());
  // The table has no row for the starting iterate, hence the k - 1 when iteration k is looked up.
  const char* expected[][2] = {
      {"0,6153846", "0,2307692"}, {"0,6143617", "0,2287234"}, {"0,6143568", "0,2287136"}};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(step.iterates[k].iteration, k);
    EXPECT_EQ(Seven(step.iterates[k].Y), expected[k - 1][0]);
    EXPECT_EQ(Seven(step.iterates[k].Z), expected[k - 1][1]);
  }
  // The step's result has to be its last iterate exactly, with no rounding in between.
  EXPECT_EQ(step.Y, step.iterates[3].Y);
}

// The view's table writes each number in full, as every view does: the
// changes that fall below 0,0001 with the exponent of the convergence table
// (E-06, not E-6), and Eps in the stops as in the line of inputs.
TEST(NewtonTraceTable, EveryNumberInFull) {
  const NewtonTrace trace = TraceNewton(ToTolerance(1, 1e-5));
  const TextTable table = NewtonTraceTable(trace, ",");
  const std::vector<NewtonIterate>& iterates = trace.steps[0].iterates;
  ASSERT_EQ(table.rows.size(), iterates.size());
  const std::regex exponentOfTwoDigits("[1-9](,[0-9]+)?E-[0-9]{2}");
  int small = 0;
  for (std::size_t k = 0; k < iterates.size(); ++k) {
    SCOPED_TRACE(k);
    const std::vector<std::string>& row = table.rows[k];
    EXPECT_EQ(row[1], FullNumberText(trace.steps[0].t, ","));
    EXPECT_EQ(row[3], FullNumberText(iterates[k].Y, ","));
    EXPECT_EQ(row[4], FullNumberText(iterates[k].Z, ","));
    if (!iterates[k].change) continue;
    EXPECT_EQ(row[5], FullNumberText(*iterates[k].change, ","));
    if (*iterates[k].change < 1e-4) {
      ++small;
      EXPECT_TRUE(std::regex_match(row[5], exponentOfTwoDigits)) << row[5];
    }
  }
  EXPECT_GT(small, 0);
  EXPECT_EQ(table.rows.back()[7], "изменение ≤ Eps = 1E-05");
}

// The listed iterates are the driver's: with K iterations the driver stores
// the K-th iterate of the first step.
TEST(NewtonTrace, IteratesOfTheFirstStepAreTheDriversForEachCount) {
  // One trace of eight iterations serves all nine driver runs, because the first K iterates do not
  // depend on how many follow. K = 0 has to give the initial values unchanged.
  const NewtonTrace trace = TraceNewton(Fixed(4, 8));
  for (int K = 0; K <= 8; ++K) {
    SCOPED_TRACE(K);
    const Driven d = Drive(Fixed(4, K));
    const NewtonIterate& it = trace.steps[0].iterates[std::size_t(K)];
    EXPECT_EQ(it.Y, d.YImpl[1]);
    EXPECT_EQ(it.Z, d.ZImpl[1]);
  }
}

// Every step starts where the driver's previous step ended and ends where the
// driver's ends, with the driver's count; the change is the tolerance loop's.
TEST(NewtonTrace, StepsEndWhereTheDriversStepsEnd) {
  // The counts lie on both sides of the listing's cap, and the Eps values run from one too small
  // to reach to one that allows no iteration. With K = -4 the size check below can hold only if
  // the recorded count is not negative, since -4 would become a huge std::size_t.
  const RunInputs cases[] = {Fixed(1, 3),
                             Fixed(20, 50),
                             Fixed(100, 0),
                             Fixed(20, -4),
                             Fixed(40, 101),
                             Fixed(40, 1160),
                             Fixed(100, 2000001),
                             ToTolerance(1, 0.01),
                             ToTolerance(20, 0.01),
                             ToTolerance(100, 1e-12),
                             ToTolerance(20, 1e-300),
                             ToTolerance(20, 15300),
                             ToTolerance(5, 0.3)};
  for (const RunInputs& in : cases) {
    SCOPED_TRACE(testing::Message() << "N=" << in.N << (in.toTolerance ? " Eps=" : " K=")
                                    << (in.toTolerance ? in.Eps : in.K));
    const NewtonTrace trace = TraceNewton(in);
    const Driven d = Drive(in);
    // The driver marches the whole grid but the trace keeps its first steps only, so for N = 100
    // the later driver values are not compared.
    ASSERT_EQ(trace.steps.size(), std::size_t(std::min(in.N, kNewtonTraceSteps)));
    for (const NewtonTraceStep& step : trace.steps) {
      SCOPED_TRACE(step.step);
      // Steps count from 1 and lead from grid point s - 1 to s. Step 3 starts at YImpl[2], ends at
      // YImpl[3] and has its count in counts[2].
      const std::size_t s = std::size_t(step.step);
      EXPECT_EQ(step.iterates.front().Y, d.YImpl[s - 1]);
      EXPECT_EQ(step.iterates.front().Z, d.ZImpl[s - 1]);
      EXPECT_EQ(step.Y, d.YImpl[s]);
      EXPECT_EQ(step.Z, d.ZImpl[s]);
      EXPECT_EQ(step.iterations, d.counts[s - 1]);
      // The list is capped while the count is not, and the starting iterate adds one: 3 iterations
      // give 4 entries, 1160 give the cap plus one.
      EXPECT_EQ(step.iterates.size(),
                std::size_t(std::min(step.iterations, kNewtonTraceIterations)) + 1);
      for (std::size_t k = 1; k < step.iterates.size(); ++k) {
        const NewtonIterate& it = step.iterates[k];
        const NewtonIterate& before = step.iterates[k - 1];
        ASSERT_TRUE(it.change.has_value());
        EXPECT_EQ(*it.change, LargerDifference({before.Y, before.Z}, {it.Y, it.Z}));
        // An earlier change within Eps would have ended the loop there, so only the last listed
        // iterate may have one. It is left out here and checked by the reason for the stop.
        if (in.toTolerance && k + 1 < step.iterates.size()) {
          EXPECT_GT(*it.change, in.Eps);
        }
      }
      // When the list is cut at the cap its last entry is not the end of the step, so the two may
      // be compared only if every iteration was listed.
      if (step.iterations <= kNewtonTraceIterations) {
        EXPECT_EQ(step.iterates.back().Y, step.Y);
        EXPECT_EQ(step.iterates.back().Z, step.Z);
      }
      if (!in.toTolerance) {
        EXPECT_EQ(step.stop, NewtonStop::FixedCount);
      } else if (step.stop == NewtonStop::IterationLimit) {
        EXPECT_EQ(step.iterations, kMaxNewtonIterations);
        EXPECT_GT(*step.iterates.back().change, in.Eps);
      } else {
        EXPECT_EQ(step.stop, NewtonStop::ChangeAtMostEps);
        // A step that stopped before its first iteration lists only the starting iterate, which
        // has no change to dereference.
        if (step.iterations > 0) {
          EXPECT_LE(*step.iterates.back().change, in.Eps);
        }
      }
    }
  }
}

// Covers the three ways a tolerance step ends: the change came within Eps, the iteration limit was
// reached, or no iteration was needed at all.
TEST(NewtonTrace, WhyTheToleranceLoopStopped) {
  EXPECT_EQ(TraceNewton(ToTolerance(3, 0.01)).steps[0].stop, NewtonStop::ChangeAtMostEps);
  EXPECT_EQ(TraceNewton(ToTolerance(3, 0.01)).steps[0].iterations, 2);
  // With an Eps no double can resolve, a step either lands on its fixed point
  // (change 0) or goes round two neighbouring doubles up to the limit.
  int limited = 0;
  // Doubles near 0.23 lie about 2.8e-17 apart, so a change is either 0 or far above 1e-300. Eps
  // can therefore be met only by a change of exactly 0.
  for (const NewtonTraceStep& step : TraceNewton(ToTolerance(20, 1e-300)).steps) {
    if (step.stop != NewtonStop::IterationLimit) {
      EXPECT_EQ(*step.iterates.back().change, 0);
      continue;
    }
    // Counted so that the test fails if no step reaches the limit; otherwise the checks of this
    // branch could be skipped unnoticed.
    ++limited;
    EXPECT_EQ(step.iterates.size(), 101u);
    EXPECT_GT(*step.iterates.back().change, 0);
  }
  EXPECT_GT(limited, 0);
  // This Eps is so large that the loop ends before iterating, which still counts as a stop by Eps
  // and leaves the starting iterate alone in the list.
  const NewtonTraceStep none = TraceNewton(ToTolerance(3, 15300)).steps[0];
  EXPECT_EQ(none.stop, NewtonStop::ChangeAtMostEps);
  EXPECT_EQ(none.iterations, 0);
  EXPECT_EQ(none.iterates.size(), 1u);
}

// A count far above the listing is performed in full all the same: once the
// iterates go round a cycle the end is known. At N = 40 one step settles into
// a cycle of three; 2000000000 and 1160 leave the same remainder by every
// cycle length up to 8, and both are even.
TEST(NewtonTrace, AHugeCountEndsWhereItsRemainderEnds) {
  // The least common multiple of 1 to 8 is 840, and 2000000000 and 1160 both leave 320 when
  // divided by it. A cycle of any such length is thus left at the same point, and the short driver
  // run can stand for the huge count.
  const NewtonTrace huge = TraceNewton(Fixed(40, 2000000000));
  const Driven d = Drive(Fixed(40, 1160));
  for (const NewtonTraceStep& step : huge.steps) {
    SCOPED_TRACE(step.step);
    EXPECT_EQ(step.iterations, 2000000000);
    // The count is reported in full although the list stops at its cap.
    EXPECT_EQ(step.iterates.size(), std::size_t(kNewtonTraceIterations) + 1);
    EXPECT_EQ(step.Y, d.YImpl[std::size_t(step.step)]);
    EXPECT_EQ(step.Z, d.ZImpl[std::size_t(step.step)]);
  }
}

// Takes N below, at and far above the cap of 20 steps; the step size still comes from the full N,
// not from the number of steps shown.
TEST(NewtonTrace, ShowsTheFirstTwentySteps) {
  EXPECT_EQ(TraceNewton(ToTolerance(5, 0.01)).steps.size(), 5u);
  EXPECT_EQ(TraceNewton(ToTolerance(20, 0.01)).steps.size(), 20u);
  const NewtonTrace many = TraceNewton(ToTolerance(1000000, 0.01));
  ASSERT_EQ(many.steps.size(), 20u);
  EXPECT_EQ(many.steps.back().step, 20);
  // With h = 1e-6 this is about 1.00002. Exact equality needs the trace to compute t as GridPoint
  // does; adding h twenty times could round differently.
  EXPECT_EQ(many.steps.back().t, GridPoint(20, StepSize(1000000)));
}

// Walks the text and the trace in step, one line for each iterate, and parses the numbers back to
// compare them exactly. A writer that dropped digits would fail here.
TEST(NewtonTrace, CsvReadsBackBitForBit) {
  const NewtonTrace trace = TraceNewton(ToTolerance(3, 1e-12));
  std::istringstream csv(NewtonTraceCsv(trace));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "step,iteration,Y,Z,change,quadratic_ratio");
  // Returns the text up to the next comma and moves the position past it. Without a further comma
  // substr stops at the end of the line, and at the very end it gives an empty field, as for a
  // missing ratio.
  const auto field = [](const std::string& text, std::size_t& from) {
    const std::size_t comma = text.find(',', from);
    std::string f = text.substr(from, comma - from);
    from = comma == std::string::npos ? text.size() : comma + 1;
    return f;
  };
  // std::from_chars reads a decimal point whatever the locale, and the whole field must be
  // consumed: 0,5 or trailing characters fail. The -1 remains if nothing could be read.
  const auto number = [](const std::string& f) {
    double value = -1;
    const auto read = std::from_chars(f.data(), f.data() + f.size(), value);
    EXPECT_EQ(read.ptr, f.data() + f.size()) << f;
    return value;
  };
  std::size_t rows = 0;
  for (const NewtonTraceStep& step : trace.steps) {
    for (const NewtonIterate& it : step.iterates) {
      ASSERT_TRUE(std::getline(csv, line));
      ++rows;
      std::size_t from = 0;
      EXPECT_EQ(field(line, from), std::to_string(step.step));
      EXPECT_EQ(field(line, from), std::to_string(it.iteration));
      EXPECT_EQ(number(field(line, from)), it.Y);
      EXPECT_EQ(number(field(line, from)), it.Z);
      // Kept as text first, because an empty field is right for an iterate without a change and
      // number() would fail on it.
      const std::string change = field(line, from);
      if (it.change)
        EXPECT_EQ(number(change), *it.change);
      else
        EXPECT_EQ(change, "");
      const std::string ratio = field(line, from);
      if (it.quadraticRatio)
        EXPECT_EQ(number(ratio), *it.quadraticRatio);
      else
        EXPECT_EQ(ratio, "");
      // Nothing may be left on the line after the sixth field.
      EXPECT_EQ(from, line.size());
    }
  }
  EXPECT_FALSE(std::getline(csv, line));
  // Three steps with at most two rows each would give 6. More than that means some step lists
  // iteration 2, the earliest that can have a ratio.
  EXPECT_GT(rows, 6u);
}

}  // namespace
