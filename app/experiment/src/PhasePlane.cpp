#include "experiment/PhasePlane.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "experiment/Curves.h"
#include "experiment/Problem.h"
#include "numerics/CompiledSystem.h"
#include "numerics/FloatingPointFaults.h"

namespace {

bool Finite(const PhasePoint& p) { return std::isfinite(p.y) && std::isfinite(p.z); }

// [low, high] widened by 5 % of its extent each way, or [v - 1, v + 1] about
// a single value v.
void Widen(double& low, double& high) {
  if (!(low < high)) {
    low -= 1;
    high += 1;
    return;
  }
  const double margin = (high - low) * 0.05;
  low -= margin;
  high += margin;
}

// At most this many intervals between an axis' ticks.
constexpr int kMostRangeIntervals = 6;

// [low, high] out to the multiples of the least step of 1, 2, 2.5 or 5 times
// a power of 10 that leaves at most kMostRangeIntervals between them, and
// the ticks there.
void Round(double& low, double& high, int& ticks) {
  const double least = (high - low) / kMostRangeIntervals;
  if (!(least > 0) || !std::isfinite(least)) return;
  double power = std::pow(10.0, std::floor(std::log10(least)));
  for (;;) {
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
      const double step = m * power;
      const double first = std::floor(low / step), last = std::ceil(high / step);
      if (last - first <= kMostRangeIntervals) {
        low = first * step;
        high = last * step;
        ticks = int(last - first) + 1;
        return;
      }
    }
    power *= 10;
  }
}

bool Inside(const PhasePoint& p, const PhaseRange& range) {
  return range.yLow <= p.y && p.y <= range.yHigh && range.zLow <= p.z && p.z <= range.zHigh;
}

// Where the segment from `inside` (in the range) to `outside` (not) crosses
// the range's edge.
PhasePoint ExitPoint(const PhasePoint& inside, const PhasePoint& outside, const PhaseRange& range) {
  const long double dy = static_cast<long double>(outside.y) - inside.y;
  const long double dz = static_cast<long double>(outside.z) - inside.z;
  long double s = 1;
  if (dy > 0) s = std::min(s, (range.yHigh - inside.y) / dy);
  if (dy < 0) s = std::min(s, (range.yLow - inside.y) / dy);
  if (dz > 0) s = std::min(s, (range.zHigh - inside.z) / dz);
  if (dz < 0) s = std::min(s, (range.zLow - inside.z) / dz);
  return {static_cast<double>(inside.y + s * dy), static_cast<double>(inside.z + s * dz)};
}

// An unstable curve up to where it first leaves the range, ending on its
// edge: the chart shows it leave, and no point of it lies far beyond.
void ClipToRange(std::vector<PhasePoint>& points, const PhaseRange& range) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (Inside(points[i], range)) continue;
    if (i == 0) {
      points.clear();
      return;
    }
    points[i] = ExitPoint(points[i - 1], points[i], range);
    points.resize(i + 1);
    return;
  }
}

}  // namespace

PhaseThinning::PhaseThinning(std::size_t count, int columns, double tFirst, double tLast)
    : count_(count),
      columns_(columns),
      tFirst_(tFirst),
      width_(tLast - tFirst),
      whole_(count <= 2 || columns < 1 || count <= 4 * std::size_t(columns) + 2) {
  if (whole_) points_.reserve(count);
}

void PhaseThinning::Add(double t, double y, double z) {
  const std::size_t i = next_++;
  const PhasePoint point{y, z};
  if (whole_ || i == 0 || i + 1 == count_) {
    points_.push_back(point);
    return;
  }
  if (!(width_ > 0)) return;  // the ends alone
  const int column = std::min(columns_ - 1, int((t - tFirst_) / width_ * columns_));
  const Kept kept{i, point};
  if (!kept_.empty() && kept_.back().column == column) {
    Column& at = kept_.back();
    if (y < at.lowY.point.y) at.lowY = kept;
    if (y > at.highY.point.y) at.highY = kept;
    if (z < at.lowZ.point.z) at.lowZ = kept;
    if (z > at.highZ.point.z) at.highZ = kept;
    return;
  }
  kept_.push_back({column, kept, kept, kept, kept});
}

std::vector<PhasePoint> PhaseThinning::Take() {
  if (whole_) return std::move(points_);
  std::vector<PhasePoint> taken;
  taken.reserve(4 * kept_.size() + 2);
  if (!points_.empty()) taken.push_back(points_.front());
  for (const Column& column : kept_) {
    std::array<Kept, 4> extremes{column.lowY, column.highY, column.lowZ, column.highZ};
    std::sort(extremes.begin(), extremes.end(),
              [](const Kept& a, const Kept& b) { return a.index < b.index; });
    for (std::size_t e = 0; e < extremes.size(); ++e)
      if (e == 0 || extremes[e].index != extremes[e - 1].index) taken.push_back(extremes[e].point);
  }
  if (points_.size() > 1) taken.push_back(points_.back());
  return taken;
}

