#pragma once

// A run's curves as the charts draw them: the solutions and the signed errors
// along t of its methods, each thinned to the pixel columns of its chart
// (SeriesThinning), from the run's arrays or from its N-step pass computed
// again a stretch at a time (RecomputedPass), with the same points either way.

#include <QList>
#include <QPointF>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/RecomputedPass.h"
#include "experiment/RunPasses.h"
#include "experiment/RunResults.h"
#include "window/chart/SeriesDecimation.h"

// A run's solutions in the order of its curves (CurvesOf its methods).
using ThinnedSolutions = std::vector<QList<QPointF>>;

// A signed error curve: a method's solution minus the exact one, of one
// component.
struct ErrorCurveOf {
  const MethodDescription* method;
  Component component;
};
// The error curves of a run of `methods` in the error chart's order: each
// method's Y, then its Z, in the table's order.
std::vector<ErrorCurveOf> ErrorCurvesOf(const MethodTable& methods);
// A run's signed errors in the order of ErrorCurvesOf its methods.
using ThinnedErrors = std::vector<QList<QPointF>>;

// The curves of one pass thinned as its grid points come, a stretch at a
// time: the solutions, the errors, or both.
class CurveThinning {
 public:
  // For a pass of `methods` of `points` grid points from t = tFirst to
  // t = tLast, given from grid point `first` on; no columns leaves that kind
  // of curve out (each curve empty).
  CurveThinning(const MethodTable& methods, std::size_t points, double tFirst, double tLast,
                std::optional<int> solutionColumns, std::optional<int> errorColumns,
                std::size_t first = 0);

  // The grid points that follow those given before: the grid and the
  // solutions of `stretch` from index 0.
  void Add(const RunResults& stretch);
  // Joins the thinning of the grid points that follow to this one
  // (SeriesThinning::Append).
  void Append(CurveThinning&& later);

  ThinnedSolutions TakeSolutions();
  ThinnedErrors TakeErrors();

 private:
  std::vector<CurveDescription> curves_;
  std::vector<ErrorCurveOf> errorCurves_;
  std::vector<std::optional<SeriesThinning>> solutions_;
  std::vector<std::optional<SeriesThinning>> errors_;
};

// From the arrays of a run that kept them (empty curves for one that did
// not), a curve for each of its methods' curves.
ThinnedSolutions ThinnedSolutionsOf(const RunResults& results, int columns);
ThinnedErrors ThinnedErrorsOf(const RunResults& results, int columns);

// From a pass computed again, in one march for both kinds; no columns
// leaves a kind out. The pass is cut into pieces at grid points it resumes
// from, each computed and thinned on a worker thread of its own and the
// pieces joined in order: the same points on any number of threads.
// `workers` as RunPasses takes them: kAutomaticWorkers for one a CPU the
// process may use (none below kConcurrentStepThreshold steps), 0 for the
// calling thread alone.
void ThinRecomputedPass(const RecomputedPass& pass, std::optional<int> solutionColumns,
                        ThinnedSolutions* solutions, std::optional<int> errorColumns,
                        ThinnedErrors* errors, int workers = kAutomaticWorkers);

// The errors of a kept run as the chart draws them, and the run's label.
struct KeptErrors {
  std::string label;
  MethodTable methods;  // the kept run's, whose error curves `curves` are
  ThinnedErrors curves;
};
