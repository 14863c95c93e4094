// The convergence study: each level is a run, its estimates the captions'
// values before rounding, and both methods come out first order.

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CorrectedByHand.h"
#include "RunOfInputs.h"
#include "experiment/ConvergenceStudy.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

// The inputs as numbers; the defaults are those of a run to tolerance with Eps 0,01.
RunInputs Inputs(int N, bool toTolerance = true, int K = 50, double Eps = 0.01) {
  RunInputs in;
  in.N = N;
  in.toTolerance = toTolerance;
  in.K = K;
  in.Eps = Eps;
  return in;
}

// The same inputs as field texts, for a run of one level: N is passed apart because each level has
// its own. The comma is the separator the run reads, and 15 digits are enough to bring the Eps
// values used here back unchanged.
InputTexts TextsOf(const RunInputs& in, int N) {
  return {std::to_string(N), in.toTolerance, std::to_string(in.K), FloatToStr(in.Eps, ",")};
}

// For instance 7812 * 2^8 = 1999872 stays within 2000000 and 7813 * 2^8 = 2000128 does not, so the
// count drops from 8 to 7. Small N0 stop at 8 levels all the same. Counts of 0 and below still
// give one level.
TEST(ConvergenceStudy, LevelCount) {
  const struct {
    int N0;
    int levels;
  } cases[] = {// Each count at both ends of its range of N0: the 2N-step pass of the
               // last level, N0 * 2^count, no longer than 2 * kMaxSteps.
               {1, 8},       {100, 8},    {7812, 8},   {7813, 7},   {15625, 7},  {15626, 6},
               {31250, 6},   {31251, 5},  {62500, 5},  {62501, 4},  {100000, 4}, {125000, 4},
               {125001, 3},  {250000, 3}, {250001, 2}, {300000, 2}, {500000, 2}, {500001, 1},
               {1000000, 1}, {0, 1},      {-5, 1}};
  for (const auto& c : cases) EXPECT_EQ(ConvergenceLevelCount(c.N0), c.levels) << c.N0;
}

// Each level's estimates have the bits of the unrounded values behind the
// captions of a run with that N, and its true errors are those of that run.
TEST(ConvergenceStudy, EachLevelIsTheRunOfItsStepCount) {
  // Covers the default tolerance, a fixed number of iterations and a tight Eps. All three start
  // low enough for the full 8 levels.
  for (const RunInputs& in : {Inputs(10), Inputs(3, false, 2), Inputs(25, true, 50, 1e-12)}) {
    const ConvergenceStudy study = RunConvergenceStudy(in);
    ASSERT_EQ(study.levels.size(), 8u);
    EXPECT_FALSE(study.cancelled);
    for (std::size_t l = 0; l < study.levels.size(); ++l) {
      const ConvergenceLevel& level = study.levels[l];
      SCOPED_TRACE(level.N);
      // Each level doubles the steps: 10, 20, 40 up to 1280 for the first inputs.
      EXPECT_EQ(level.N, in.N << l);
      EXPECT_EQ(level.h, StepSize(level.N));
      // Goes by way of the texts and the window, so the study is held against a run made as a user
      // would make it.
      const RecordedRun run = RunOf(TextsOf(in, level.N));
      EXPECT_TRUE(
          SameBits(level.Of(kExplicitMethod).estimate, run.results.Of(kExplicitMethod).estimate));
      EXPECT_TRUE(
          SameBits(level.Of(kImplicitMethod).estimate, run.results.Of(kImplicitMethod).estimate));
      // The caption has only seven decimals, so it would miss a small difference; the bit
      // comparison above does not. The letter in it is the Cyrillic Е, and a Latin E typed here
      // would fail.
      EXPECT_EQ(run.window.captions[0],
                "Е = " + FloatToStr(RoundToSevenDecimals(level.Of(kExplicitMethod).estimate), ","));
      EXPECT_EQ(run.window.captions[1],
                "Е = " + FloatToStr(RoundToSevenDecimals(level.Of(kImplicitMethod).estimate), ","));
      const int N = level.N;
      // Index N is the last point of the N-step pass, where both components are compared with the
      // exact solution.
      EXPECT_EQ(level.Of(kExplicitMethod).trueError,
                LargerDifference(
                    {run.results.Of(kExplicitMethod).Y[N], run.results.Of(kExplicitMethod).Z[N]},
                    {run.results.YExact[N], run.results.ZExact[N]}));
      EXPECT_EQ(level.Of(kImplicitMethod).trueError,
                LargerDifference(
                    {run.results.Of(kImplicitMethod).Y[N], run.results.Of(kImplicitMethod).Z[N]},
                    {run.results.YExact[N], run.results.ZExact[N]}));
      // Richardson's correction of that run's two passes, bit for bit.
      const RunResults& r = run.results;
      const CorrectedEnds byHand = CorrectedByHand(r);
      const TVector2& explicitCorrected = byHand.explicitMethod;
      const TVector2& implicitCorrected = byHand.implicitMethod;
      EXPECT_TRUE(SameBits(level.Of(kExplicitMethod).richardsonError,
                           LargerDifference(explicitCorrected, r.exactEnd)));
      EXPECT_TRUE(SameBits(level.Of(kImplicitMethod).richardsonError,
                           LargerDifference(implicitCorrected, r.exactEnd)));
    }
  }
}