PhasePlane PhaseCurvesOf(const RunResults& results, int columns) {
  PhasePlane plane;
  const TGridArray& T = results.T;
  const bool exact = results.hasExact && !T.empty() && results.YExact.size() >= T.size() &&
                     results.ZExact.size() >= T.size();
  // Which curves decide the range: all but those of unstable methods, unless
  // every curve is one.
  std::vector<bool> unstable;
  for (const CurveDescription& curve : CurvesOf(results.inputs.methods)) {
    if (curve.component != Component::Y || (curve.method == nullptr && !exact)) continue;
    const MethodResults* method = curve.method != nullptr ? &results.Of(*curve.method) : nullptr;
    const TGridArray& Y = method != nullptr ? method->Y : results.YExact;
    const TGridArray& Z = method != nullptr ? method->Z : results.ZExact;
    // A failed method's arrays hold its values up to its failure; a curve
    // ends, too, where its values stop being numbers.
    std::size_t points = std::min(
        T.size(), method != nullptr ? method->ValuePoints() : std::min(Y.size(), Z.size()));
    for (std::size_t i = 0; i < points; ++i)
      if (!Finite({Y[i], Z[i]})) points = i;
    PhaseThinning thinning(points, columns, points > 0 ? T.front() : 0,
                           points > 0 ? T[points - 1] : 0);
    for (std::size_t i = 0; i < points; ++i) thinning.Add(T[i], Y[i], Z[i]);
    plane.curves.push_back({curve.method, thinning.Take()});
    unstable.push_back(method != nullptr && method->unstableFrom.has_value());
  }
  const bool anyStable = std::find(unstable.begin(), unstable.end(), false) != unstable.end();
  constexpr double kNone = std::numeric_limits<double>::infinity();
  double yLow = kNone, yHigh = -kNone, zLow = kNone, zHigh = -kNone;
  for (std::size_t c = 0; c < plane.curves.size(); ++c) {
    if (anyStable && unstable[c]) continue;
    // The thinned points hold each column's extremes, so they span what the
    // whole curve does.
    for (const PhasePoint& p : plane.curves[c].points) {
      yLow = std::min(yLow, p.y);
      yHigh = std::max(yHigh, p.y);
      zLow = std::min(zLow, p.z);
      zHigh = std::max(zHigh, p.z);
    }
  }
  if (yLow <= yHigh) {
    Widen(yLow, yHigh);
    Widen(zLow, zHigh);
    int yTicks = 3, zTicks = 3;
    Round(yLow, yHigh, yTicks);
    Round(zLow, zHigh, zTicks);
    plane.range = {yLow, yHigh, zLow, zHigh, yTicks, zTicks};
  }
  for (std::size_t c = 0; c < plane.curves.size(); ++c)
    if (anyStable && unstable[c]) ClipToRange(plane.curves[c].points, plane.range);
  return plane;
}

std::vector<PhaseArrow> DirectionField(const PhaseField& field, const PhaseRange& range, int size) {
  std::vector<PhaseArrow> arrows;
  if (size < 1) return arrows;
  const double cellY = (range.yHigh - range.yLow) / size;
  const double cellZ = (range.zHigh - range.zLow) / size;
  if (!(cellY > 0) || !(cellZ > 0)) return arrows;
  arrows.reserve(std::size_t(size) * std::size_t(size));
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < size; ++column) {
      const double y = range.yLow + (column + 0.5) * cellY;
      const double z = range.zLow + (row + 0.5) * cellZ;
      std::array<double, 2> fg{};
      try {
        fg = field(y, z);
      } catch (const FloatingPointError&) {
        continue;
      }
      // The direction as the plot shows it, in cells of each axis.
      const double u = fg[0] / cellY, v = fg[1] / cellZ;
      const double length = std::hypot(u, v);
      if (!std::isfinite(u) || !std::isfinite(v) || !(length > 0) || !std::isfinite(length))
        continue;
      const double dy = u / length * kPhaseArrowLength * cellY;
      const double dz = v / length * kPhaseArrowLength * cellZ;
      arrows.push_back({y - dy / 2, z - dz / 2, dy, dz});
    }
  return arrows;
}

std::optional<PhaseField> AutonomousFieldOf(const RunInputs& inputs) {
  const Problem& problem = inputs.problem != nullptr ? *inputs.problem : ExerciseProblem();
  if (problem.system == nullptr || problem.system->DependsOnT()) return std::nullopt;
  std::shared_ptr<const CompiledSystem> system = problem.system;
  const double t0 = problem.t0;  // any t: the system does not read it
  return PhaseField([system, t0](double y, double z) {
    ClearFloatingPointFaults();
    long double f = 0, g = 0;
    system->EvaluateValuesUnchecked(t0, y, z, f, g);
    const std::array<double, 2> values{static_cast<double>(f), static_cast<double>(g)};
    const FloatingPointFault fault = RaisedFloatingPointFault();
    // Left clear for whatever computes next on this thread.
    ClearFloatingPointFaults();
    if (fault != FloatingPointFault::None) ThrowFloatingPointError(fault);
    return values;
  });
}

PhasePlane PhasePlaneOf(const RunResults& results, int columns) {
  PhasePlane plane = PhaseCurvesOf(results, columns);
  if (const std::optional<PhaseField> field = AutonomousFieldOf(results.inputs))
    plane.arrows = DirectionField(*field, plane.range);
  return plane;
}
