// Newton's quadratic convergence in the trace: each change over the square of
// the one before, and the line that says when every step took one iteration.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "RunOfInputs.h"
#include "TypedInputs.h"
#include "experiment/NewtonTrace.h"
#include "experiment/NewtonTraceTable.h"
#include "experiment/TextConversions.h"
#include "numerics/FloatingPointFaults.h"

namespace {

std::optional<double> InLongDouble(double change, double before) {
  const long double b = before;
  return static_cast<double>(change / (b * b));
}

struct RatioCase {
  const char* what;
  std::optional<double> change, before, ratio;
};

// The ratio computed with its intermediate in long double and rounded once;
// none where a change is missing, 0, or the ratio no double holds. None of
// them raises a floating-point fault, which would end the run's next check.
TEST(QuadraticRatio, OfTwoChanges) {
  const RatioCase cases[] = {
      {"first iteration: no change before", 0.1, std::nullopt, std::nullopt},
      {"starting iterate: no change", std::nullopt, 0.1, std::nullopt},
      {"landed on the fixed point", 0.0, 1e-10, std::nullopt},
      {"after the fixed point", 1e-17, 0.0, std::nullopt},
      {"both 0", 0.0, 0.0, std::nullopt},
      {"a unit step's third iteration", 9.8501500075953707e-06, 0.0020458265139116638,
       InLongDouble(9.8501500075953707e-06, 0.0020458265139116638)},
      {"a square below double's range", 1e-300, 1e-200, InLongDouble(1e-300, 1e-200)},
      {"a ratio above double's range", 1.0, 1e-170, std::nullopt},
      {"the smallest change before", 1e-300, 4.9406564584124654e-324,
       std::nullopt},  // 1e-300 / 2.4e-647
  };
  for (const RatioCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFloatingPointFaults();
    const std::optional<double> ratio = QuadraticRatio(c.change, c.before);
    EXPECT_EQ(RaisedFloatingPointFault(), FloatingPointFault::None);
    ASSERT_EQ(ratio.has_value(), c.ratio.has_value());
    if (ratio) {
      EXPECT_EQ(*ratio, *c.ratio);
    }
  }
  // In double the square underflows: the ratio is in long double's range only.
  ASSERT_TRUE(QuadraticRatio(1e-300, 1e-200).has_value());
  EXPECT_NEAR(*QuadraticRatio(1e-300, 1e-200), 1e100, 1e86);
  ClearFloatingPointFaults();
}

// Every listed iterate carries the ratio of its stored change and the one
// before: none for iterations 0 and 1, none after a change of 0.
TEST(QuadraticRatio, OfEveryListedIterate) {
  const RunInputs cases[] = {ToTolerance(1, 1e-15), ToTolerance(20, 1e-300), Fixed(1, 12),
                             Fixed(40, 2000000000), ToTolerance(100, 0.01)};
  for (const RunInputs& in : cases) {
    SCOPED_TRACE(testing::Message() << "N=" << in.N << (in.toTolerance ? " Eps=" : " K=")
                                    << (in.toTolerance ? in.Eps : in.K));
    for (const NewtonTraceStep& step : TraceNewton(in).steps) {
      SCOPED_TRACE(step.step);
      EXPECT_FALSE(step.iterates[0].quadraticRatio.has_value());
      if (step.iterates.size() > 1) {
        EXPECT_FALSE(step.iterates[1].quadraticRatio.has_value());
      }
      for (std::size_t k = 2; k < step.iterates.size(); ++k) {
        const NewtonIterate& it = step.iterates[k];
        const std::optional<double> expected =
            QuadraticRatio(it.change, step.iterates[k - 1].change);
        ASSERT_EQ(it.quadraticRatio.has_value(), expected.has_value()) << k;
        if (expected) {
          EXPECT_EQ(*it.quadraticRatio, *expected) << k;
        }
        EXPECT_EQ(it.quadraticRatio.has_value(),
                  *it.change != 0 && *step.iterates[k - 1].change != 0)
            << k;
      }
    }
  }
  // A unit step lands on its fixed point at iteration 5 and stays there.
  const NewtonTraceStep unit = TraceNewton(Fixed(1, 12)).steps[0];
  for (std::size_t k = 5; k <= 12; ++k) EXPECT_FALSE(unit.iterates[k].quadraticRatio) << k;
}

// Changes well above the rounding of the iterates, which is near 1e-16.
constexpr double kAboveRounding = 1e-13;

// With a small Eps the ratio stays bounded over every converging iteration,
// of the order of h (Newton's constant shrinks with the step), and from the
// third iteration on it settles on one value: quadratic convergence. Under a
// linear one each change over the last would settle instead.
TEST(QuadraticRatio, StaysNearAConstantWhileNewtonConverges) {
  struct Case {
    int N;
    double largest;  // of the ratios above rounding
  };
  const Case cases[] = {{1, 2.4},  {2, 1.6},    {3, 1.2},     {5, 0.8},
                        {20, 0.2}, {100, 0.01}, {1000, 0.001}};
  int settled = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.N);
    int ratios = 0;
    for (const NewtonTraceStep& step : TraceNewton(ToTolerance(c.N, 1e-15)).steps) {
      for (std::size_t k = 2; k < step.iterates.size(); ++k) {
        const NewtonIterate& it = step.iterates[k];
        if (*it.change < kAboveRounding) continue;
        ASSERT_TRUE(it.quadraticRatio.has_value());
        ++ratios;
        EXPECT_GT(*it.quadraticRatio, 0);
        EXPECT_LE(*it.quadraticRatio, c.largest) << "step " << step.step << ", k = " << k;
        const NewtonIterate& before = step.iterates[k - 1];
        if (k >= 4) {
          ++settled;
          EXPECT_NEAR(*it.quadraticRatio / *before.quadraticRatio, 1, 0.02)
              << "step " << step.step << ", k = " << k;
          // What a linear convergence would keep: it does not stay.
          EXPECT_LT(*it.change / *before.change,
                    0.2 * (*before.change / *step.iterates[k - 2].change));
        }
      }
    }
    EXPECT_GT(ratios, 0);
  }
  EXPECT_GE(settled, 2);  // N = 1 and 2 converge slowly enough to show it
}