// Both methods are first order: halving the step halves the true error, and
// the step-halving estimate is about half of it.
TEST(ConvergenceStudy, BothMethodsAreFirstOrder) {
  for (const RunInputs& in :
       {Inputs(10), Inputs(10, false, 50), Inputs(10, true, 50, 1e-12), Inputs(1000)}) {
    const ConvergenceStudy study = RunConvergenceStudy(in);
    ASSERT_EQ(study.levels.size(), 8u);
    for (std::size_t l = 0; l < study.levels.size(); ++l) {
      const ConvergenceLevel& level = study.levels[l];
      SCOPED_TRACE(level.N);
      for (const MethodConvergence* m : {&level.Of(kExplicitMethod), &level.Of(kImplicitMethod)}) {
        // An order needs the errors of two levels, so the last level has none.
        if (l + 1 == study.levels.size()) {
          EXPECT_FALSE(m->order.has_value());
          continue;
        }
        ASSERT_TRUE(m->order.has_value());
        // The bounds let the error shrink by a factor between 2^0.95 = 1.93 and 2^1.05 = 2.07 per
        // halving.
        EXPECT_GE(*m->order, 0.95);
        EXPECT_LE(*m->order, 1.05);
        // If the N-step pass is off by e and the 2N-step pass by e / 2, the two differ by e / 2,
        // half of the true error.
        EXPECT_NEAR(m->estimate / m->trueError, 0.5, 0.03);
      }
    }
  }
}

// Richardson's correction of both: second order, its error far below the
// passes' it is made of. The implicit method with Eps 0,01 carries Newton's
// stopping error besides, below the correction's from N = 100 on.
TEST(ConvergenceStudy, RichardsonsCorrectionIsSecondOrder) {
  for (const RunInputs& in : {Inputs(100), Inputs(10, false, 50), Inputs(10, true, 50, 1e-12)}) {
    SCOPED_TRACE(testing::Message()
                 << in.N << (in.toTolerance ? " Eps " : " K ") << (in.toTolerance ? in.Eps : in.K));
    const ConvergenceStudy study = RunConvergenceStudy(in);
    ASSERT_EQ(study.levels.size(), 8u);
    for (std::size_t l = 0; l < study.levels.size(); ++l) {
      const ConvergenceLevel& level = study.levels[l];
      SCOPED_TRACE(level.N);
      for (const MethodConvergence* m : {&level.Of(kExplicitMethod), &level.Of(kImplicitMethod)}) {
        // A zero error would leave no ratio to take a logarithm of.
        EXPECT_GT(m->richardsonError, 0);
        // First order makes trueError / 2 stand for the 2N-step error; the correction has to be
        // more than ten times closer.
        EXPECT_LT(m->richardsonError * 10, m->trueError / 2);  // the 2N-step pass's error
        if (l + 1 == study.levels.size()) {
          EXPECT_FALSE(m->richardsonOrder.has_value());
          continue;
        }
        ASSERT_TRUE(m->richardsonOrder.has_value());
        // Second order means a quarter of the error per halving, and log2(4) = 2. The margin
        // allows factors from 3.86 to 4.14.
        EXPECT_NEAR(*m->richardsonOrder, 2, 0.05);
      }
    }
  }
}

