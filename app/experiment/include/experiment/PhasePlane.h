#pragma once

// What the phase plane shows of a run: Z against Y along each method's
// N-step pass and along the exact solution, thinned to the pixel columns of
// the chart as the curves along t are, and, for a system whose right-hand
// sides do not depend on t, its direction field: short arrows of (f, g) on a
// grid over the plotted range. The window only draws it.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "experiment/Methods.h"
#include "experiment/RunResults.h"

struct PhasePoint {
  double y, z;
};

// The points of one curve of the phase plane, given in the order of its grid
// points, thinned as they come to what `columns` pixel columns along t can
// show: the first and the last point, and of each column of grid points the
// ones of its lowest and highest Y and its lowest and highest Z, in the order
// of the grid. Each stretch of the curve stays within the box its kept points
// span, so the curve's outline at that width is kept. A curve of no more than
// 4 columns + 2 points comes back whole.
class PhaseThinning {
 public:
  // For a curve of `count` grid points from t = tFirst to t = tLast.
  PhaseThinning(std::size_t count, int columns, double tFirst, double tLast);

  // The next grid point.
  void Add(double t, double y, double z);
  // The points kept, once all have been given.
  std::vector<PhasePoint> Take();

 private:
  struct Kept {
    std::size_t index;
    PhasePoint point;
  };
  // The extremes of the grid points of one column.
  struct Column {
    int column;
    Kept lowY, highY, lowZ, highZ;
  };

  std::size_t count_;
  int columns_;
  double tFirst_;
  double width_;
  bool whole_;
  std::size_t next_ = 0;
  std::vector<PhasePoint> points_;  // a short curve's every point, or the ends
  std::vector<Column> kept_;
};

// A curve of the phase plane: a method's, or the exact solution's (method
// null).
struct PhaseCurve {
  const MethodDescription* method;
  std::vector<PhasePoint> points;
};

// The rectangle the phase plane plots, and how many ticks each of its axes
// has, the ends among them.
struct PhaseRange {
  double yLow, yHigh, zLow, zHigh;
  int yTicks = 3, zTicks = 3;
};

// An arrow of the direction field: from (y, z) to (y + dy, z + dz).
struct PhaseArrow {
  double y, z, dy, dz;
};

// The right-hand sides (f, g) of a system that does not depend on t, at
// (y, z). It may raise FloatingPointError, which leaves that arrow out.
using PhaseField = std::function<std::array<double, 2>(double y, double z)>;

// How many arrows the direction field has along each axis.
inline constexpr int kPhaseFieldSize = 15;
// An arrow's length, in cells of the grid (the plot divided into
// kPhaseFieldSize along each axis), measured in the plot's own proportions.
inline constexpr double kPhaseArrowLength = 0.7;

struct PhasePlane {
  // In the order of the run's curves (CurvesOf): the first method, the exact
  // solution when the run has it on its grid, then the other methods. A
  // failed method's curve ends at its failure; an unstable one's
  // (MethodResults::unstableFrom) where it first leaves the range, on its
  // edge.
  std::vector<PhaseCurve> curves;
  // Every point of the curves but those of unstable methods (all of them
  // where every method is), with a margin of 5 % of each side's extent on
  // every side ([v - 1, v + 1] about a side whose points all have one value
  // v), then out to the multiples of a step of 1, 2, 2.5 or 5 times a power
  // of 10 that divides it into at most 6 intervals, its ticks.
  PhaseRange range{-1, 1, -1, 1, 3, 3};
  // Empty without a direction field.
  std::vector<PhaseArrow> arrows;
};

// The phase curves of `results` from its arrays (none for a run that kept
// none), thinned for `columns` pixel columns, and the range they span.
PhasePlane PhaseCurvesOf(const RunResults& results, int columns);

// The direction field of `field` over `range`: one arrow at the centre of
// each cell of a grid of `size` × `size`, pointing along (f, g) as the plot
// shows it (each component measured in the cells of its axis), centred on
// the cell's centre and kPhaseArrowLength cells long. A cell where f and g
// are both 0, either is not finite, or the field raises FloatingPointError
// has none.
std::vector<PhaseArrow> DirectionField(const PhaseField& field, const PhaseRange& range,
                                       int size = kPhaseFieldSize);

// The right-hand sides of the run's problem (the exercise without one) where
// they do not depend on t (CompiledSystem::DependsOnT), evaluated as the
// marches evaluate them; none for a problem whose do, as the exercise's do.
std::optional<PhaseField> AutonomousFieldOf(const RunInputs& inputs);

// The whole phase plane of `results`: its curves and, where its problem's
// right-hand sides do not depend on t, their direction field.
PhasePlane PhasePlaneOf(const RunResults& results, int columns);
