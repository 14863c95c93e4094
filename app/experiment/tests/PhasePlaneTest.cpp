// The phase plane of a run: its curves, Z against Y, thinned to a chart's
// columns; the range they span; the direction field of a system that does
// not depend on t.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "HeunMethod.h"
#include "RunOfInputs.h"
#include "experiment/ExperimentRun.h"
#include "experiment/PhasePlane.h"
#include "experiment/Problem.h"
#include "experiment/ProblemPresets.h"
#include "numerics/CompiledSystem.h"
#include "numerics/FloatingPointFaults.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The points of a curve given whole, t from 0 on in steps of 1.
std::vector<PhasePoint> Thinned(const std::vector<PhasePoint>& points, int columns) {
  PhaseThinning thinning(points.size(), columns, 0, double(points.size()) - 1);
  for (std::size_t i = 0; i < points.size(); ++i) thinning.Add(double(i), points[i].y, points[i].z);
  return thinning.Take();
}

bool Same(const PhasePoint& a, const PhasePoint& b) { return a.y == b.y && a.z == b.z; }

// Where `kept` lie in `points`, which are all distinct: ascending when the
// thinning keeps the order of the curve.
std::vector<std::size_t> IndicesIn(const std::vector<PhasePoint>& kept,
                                   const std::vector<PhasePoint>& points) {
  std::vector<std::size_t> indices;
  for (const PhasePoint& p : kept) {
    const auto at = std::find_if(points.begin(), points.end(),
                                 [&p](const PhasePoint& q) { return Same(p, q); });
    indices.push_back(std::size_t(at - points.begin()));
  }
  return indices;
}

// A spiral over several turns, its points all distinct.
std::vector<PhasePoint> Spiral(std::size_t count) {
  std::vector<PhasePoint> points;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = 0.01 * double(i), r = 1 + 0.001 * double(i);
    points.push_back({r * std::cos(t), -r * std::sin(t)});
  }
  return points;
}

struct ThinningCase {
  const char* name;
  std::size_t count;
  int columns;
  bool whole;
};

class PhaseThinningTest : public ::testing::TestWithParam<ThinningCase> {};