TEST(ConvergenceStudy, OrderIsTheLogOfTheErrorRatio) {
  const ConvergenceStudy study = RunConvergenceStudy(Inputs(100));
  for (std::size_t l = 0; l + 1 < study.levels.size(); ++l) {
    const double ratio = study.levels[l].Of(kImplicitMethod).trueError /
                         study.levels[l + 1].Of(kImplicitMethod).trueError;
    EXPECT_DOUBLE_EQ(std::exp2(*study.levels[l].Of(kImplicitMethod).order), ratio);
    const double corrections = study.levels[l].Of(kExplicitMethod).richardsonError /
                               study.levels[l + 1].Of(kExplicitMethod).richardsonError;
    EXPECT_DOUBLE_EQ(std::exp2(*study.levels[l].Of(kExplicitMethod).richardsonOrder), corrections);
  }
}

// No iteration: the implicit solution stays at the start, its error does not
// fall and its estimate is 0.
TEST(ConvergenceStudy, NoIterationDoesNotConverge) {
  const ConvergenceStudy study = RunConvergenceStudy(Inputs(100, false, 0));
  for (const ConvergenceLevel& level : study.levels) {
    // Both passes end where they started, so their difference is exactly 0.
    EXPECT_EQ(level.Of(kImplicitMethod).estimate, 0);
    // 1/6 is the distance from the initial values to the exact solution at the end, the same for
    // each N.
    EXPECT_NEAR(level.Of(kImplicitMethod).trueError, 1.0 / 6.0, 1e-15);
    // Equal errors have ratio 1 and logarithm 0. The last level has no order to look at.
    if (level.Of(kImplicitMethod).order) {
      EXPECT_EQ(*level.Of(kImplicitMethod).order, 0);
    }
  }
}

// The progress is called with the number of levels done, before each level and once more after the
// last: nine calls for eight levels. Its return value says whether to go on.
TEST(ConvergenceStudy, ReportsProgressAndCanBeCancelledBetweenLevels) {
  std::vector<std::pair<int, int>> calls;
  const ConvergenceStudy full = RunConvergenceStudy(Inputs(100), [&](int done, int count) {
    calls.emplace_back(done, count);
    return true;
  });
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{
                       {0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}}));

  // Turns false at done = 3, before the fourth level, so levels 0 to 2 are kept while levelCount
  // still tells the 8 planned.
  const ConvergenceStudy cancelled =
      RunConvergenceStudy(Inputs(100), [](int done, int) { return done < 3; });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(cancelled.levelCount, 8);
  ASSERT_EQ(cancelled.levels.size(), 3u);
  // The levels done are those of the full study; the last has no order.
  for (std::size_t l = 0; l < 3; ++l) {
    EXPECT_EQ(cancelled.levels[l].N, full.levels[l].N);
    EXPECT_EQ(cancelled.levels[l].Of(kExplicitMethod).estimate,
              full.levels[l].Of(kExplicitMethod).estimate);
  }
  // The order of level 1 needs level 2, which was done. That of level 2 would need level 3, which
  // was not.
  EXPECT_EQ(cancelled.levels[1].Of(kImplicitMethod).order,
            full.levels[1].Of(kImplicitMethod).order);
  EXPECT_FALSE(cancelled.levels[2].Of(kImplicitMethod).order.has_value());

  // Refused at the first call, before any level.
  const ConvergenceStudy none = RunConvergenceStudy(Inputs(100), [](int, int) { return false; });
  EXPECT_TRUE(none.cancelled);
  EXPECT_TRUE(none.levels.empty());
}