// In the Newton view's table the ratio stands between the change and the
// stop, written as the changes are, empty where there is none.
TEST(QuadraticRatio, ColumnOfTheTable) {
  const NewtonTrace trace = TraceNewton(ToTolerance(1, 1e-15));
  const TextTable table = NewtonTraceTable(trace, ",");
  ASSERT_EQ(table.headers.size(), 8u);
  EXPECT_EQ(table.headers[5], "Изменение");
  EXPECT_EQ(table.headers[6], "Изменение(k) /\nизменение(k − 1)²");
  EXPECT_EQ(table.headers[7], "Остановка");
  EXPECT_TRUE(table.IsNumberColumn(6));
  EXPECT_FALSE(table.IsNumberColumn(7));
  const std::vector<NewtonIterate>& iterates = trace.steps[0].iterates;
  ASSERT_EQ(table.rows.size(), iterates.size());
  for (std::size_t k = 0; k < iterates.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(table.rows[k].size(), 8u);
    EXPECT_EQ(table.rows[k][6], iterates[k].quadraticRatio
                                    ? FullNumberText(*iterates[k].quadraticRatio, ",")
                                    : std::string());
  }
  EXPECT_EQ(table.rows[0][6], "");
  EXPECT_EQ(table.rows[1][6], "");
  EXPECT_EQ(table.rows[3][6].substr(0, 4), "2,35");
  EXPECT_EQ(table.rows[5][6], "");  // the change 0 of the fixed point
  EXPECT_EQ(table.rows[5][7], "изменение ≤ Eps = 1E-15");
  EXPECT_NE(NewtonTraceNote(trace).find("квадрат предыдущего"), std::string::npos);
}

struct OneIterationCase {
  InputTexts in;
  bool everyStepTookOne;
};

// Whether every step of the N-step pass stopped after its first iteration,
// as the run counted them.
TEST(QuadraticRatio, EveryStepTookOneIteration) {
  const OneIterationCase cases[] = {
      {{"100", true, "50", "0,01"}, true}, {{"1000", true, "50", "0,01"}, true},
      {{"1", true, "50", "1E-15"}, false}, {{"20", true, "50", "0,01"}, false},
      {{"10", false, "1", "0,01"}, true},  {{"10", false, "3", "0,01"}, false},
      {{"10", false, "0", "0,01"}, false}, {{"10", true, "50", "20000"}, false},
  };
  for (const OneIterationCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    const RecordedRun run = RunOf(c.in, false);
    EXPECT_EQ(EveryStepTookOneIteration(run.results.Of(kImplicitMethod).iterations),
              c.everyStepTookOne);
  }
}

}  // namespace