// A short curve comes back whole; a longer one keeps its ends and, of each
// column, the points of its extremes of Y and of Z, in the curve's order, at
// most four a column.
TEST_P(PhaseThinningTest, KeepsTheEndsAndEachColumnsExtremesInOrder) {
  const ThinningCase& c = GetParam();
  const std::vector<PhasePoint> points = Spiral(c.count);
  const std::vector<PhasePoint> kept = Thinned(points, c.columns);
  if (c.whole) {
    ASSERT_EQ(kept.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(Same(kept[i], points[i])) << i;
    return;
  }
  ASSERT_LE(kept.size(), 4 * std::size_t(c.columns) + 2);
  ASSERT_LT(kept.size(), points.size());
  const std::vector<std::size_t> indices = IndicesIn(kept, points);
  EXPECT_EQ(indices.front(), 0u);
  EXPECT_EQ(indices.back(), points.size() - 1);
  EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
  EXPECT_EQ(std::adjacent_find(indices.begin(), indices.end()), indices.end());  // none twice
  // Each column's extremes among the points kept: the columns of the inner
  // points, as the thinning divides t from 0 to count - 1.
  struct Extremes {
    double lowY = kInfinity, highY = -kInfinity, lowZ = kInfinity, highZ = -kInfinity;
  };
  std::vector<Extremes> columns(std::size_t(c.columns));
  const double width = double(c.count) - 1;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    Extremes& e = columns[std::size_t(std::min(c.columns - 1, int(double(i) / width * c.columns)))];
    e.lowY = std::min(e.lowY, points[i].y);
    e.highY = std::max(e.highY, points[i].y);
    e.lowZ = std::min(e.lowZ, points[i].z);
    e.highZ = std::max(e.highZ, points[i].z);
  }
  std::vector<double> keptY, keptZ;
  for (const PhasePoint& p : kept) {
    keptY.push_back(p.y);
    keptZ.push_back(p.z);
  }
  std::sort(keptY.begin(), keptY.end());
  std::sort(keptZ.begin(), keptZ.end());
  const auto has = [](const std::vector<double>& sorted, double v) {
    return std::binary_search(sorted.begin(), sorted.end(), v);
  };
  for (std::size_t column = 0; column < columns.size(); ++column) {
    const Extremes& e = columns[column];
    if (e.lowY > e.highY) continue;
    EXPECT_TRUE(has(keptY, e.lowY) && has(keptY, e.highY)) << column;
    EXPECT_TRUE(has(keptZ, e.lowZ) && has(keptZ, e.highZ)) << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Curves, PhaseThinningTest,
                         ::testing::Values(ThinningCase{"OnePoint", 1, 10, true},
                                           ThinningCase{"TwoPoints", 2, 1, true},
                                           ThinningCase{"FourColumnsAndTwo", 42, 10, true},
                                           ThinningCase{"OneMore", 43, 10, false},
                                           ThinningCase{"ManyTurns", 20001, 800, false},
                                           ThinningCase{"OneColumn", 1000, 1, false}),
                         [](const ::testing::TestParamInfo<ThinningCase>& info) {
                           return info.param.name;
                         });

struct RunCase {
  const char* name;
  InputTexts in;
  int columns;
};

class PhaseCurvesTest : public ::testing::TestWithParam<RunCase> {};

// One curve for each method and one for the exact solution, in the order of
// the run's curves, each the method's solution on the grid (Y, Z), thinned as
// PhaseThinning thins it, within the range with its margins.
TEST_P(PhaseCurvesTest, OneCurveEachMethodAndTheExactSolution) {
  const RunCase& c = GetParam();
  const RunResults r = RunOf(c.in).results;
  const PhasePlane plane = PhaseCurvesOf(r, c.columns);
  ASSERT_EQ(plane.curves.size(), 3u);
  EXPECT_EQ(plane.curves[0].method, &kExplicitMethod);
  EXPECT_EQ(plane.curves[1].method, nullptr);
  EXPECT_EQ(plane.curves[2].method, &kImplicitMethod);
  const std::size_t points = std::size_t(r.inputs.N) + 1;
  for (const PhaseCurve& curve : plane.curves) {
    const TGridArray& Y = curve.method ? r.Of(*curve.method).Y : r.YExact;
    const TGridArray& Z = curve.method ? r.Of(*curve.method).Z : r.ZExact;
    std::vector<PhasePoint> whole;
    for (std::size_t i = 0; i < points; ++i) whole.push_back({Y[i], Z[i]});
    PhaseThinning thinning(points, c.columns, r.T.front(), r.T.back());
    for (std::size_t i = 0; i < points; ++i) thinning.Add(r.T[i], Y[i], Z[i]);
    const std::vector<PhasePoint> expected = thinning.Take();
    if (points <= 4 * std::size_t(c.columns) + 2) {
      ASSERT_EQ(expected.size(), points);
    }
    ASSERT_EQ(curve.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_TRUE(Same(curve.points[i], expected[i])) << i;
    EXPECT_TRUE(Same(curve.points.front(), whole.front()));
    EXPECT_TRUE(Same(curve.points.back(), whole.back()));
    // Every point of the whole curve, not only those kept, lies in the range,
    // inside its margins.
    for (const PhasePoint& p : whole) {
      ASSERT_GT(p.y, plane.range.yLow);
      ASSERT_LT(p.y, plane.range.yHigh);
      ASSERT_GT(p.z, plane.range.zLow);
      ASSERT_LT(p.z, plane.range.zHigh);
    }
  }
  EXPECT_TRUE(plane.arrows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PhaseCurvesTest,
    ::testing::Values(RunCase{"N10", {"10"}, 800}, RunCase{"N100_fixed_K50", {"100", false}, 800},
                      RunCase{"N5500", {"5500"}, 700}, RunCase{"N100000", {"100000"}, 1200}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// The step of an axis whose ticks are from `low` to `high`, `ticks` of
// them, when it is 1, 2, 2.5 or 5 times a power of 10 and the ends are its
// multiples; 0 otherwise.
double RoundStep(double low, double high, int ticks) {
  if (ticks < 2) return 0;
  const double step = (high - low) / (ticks - 1);
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double m = step / power;
  bool round = false;
  for (const double nice : {1.0, 2.0, 2.5, 5.0, 10.0}) round = round || std::abs(m - nice) < 1e-9;
  const auto multiple = [step](double v) {
    return std::abs(v / step - std::round(v / step)) < 1e-6;
  };
  return round && multiple(low) && multiple(high) ? step : 0;
}

struct RangeCase {
  const char* name;
  InputTexts in;
  const char* preset;  // null: the exercise without a problem
};

class PhaseRangeTest : public ::testing::TestWithParam<RangeCase> {};

// The range holds every point with a margin of 5 % of each side's extent,
// out to the multiples of a round step, at most 6 of them along each axis,
// and no larger step would do with as few.
TEST_P(PhaseRangeTest, SpansThePointsWithMarginsToRoundTicks) {
  RunResults r = RunOf(GetParam().in).results;
  if (GetParam().preset != nullptr) {
    RecordingWindow window;
    window.texts[EditField::Edit1] = GetParam().in.n;
    window.texts[EditField::Edit2] = "50";
    window.texts[EditField::Edit3] = "0,01";
    r = RunExperiment(window, ",", ShippedMethods(),
                      PresetProblem(*FindProblemPreset(GetParam().preset)));
  }
  const PhasePlane plane = PhaseCurvesOf(r, 100);
  double yLow = kInfinity, yHigh = -kInfinity, zLow = kInfinity, zHigh = -kInfinity;
  for (const PhaseCurve& curve : plane.curves)
    for (const PhasePoint& p : curve.points) {
      yLow = std::min(yLow, p.y);
      yHigh = std::max(yHigh, p.y);
      zLow = std::min(zLow, p.z);
      zHigh = std::max(zHigh, p.z);
    }
  const PhaseRange& range = plane.range;
  EXPECT_LE(range.yLow, yLow - 0.05 * (yHigh - yLow));
  EXPECT_GE(range.yHigh, yHigh + 0.05 * (yHigh - yLow));
  EXPECT_LE(range.zLow, zLow - 0.05 * (zHigh - zLow));
  EXPECT_GE(range.zHigh, zHigh + 0.05 * (zHigh - zLow));
  const double yStep = RoundStep(range.yLow, range.yHigh, range.yTicks);
  const double zStep = RoundStep(range.zLow, range.zHigh, range.zTicks);
  ASSERT_GT(yStep, 0) << range.yLow << " " << range.yHigh << " " << range.yTicks;
  ASSERT_GT(zStep, 0) << range.zLow << " " << range.zHigh << " " << range.zTicks;
  EXPECT_LE(range.yTicks, 7);
  EXPECT_LE(range.zTicks, 7);
  // Not looser than a round step needs: at least two intervals, and the
  // margins' extent more than one step short of the range.
  EXPECT_GE(range.yTicks, 3);
  EXPECT_GE(range.zTicks, 3);
  EXPECT_LT((range.yHigh - range.yLow) - 1.1 * (yHigh - yLow), 2 * yStep);
  EXPECT_LT((range.zHigh - range.zLow) - 1.1 * (zHigh - zLow), 2 * zStep);
}

INSTANTIATE_TEST_SUITE_P(Runs, PhaseRangeTest,
                         ::testing::Values(RangeCase{"ExerciseN10", {"10"}, nullptr},
                                           RangeCase{"ExerciseN1000", {"1000"}, nullptr},
                                           RangeCase{"OscillatorN200", {"200"}, "oscillator"},
                                           RangeCase{"StiffN1000", {"1000"}, "stiff"},
                                           RangeCase{"NonlinearN100", {"100"}, "nonlinear"}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                           return std::string(info.param.name);
                         });

// A run of a table with a third method has its curve too, after the exact
// solution's, as the run's curves order them; one without the exact solution
// on its grid and one that kept no arrays have what they can.
TEST(PhaseCurves, FollowTheRunsTableAndItsArrays) {
  const MethodTable withHeun{&kExplicitMethod, &kImplicitMethod, &kUnshippedHeunMethod};
  const RunResults r = RunOf({"10"}, true, withHeun).results;
  const PhasePlane plane = PhaseCurvesOf(r, 100);
  ASSERT_EQ(plane.curves.size(), 4u);
  EXPECT_EQ(plane.curves[3].method, &kUnshippedHeunMethod);
  EXPECT_EQ(plane.curves[3].points.size(), 11u);
  EXPECT_EQ(plane.curves[3].points.back().y, r.Of(kUnshippedHeunMethod).Y.back());

  RunResults noExact = r;
  noExact.YExact.clear();
  noExact.ZExact.clear();
  const PhasePlane withoutExact = PhaseCurvesOf(noExact, 100);
  ASSERT_EQ(withoutExact.curves.size(), 3u);
  for (const PhaseCurve& curve : withoutExact.curves) EXPECT_NE(curve.method, nullptr);

  // Without arrays the exact solution is not on the run's grid either.
  const PhasePlane none = PhaseCurvesOf(RunOf({"10"}, false).results, 100);
  ASSERT_EQ(none.curves.size(), 2u);
  for (const PhaseCurve& curve : none.curves) EXPECT_TRUE(curve.points.empty());
  EXPECT_EQ(none.range.yLow, -1);
  EXPECT_EQ(none.range.yHigh, 1);
}

// A curve ends at the first point that is no number, where its method
// failed; the range is that of the numbers.
TEST(PhaseCurves, EndWhereTheValuesStopBeingNumbers) {
  RunResults r = RunOf({"10"}).results;
  MethodResults& failed = r.Of(kExplicitMethod);
  failed.Y[4] = kInfinity;
  for (std::size_t i = 5; i < failed.Y.size(); ++i) failed.Y[i] = kNaN;
  const PhasePlane plane = PhaseCurvesOf(r, 100);
  ASSERT_EQ(plane.curves[0].points.size(), 4u);
  EXPECT_EQ(plane.curves[0].points.back().y, failed.Y[3]);
  EXPECT_TRUE(std::isfinite(plane.range.yHigh));
  EXPECT_EQ(plane.curves[2].points.size(), 11u);
}

// A failed method's curve ends at its failure, whatever its arrays hold
// after it.
TEST(PhaseCurves, AFailedMethodsCurveEndsAtItsFailure) {
  RunResults r = RunOf({"10"}).results;
  r.Of(kImplicitMethod).failure = MethodFailure{6, r.T[6], FloatingPointFault::DivisionByZero};
  const PhasePlane plane = PhaseCurvesOf(r, 100);
  ASSERT_EQ(plane.curves[2].points.size(), 6u);
  EXPECT_EQ(plane.curves[2].points.back().y, r.Of(kImplicitMethod).Y[5]);
  EXPECT_EQ(plane.curves[0].points.size(), 11u);
}

// An unstable method has no say in the range, which the others decide; its
// curve ends where it first leaves the range, on the range's edge. Where
// every method is unstable, all decide it.
TEST(PhaseCurves, AnUnstableCurveIsClippedToTheRangeTheOthersDecide) {
  RunResults r = RunOf({"10"}).results;
  MethodResults& unstable = r.Of(kExplicitMethod);
  for (std::size_t i = 5; i < unstable.Y.size(); ++i) {
    unstable.Y[i] = std::pow(10.0, double(i) * 10);
    unstable.Z[i] = -std::pow(10.0, double(i) * 5);
  }
  unstable.unstableFrom = r.T[5];
  const PhasePlane plane = PhaseCurvesOf(r, 100);
  double yHigh = -kInfinity;
  for (const PhaseCurve* curve : {&plane.curves[1], &plane.curves[2]})
    for (const PhasePoint& p : curve->points) yHigh = std::max(yHigh, p.y);
  EXPECT_LT(plane.range.yHigh, yHigh + 1);
  const std::vector<PhasePoint>& clipped = plane.curves[0].points;
  ASSERT_EQ(clipped.size(), 6u);
  EXPECT_EQ(clipped[4].y, unstable.Y[4]);
  // On the edge, along the segment from the last point inside to the first
  // outside.
  const PhasePoint& edge = clipped[5];
  EXPECT_TRUE(edge.y == plane.range.yHigh || edge.z == plane.range.zLow);
  EXPECT_GE(edge.y, plane.range.yLow);
  EXPECT_LE(edge.y, plane.range.yHigh);
  EXPECT_GE(edge.z, plane.range.zLow);
  EXPECT_LE(edge.z, plane.range.zHigh);
  const double across = (edge.y - unstable.Y[4]) * (unstable.Z[5] - unstable.Z[4]) -
                        (edge.z - unstable.Z[4]) * (unstable.Y[5] - unstable.Y[4]);
  EXPECT_NEAR(across / std::hypot(unstable.Y[5], unstable.Z[5]), 0, 1e-9);

  r.Of(kImplicitMethod).unstableFrom = r.T[1];
  r.hasExact = false;
  const PhasePlane allUnstable = PhaseCurvesOf(r, 100);
  ASSERT_EQ(allUnstable.curves.size(), 2u);
  EXPECT_EQ(allUnstable.curves[0].points.size(), 11u);
  EXPECT_GT(allUnstable.range.yHigh, 1e100);
}

struct ProblemCase {
  const char* preset;
  bool field;  // whether its right-hand sides do not depend on t
};

class PresetFieldTest : public ::testing::TestWithParam<ProblemCase> {};

// The presets whose right-hand sides do not depend on t have a direction
// field, their (f, g) as the compiled system gives them; the exercise, whose
// do, has none, with or without the problem named.
TEST_P(PresetFieldTest, ADirectionFieldExactlyWhereTheSystemDoesNotDependOnT) {
  const ProblemPreset* preset = FindProblemPreset(GetParam().preset);
  ASSERT_NE(preset, nullptr);
  RunResults r = RunOf({"10"}).results;
  r.inputs.problem = PresetProblem(*preset);
  const std::optional<PhaseField> field = AutonomousFieldOf(r.inputs);
  ASSERT_EQ(field.has_value(), GetParam().field);
  const PhasePlane plane = PhasePlaneOf(r, 100);
  if (!GetParam().field) {
    EXPECT_TRUE(plane.arrows.empty());
    return;
  }
  const std::vector<PhaseArrow> expected = DirectionField(*field, plane.range);
  EXPECT_GE(expected.size(), std::size_t(kPhaseFieldSize * kPhaseFieldSize - 1));
  ASSERT_EQ(plane.arrows.size(), expected.size());
  for (std::size_t a = 0; a < expected.size(); ++a) {
    EXPECT_EQ(plane.arrows[a].y, expected[a].y);
    EXPECT_EQ(plane.arrows[a].dz, expected[a].dz);
  }
  // (f, g) as the system computes them, at a point of its plane.
  SystemValues at{};
  r.inputs.problem->system->Evaluate(r.inputs.problem->t0, 0.25, -0.5, at);
  const std::array<double, 2> fg = (*field)(0.25, -0.5);
  EXPECT_EQ(fg[0], static_cast<double>(at.f));
  EXPECT_EQ(fg[1], static_cast<double>(at.g));
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetFieldTest,
                         ::testing::Values(ProblemCase{"exercise", false},
                                           ProblemCase{"stiff", true},
                                           ProblemCase{"oscillator", true},
                                           ProblemCase{"nonlinear", true}),
                         [](const ::testing::TestParamInfo<ProblemCase>& info) {
                           return std::string(info.param.preset);
                         });

// Of the oscillator, y' = z, z' = -y: an arrow points along (z, -y).
TEST(PhasePlane, TheOscillatorsFieldTurnsClockwise) {
  const ProblemPreset* preset = FindProblemPreset("oscillator");
  ASSERT_NE(preset, nullptr);
  RunInputs inputs;
  inputs.problem = PresetProblem(*preset);
  const std::optional<PhaseField> field = AutonomousFieldOf(inputs);
  ASSERT_TRUE(field.has_value());
  const std::array<double, 2> at = (*field)(1, 0);
  EXPECT_EQ(at[0], 0);
  EXPECT_EQ(at[1], -1);
  EXPECT_EQ((*field)(0.5, 2)[0], 2);
}

// Where the run's problem is the exercise, given or not, there is none.
TEST(PhasePlane, NoDirectionFieldWhereTheSystemDependsOnT) {
  RunResults r = RunOf({"10"}).results;
  EXPECT_FALSE(AutonomousFieldOf(r.inputs).has_value());
  EXPECT_TRUE(PhasePlaneOf(r, 100).arrows.empty());
  r.inputs.problem = SharedExerciseProblem();
  EXPECT_FALSE(AutonomousFieldOf(r.inputs).has_value());
  const PhasePlane plane = PhasePlaneOf(r, 100);
  EXPECT_TRUE(plane.arrows.empty());
  EXPECT_EQ(plane.curves.size(), 3u);
}

struct FieldCase {
  const char* name;
  PhaseRange range;
  int size;
};

class DirectionFieldTest : public ::testing::TestWithParam<FieldCase> {};

// Of the oscillator y' = z, z' = -y: an arrow at each cell's centre,
// centred on it, kPhaseArrowLength cells long measured in the cells of each
// axis, along (f, g), which is never 0 at a cell's centre of these ranges.
TEST_P(DirectionFieldTest, AnArrowAlongTheFieldAtEachCellsCentre) {
  const FieldCase& c = GetParam();
  const PhaseField oscillator = [](double y, double z) { return std::array<double, 2>{z, -y}; };
  const std::vector<PhaseArrow> arrows = DirectionField(oscillator, c.range, c.size);
  ASSERT_EQ(arrows.size(), std::size_t(c.size) * std::size_t(c.size));
  const double cellY = (c.range.yHigh - c.range.yLow) / c.size;
  const double cellZ = (c.range.zHigh - c.range.zLow) / c.size;
  for (int row = 0; row < c.size; ++row)
    for (int column = 0; column < c.size; ++column) {
      const PhaseArrow& a = arrows[std::size_t(row) * std::size_t(c.size) + std::size_t(column)];
      const double y = c.range.yLow + (column + 0.5) * cellY;
      const double z = c.range.zLow + (row + 0.5) * cellZ;
      EXPECT_NEAR(a.y + a.dy / 2, y, 1e-12 * cellY);
      EXPECT_NEAR(a.z + a.dz / 2, z, 1e-12 * cellZ);
      EXPECT_NEAR(std::hypot(a.dy / cellY, a.dz / cellZ), kPhaseArrowLength, 1e-12);
      // Along (z, -y): the cross product 0, the dot product positive.
      const double f = z / cellY, g = -y / cellZ;
      EXPECT_NEAR(a.dy / cellY * g - a.dz / cellZ * f, 0, 1e-9 * std::hypot(f, g));
      EXPECT_GT(a.dy / cellY * f + a.dz / cellZ * g, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DirectionFieldTest,
    ::testing::Values(FieldCase{"Square15", {-2, 2.2, -1.9, 2}, kPhaseFieldSize},
                      FieldCase{"Wide15", {-100, 110, -0.5, 0.6}, kPhaseFieldSize},
                      FieldCase{"Shifted4", {0.5, 3, -10, -1}, 4}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// Where the field is 0, not a number or raises a floating-point fault, that
// cell has no arrow; the others do.
TEST(DirectionField, LeavesOutCellsWithoutADirection) {
  const PhaseRange range{-1.5, 1.5, -1.5, 1.5};  // cells of 1, centres at -1, 0, 1
  const PhaseField field = [](double y, double z) -> std::array<double, 2> {
    if (y == 0 && z == 0) return {0, 0};
    if (y == 1 && z == 1) return {kNaN, 1};
    if (y == -1 && z == -1) ThrowFloatingPointError(FloatingPointFault::DivisionByZero);
    if (y == 1 && z == -1) return {kInfinity, 0};
    return {1, 0};
  };
  const std::vector<PhaseArrow> arrows = DirectionField(field, range, 3);
  EXPECT_EQ(arrows.size(), 5u);
  for (const PhaseArrow& a : arrows) {
    EXPECT_DOUBLE_EQ(a.dy, kPhaseArrowLength);
    EXPECT_EQ(a.dz, 0);
  }
  EXPECT_TRUE(DirectionField(field, {0, 0, -1, 1}, 3).empty());  // no extent along Y
}

}  // namespace
