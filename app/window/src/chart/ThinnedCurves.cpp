/*
 * Turns a run's solution and error curves into short point lists for drawing, either from its
 * stored arrays or from a pass computed anew. CurveThinning holds one thinning per curve and is
 * fed stretches of the grid in order. For a recomputed pass, several of them each take a piece of
 * the grid on their own worker and are then joined in grid order. The lists come out in the order
 * of CurvesOf and ErrorCurvesOf, by which callers index them.
 */
#include "window/chart/ThinnedCurves.h"

#include <algorithm>
#include <future>
#include <utility>
#include <vector>

#include "experiment/SolutionErrors.h"
#include "experiment/TaskPool.h"
#include "experiment/UsableCores.h"

namespace {

// The grid points all of the arrays of `results` hold.
std::size_t PointsOf(const RunResults& results) {
  // The shortest array sets the count, so no index below it runs past the end of another.
  std::size_t points = results.T.size();
  for (const CurveDescription& curve : CurvesOf(results.inputs.methods))
    points = std::min(points, CurveValues(results, curve).size());
  return points;
}

std::vector<QList<QPointF>> Taken(std::vector<std::optional<SeriesThinning>>& from) {
  std::vector<QList<QPointF>> taken(from.size());
  // A curve that was not thinned leaves an empty list in its place, so the indices of the others
  // hold.
  for (std::size_t c = 0; c < from.size(); ++c)
    if (from[c]) taken[c] = from[c]->Take();
  return taken;
}

void Joined(std::vector<std::optional<SeriesThinning>>& to,
            std::vector<std::optional<SeriesThinning>>& later) {
  for (std::size_t c = 0; c < to.size() && c < later.size(); ++c)
    if (to[c] && later[c]) to[c]->Append(std::move(*later[c]));
}

}  // namespace

std::vector<ErrorCurveOf> ErrorCurvesOf(const MethodTable& methods) {
  std::vector<ErrorCurveOf> curves;
  // Y then Z for each method in turn: with two methods, index 2 is the second method's Y.
  for (const MethodDescription* method : methods)
    for (const Component component : {Component::Y, Component::Z})
      curves.push_back({method, component});
  return curves;
}

CurveThinning::CurveThinning(const MethodTable& methods, std::size_t points, double tFirst,
                             double tLast, std::optional<int> solutionColumns,
                             std::optional<int> errorColumns, std::size_t first)
    : curves_(CurvesOf(methods)),
      errorCurves_(ErrorCurvesOf(methods)),
      solutions_(curves_.size()),
      errors_(errorCurves_.size()) {
  // The points of the whole grid, not of this piece; the piece differs from the others only by the
  // index it starts from.
  const auto count = qsizetype(points);
  const auto from = qsizetype(first);
  if (solutionColumns)
    for (auto& thinning : solutions_)
      thinning.emplace(count, *solutionColumns, tFirst, tLast, from);
  if (errorColumns)
    for (auto& thinning : errors_) thinning.emplace(count, *errorColumns, tFirst, tLast, from);
}

void CurveThinning::Add(const RunResults& stretch) {
  // Counts only the points of this stretch, whose arrays are indexed from 0; the thinnings
  // themselves keep count of the place in the whole grid.
  const std::size_t points = PointsOf(stretch);
  const TGridArray& T = stretch.T;
  for (std::size_t c = 0; c < curves_.size(); ++c) {
    if (!solutions_[c]) continue;
    const TGridArray& values = CurveValues(stretch, curves_[c]);
    for (std::size_t i = 0; i < points; ++i) solutions_[c]->Add(T[i], values[i]);
  }
  for (std::size_t e = 0; e < errorCurves_.size(); ++e) {
    if (!errors_[e]) continue;
    const ErrorCurveOf& of = errorCurves_[e];
    const MethodResults& method = stretch.Of(*of.method);
    const TGridArray& values = of.component == Component::Y ? method.Y : method.Z;
    const TGridArray& exact = of.component == Component::Y ? stretch.YExact : stretch.ZExact;
    for (std::size_t i = 0; i < points; ++i)
      errors_[e]->Add(T[i], SignedError(values[i], exact[i]));
  }
}

void CurveThinning::Append(CurveThinning&& later) {
  Joined(solutions_, later.solutions_);
  Joined(errors_, later.errors_);
}

ThinnedSolutions CurveThinning::TakeSolutions() { return Taken(solutions_); }