// Holds two studies to the same bits, orders included. The sizes are asserted first because the
// loop indexes both by the levels of a.
void ExpectSameStudy(const ConvergenceStudy& a, const ConvergenceStudy& b) {
  EXPECT_EQ(a.levelCount, b.levelCount);
  EXPECT_EQ(a.cancelled, b.cancelled);
  ASSERT_EQ(a.levels.size(), b.levels.size());
  for (std::size_t l = 0; l < a.levels.size(); ++l) {
    SCOPED_TRACE(a.levels[l].N);
    EXPECT_EQ(a.levels[l].N, b.levels[l].N);
    EXPECT_TRUE(SameBits(a.levels[l].h, b.levels[l].h));
    const MethodConvergence* methodsA[] = {&a.levels[l].Of(kExplicitMethod),
                                           &a.levels[l].Of(kImplicitMethod)};
    const MethodConvergence* methodsB[] = {&b.levels[l].Of(kExplicitMethod),
                                           &b.levels[l].Of(kImplicitMethod)};
    for (int m = 0; m < 2; ++m) {
      EXPECT_TRUE(SameBits(methodsA[m]->estimate, methodsB[m]->estimate));
      EXPECT_TRUE(SameBits(methodsA[m]->trueError, methodsB[m]->trueError));
      EXPECT_TRUE(SameBits(methodsA[m]->richardsonError, methodsB[m]->richardsonError));
      // Pointers to members, so that one body checks both orders. They must be present or absent
      // in both studies before either is dereferenced.
      for (const auto order : {&MethodConvergence::order, &MethodConvergence::richardsonOrder}) {
        ASSERT_EQ((methodsA[m]->*order).has_value(), (methodsB[m]->*order).has_value());
        if (methodsA[m]->*order) {
          EXPECT_TRUE(SameBits(*(methodsA[m]->*order), *(methodsB[m]->*order)));
        }
      }
    }
  }
}

// Each distinct march once, all at the same time: the same bits as the
// calling thread alone, and the same calls of the progress.
TEST(ConvergenceStudy, SameOnEveryNumberOfWorkers) {
  for (const RunInputs& in : {Inputs(100), Inputs(100, false, 50), Inputs(100, true, 50, 1e-9)}) {
    SCOPED_TRACE(in.N);
    std::vector<int> sequentialCalls;
    // The comma expression notes the call and then yields true, so the study goes on. The null
    // pointer means no cancel flag, and 0 workers is the reference.
    const ConvergenceStudy sequential = RunConvergenceStudy(
        in, [&](int done, int) { return sequentialCalls.push_back(done), true; }, nullptr, 0);
    // 16 workers are more than the study has levels. The vector of calls has no lock, so the
    // progress must not be called from two threads at once.
    for (int workers : {1, 2, 5, 16}) {
      SCOPED_TRACE(testing::Message() << workers << " workers");
      std::vector<int> calls;
      const ConvergenceStudy concurrent = RunConvergenceStudy(
          in, [&](int done, int) { return calls.push_back(done), true; }, nullptr, workers);
      ExpectSameStudy(sequential, concurrent);
      EXPECT_EQ(calls, sequentialCalls);
    }
  }
}

// The flag cancels as the progress does: before the level it is seen at,
// with the levels done before it, on any number of workers.
TEST(ConvergenceStudy, IsCancelledByItsFlag) {
  // The uncancelled study, against which the levels kept by the cancelled ones are compared.
  const ConvergenceStudy full = RunConvergenceStudy(Inputs(300));
  for (int workers : {0, 1, 16}) {
    for (int at : {0, 1, 5}) {
      SCOPED_TRACE(testing::Message() << workers << " workers, cancelled at level " << at);
      std::atomic<bool> cancel{false};
      // The callback sets the flag but still returns true, so only the flag can stop the study.
      // Set when `at` levels are done, it must prevent the next one: at = 0 leaves none, at = 5
      // leaves levels 0 to 4.
      const ConvergenceStudy cancelled = RunConvergenceStudy(
          Inputs(300),
          [&](int done, int) {
            if (done == at) cancel = true;
            return true;
          },
          &cancel, workers);
      EXPECT_TRUE(cancelled.cancelled);
      ASSERT_EQ(cancelled.levels.size(), static_cast<std::size_t>(at));
      for (int l = 0; l < at; ++l)
        EXPECT_TRUE(SameBits(cancelled.levels[l].Of(kImplicitMethod).trueError,
                             full.levels[l].Of(kImplicitMethod).trueError));
    }
  }
  // A flag set beforehand stops the study before its first level, here with an empty progress
  // function.
  const std::atomic<bool> cancelledBefore{true};
  const ConvergenceStudy none = RunConvergenceStudy(Inputs(300), {}, &cancelledBefore);
  EXPECT_TRUE(none.cancelled);
  EXPECT_TRUE(none.levels.empty());
}

