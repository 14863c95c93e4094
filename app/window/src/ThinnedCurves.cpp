/*
 * Turns the solution curves and the error curves of a run into thinned point lists, with one
 * SeriesThinning for each curve wanted. A CurveThinning is set up for the whole grid, fed one or
 * more stretches in grid order, and then emptied by its Take methods. The results may come
 * complete in memory or stretch by stretch from a recomputed pass; both ways share the same Add.
 */
#include "window/ThinnedCurves.h"

#include <algorithm>

#include "experiment/SolutionErrors.h"

namespace {

// The grid points all of the arrays of `results` hold.
std::size_t PointsOf(const RunResults& results) {
  // The shortest array sets the count, so that an index below it is valid in every one of them.
  std::size_t points = results.T.size();
  for (const CurveDescription& curve : kCurves)
    points = std::min(points, (results.*curve.values).size());
  return points;
}

template <std::size_t kCount>
std::array<QList<QPointF>, kCount> Taken(std::array<std::optional<SeriesThinning>, kCount>& from) {
  std::array<QList<QPointF>, kCount> taken;
  for (std::size_t c = 0; c < kCount; ++c)
    if (from[c]) taken[c] = from[c]->Take();
  return taken;
}

}  // namespace

// The count and the two ends must be those of the whole grid, not of the first stretch, because
// the thinnings are built from them before any point arrives. A missing column count leaves that
// kind of curve unset, and Add skips it.
CurveThinning::CurveThinning(std::size_t points, double tFirst, double tLast,
                             std::optional<int> solutionColumns, std::optional<int> errorColumns) {
  const auto count = qsizetype(points);
  if (solutionColumns)
    for (auto& thinning : solutions_) thinning.emplace(count, *solutionColumns, tFirst, tLast);
  if (errorColumns)
    for (auto& thinning : errors_) thinning.emplace(count, *errorColumns, tFirst, tLast);
}

void CurveThinning::Add(const RunResults& stretch) {
  const std::size_t points = PointsOf(stretch);
  const TGridArray& T = stretch.T;
  for (std::size_t c = 0; c < kCurves.size(); ++c) {
    if (!solutions_[c]) continue;
    const TGridArray& values = stretch.*kCurves[c].values;
    for (std::size_t i = 0; i < points; ++i) solutions_[c]->Add(T[i], values[i]);
  }
  for (std::size_t e = 0; e < kErrorCurveOrder.size(); ++e) {
    if (!errors_[e]) continue;
    const ErrorCurveOf& of = kErrorCurveOrder[e];
    const TGridArray& values = stretch.*CurveOf(of.method, of.component).values;
    // The error is taken against the exact curve of the same component at the same grid point.
    const TGridArray& exact = stretch.*CurveOf(Method::Exact, of.component).values;
    for (std::size_t i = 0; i < points; ++i)
      errors_[e]->Add(T[i], SignedError(values[i], exact[i]));
  }
}

ThinnedSolutions CurveThinning::TakeSolutions() { return Taken(solutions_); }

ThinnedErrors CurveThinning::TakeErrors() { return Taken(errors_); }

ThinnedSolutions ThinnedSolutionsOf(const RunResults& results, int columns) {
  const std::size_t points = PointsOf(results);
  // An empty grid has no first or last point to read.
  if (points == 0) return {};
  // The last point is taken by the common count, not from the end of T, which may be longer than
  // the shortest curve.
  CurveThinning thinning(points, results.T.front(), results.T[points - 1], columns, std::nullopt);
  thinning.Add(results);
  return thinning.TakeSolutions();
}

ThinnedErrors ThinnedErrorsOf(const RunResults& results, int columns) {
  const std::size_t points = PointsOf(results);
  if (points == 0) return {};
  CurveThinning thinning(points, results.T.front(), results.T[points - 1], std::nullopt, columns);
  thinning.Add(results);
  return thinning.TakeErrors();
}

// Thins both kinds of curves in a single walk over the pass, so it is not gone through twice when
// both are wanted. A null output switches its kind off, whatever its column count says.
void ThinRecomputedPass(const RecomputedPass& pass, std::optional<int> solutionColumns,
                        ThinnedSolutions* solutions, std::optional<int> errorColumns,
                        ThinnedErrors* errors) {
  const std::size_t points = pass.Points();
  if (points == 0) {
    if (solutions != nullptr) *solutions = {};
    if (errors != nullptr) *errors = {};
    return;
  }
  CurveThinning thinning(points, pass.GridPointAt(0), pass.GridPointAt(points - 1),
                         solutions != nullptr ? solutionColumns : std::nullopt,
                         errors != nullptr ? errorColumns : std::nullopt);
  pass.ForEachStretch([&thinning](const PassStretch& stretch) { thinning.Add(stretch.points); });
  if (solutions != nullptr) *solutions = thinning.TakeSolutions();
  if (errors != nullptr) *errors = thinning.TakeErrors();
}