ThinnedErrors CurveThinning::TakeErrors() { return Taken(errors_); }

ThinnedSolutions ThinnedSolutionsOf(const RunResults& results, int columns) {
  const std::size_t points = PointsOf(results);
  // With no points there is no first or last grid value to read; the result still has an empty
  // list for each curve.
  if (points == 0) return ThinnedSolutions(CurvesOf(results.inputs.methods).size());
  CurveThinning thinning(results.inputs.methods, points, results.T.front(), results.T[points - 1],
                         columns, std::nullopt);
  thinning.Add(results);
  return thinning.TakeSolutions();
}

ThinnedErrors ThinnedErrorsOf(const RunResults& results, int columns) {
  const std::size_t points = PointsOf(results);
  if (points == 0) return ThinnedErrors(ErrorCurvesOf(results.inputs.methods).size());
  CurveThinning thinning(results.inputs.methods, points, results.T.front(), results.T[points - 1],
                         std::nullopt, columns);
  thinning.Add(results);
  return thinning.TakeErrors();
}

void ThinRecomputedPass(const RecomputedPass& pass, std::optional<int> solutionColumns,
                        ThinnedSolutions* solutions, std::optional<int> errorColumns,
                        ThinnedErrors* errors, int workers) {
  const std::size_t points = pass.Points();
  const MethodTable& methods = pass.Inputs().methods;
  // Sized before the return for an empty pass, so that the caller finds a list for every curve
  // even then.
  if (solutions != nullptr) *solutions = ThinnedSolutions(CurvesOf(methods).size());
  if (errors != nullptr) *errors = ThinnedErrors(ErrorCurvesOf(methods).size());
  if (points == 0) return;
  // Few steps are thinned without workers. A count given by the caller is taken as it is.
  if (workers == kAutomaticWorkers)
    workers = points - 1 < std::size_t(kConcurrentStepThreshold) ? 0 : UsableCores();
  // Pieces of about as many grid points each, each beginning where the pass
  // resumes, one a worker.
  const std::size_t resumePoints = pass.ResumePoints();
  // No more pieces than places to resume from, as a piece cannot begin anywhere else; even without
  // workers there is one.
  const std::size_t pieces =
      std::clamp<std::size_t>(std::size_t(std::max(workers, 1)), 1, resumePoints);
  std::vector<std::size_t> bounds;
  // Multiplying before dividing spreads the remainder: 10 resume points in 4 pieces begin at
  // stretches 0, 2, 5 and 7. The last bound is the grid's own end, where the final stretch may be
  // shorter.
  for (std::size_t p = 0; p < pieces; ++p)
    bounds.push_back(p * resumePoints / pieces * kPassStretchPoints);
  bounds.push_back(points);
  const double tFirst = pass.GridPointAt(0), tLast = pass.GridPointAt(points - 1);
  std::vector<CurveThinning> thinnings;
  // Solutions or errors are thinned only where both a place for the result and a column count are
  // given.
  for (std::size_t p = 0; p < pieces; ++p)
    thinnings.emplace_back(methods, points, tFirst, tLast,
                           solutions != nullptr ? solutionColumns : std::nullopt,
                           errors != nullptr ? errorColumns : std::nullopt, bounds[p]);
  TaskList tasks;
  std::vector<std::future<void>> done;
  // The tasks refer to bounds and thinnings, which are therefore complete by now and must not grow
  // while the tasks run. Each task writes to its own thinning only, so they need no lock.
  for (std::size_t p = 0; p < pieces; ++p)
    done.push_back(tasks.Add([&pass, &bounds, &thinnings, p] {
      pass.ForEachStretch(bounds[p], bounds[p + 1], [&thinnings, p](const PassStretch& stretch) {
        thinnings[p].Add(stretch.points);
      });
    }));
  {
    const TaskPool pool(std::move(tasks), workers > 0 && pieces > 1 ? int(pieces) : 0);
    // Waits for each piece in turn, so the joining below starts only when all are done.
    for (std::future<void>& piece : done) piece.get();  // raises a piece's fault
  }
  // In grid order, whichever piece finished first: a pixel column split between two neighbours is
  // merged only where one ends and the next begins.
  for (std::size_t p = 1; p < pieces; ++p) thinnings.front().Append(std::move(thinnings[p]));
  if (solutions != nullptr) *solutions = thinnings.front().TakeSolutions();
  if (errors != nullptr) *errors = thinnings.front().TakeErrors();
}