TEST(ConvergenceStudy, InputsARunRejectsRaiseTheRunsError) {
  EXPECT_THROW(RunConvergenceStudy(Inputs(0)), InputError);  // its division by zero
  EXPECT_THROW(RunConvergenceStudy(Inputs(1000001)), InputError);
  // Caught by hand rather than with EXPECT_THROW because the message matters too. ADD_FAILURE is
  // reached only when nothing was thrown.
  try {
    RunConvergenceStudy(Inputs(100, true, 50, -1));
    ADD_FAILURE() << "no error";
  } catch (const InputError& e) {
    EXPECT_STREQ(e.what(), kEpsNotPositiveMessage);
  }
}

// Splits at commas and knows no quoting, which is enough for numbers and plain column names. Each
// line starts with one empty field, so an empty cell, even the last, counts as a field of its own.
// The final newline adds no line.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields{""};
    for (char c : line) {
      if (c == ',')
        fields.emplace_back();
      else
        fields.back() += c;
    }
    lines.push_back(fields);
  }
  return lines;
}

// Reads with std::from_chars, which needs a point whatever the locale, and expects the whole field
// to be used up. A field with no number leaves the -1 set here.
double ReadBack(const std::string& field) {
  double value = -1;
  const auto read = std::from_chars(field.data(), field.data() + field.size(), value);
  EXPECT_EQ(read.ptr, field.data() + field.size()) << field;
  return value;
}

// Besides the usual study this takes one of two levels only (N = 300000) and one whose implicit
// error does not fall.
TEST(ConvergenceStudy, CsvReadsBackBitForBit) {
  for (const RunInputs& in : {Inputs(100), Inputs(300000), Inputs(100, false, 0)}) {
    const ConvergenceStudy study = RunConvergenceStudy(in);
    const std::string csv = ConvergenceCsv(study);
    ASSERT_EQ(csv.back(), '\n');
    const auto lines = ParseCsv(csv);
    // One line for the column names, then one for each level.
    ASSERT_EQ(lines.size(), study.levels.size() + 1);
    EXPECT_EQ(lines[0], (std::vector<std::string>{
                            "N", "h", "explicit_estimate", "explicit_error", "explicit_order",
                            "implicit_estimate", "implicit_error", "implicit_order",
                            "explicit_richardson_error", "explicit_richardson_order",
                            "implicit_richardson_error", "implicit_richardson_order"}));
    for (std::size_t l = 0; l < study.levels.size(); ++l) {
      const ConvergenceLevel& level = study.levels[l];
      const MethodConvergence& e = level.Of(kExplicitMethod);
      const MethodConvergence& i = level.Of(kImplicitMethod);
      const auto& f = lines[l + 1];
      ASSERT_EQ(f.size(), 12u);
      EXPECT_EQ(f[0], std::to_string(level.N));
      // Pairs of column index and expected value; the indexes follow the column names checked
      // above, so a new column in between shifts them. The bits match only if the file has enough
      // digits to restore each double.
      const std::pair<std::size_t, double> values[] = {
          {1, level.h},     {2, e.estimate},        {3, e.trueError},       {5, i.estimate},
          {6, i.trueError}, {8, e.richardsonError}, {10, i.richardsonError}};
      for (const auto& [column, value] : values)
        EXPECT_TRUE(SameBits(ReadBack(f[column]), value)) << column;
      const std::pair<std::size_t, std::optional<double>> orders[] = {
          {4, e.order}, {7, i.order}, {9, e.richardsonOrder}, {11, i.richardsonOrder}};
      for (const auto& [column, order] : orders) {
        // A missing order is an empty cell, not 0, which would be an order of its own, as in the
        // study without iterations.
        if (order)
          EXPECT_TRUE(SameBits(ReadBack(f[column]), *order)) << column;
        else
          EXPECT_EQ(f[column], "") << column;
      }
    }
  }
}

}  // namespace
