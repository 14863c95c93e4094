#pragma once

// The N-step pass of a run computed again, a stretch of grid points at a
// time, without holding its arrays. The marches are deterministic and each
// step depends only on the values it starts from, so a stretch resumed from
// the values a march had at its first point has the bits the run's arrays
// held (MyFunct.h: the marches resumed at any grid point). A run kept for
// comparison keeps its values every kPassStretchPoints grid points in place
// of its arrays, and each stretch is computed from the nearest of them.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "experiment/RunInputs.h"
#include "experiment/RunResults.h"
#include "numerics/MyTypes.h"

// The grid points of a stretch ForEachStretch hands out, and the spacing of
// the values a pass resumes from: the rows of a block of the CSV file
// (kCsvRowsPerBlock), so that each block resumes where it begins.
inline constexpr std::size_t kPassStretchPoints = 1024;

// Grid points first .. first + points.T.size() - 1 of a pass: the grid, the
// exact solution and each method's solution of `points` (its methods in the
// order of the pass's inputs) hold them from index 0 on; its other members
// are left unset, but for hasExact (a problem without an exact solution has
// empty exact arrays) and each method's failure, whose step counts from the
// stretch's first point (so that ValuePoints() are the stretch's points
// before it, none when the failure came before the stretch).
struct PassStretch {
  std::size_t first = 0;
  RunResults points;
};

class RecomputedPass {
 public:
  // Of no run: no grid points.
  RecomputedPass() = default;
  // The N-step pass of a run with these inputs (inputs a run accepts,
  // CheckRunInputs) from the initial values, which are all it resumes from:
  // a stretch far from grid point 0 costs the march up to it.
  explicit RecomputedPass(const RunInputs& inputs);
  // The N-step pass of `results` with its values every kPassStretchPoints
  // grid points, taken from its arrays; a run that kept no arrays gives the
  // pass of its inputs, as above.
  explicit RecomputedPass(const RunResults& results);

  const RunInputs& Inputs() const { return inputs_; }
  // N + 1, or 0 for no run.
  std::size_t Points() const { return points_; }
  // T[i] as the run's grid holds it.
  double GridPointAt(std::size_t i) const;
  // The first grid point whose t is not less than `t`, as std::lower_bound
  // finds it in T; Points() when there is none.
  std::size_t LowerBound(double t) const;

  // Grid points first .. first + count - 1, as far as the pass goes, into
  // `stretch` (its arrays sized to them; none when `first` is beyond the
  // last point).
  void Compute(std::size_t first, std::size_t count, PassStretch& stretch) const;
  // Every grid point in order, in stretches of kPassStretchPoints (the last
  // one shorter), each computed from where the one before ended and handed
  // to `visit`, which must not keep a reference to it.
  void ForEachStretch(const std::function<void(const PassStretch&)>& visit) const;
  // The same for grid points first .. last - 1 alone, as far as the pass
  // goes: the stretches end where those of the whole pass end.
  void ForEachStretch(std::size_t first, std::size_t last,
                      const std::function<void(const PassStretch&)>& visit) const;
  // How many grid points it resumes from: 0, kPassStretchPoints,
  // 2 kPassStretchPoints, ..., as many as it keeps the values of (one, grid
  // point 0, for a pass of inputs). A stretch from one of them costs its own
  // steps alone.
  std::size_t ResumePoints() const { return at_.size(); }

 private:
  // Each method's values at one grid point, in the order of the methods.
  using Values = std::vector<TVector2>;

  // The grid points first .. first + count - 1 into `stretch`, each method's
  // march resumed from its values at `first`; with `next`, also their values
  // at grid point first + count (which must exist) into it.
  void March(std::size_t first, std::size_t count, const Values& start, PassStretch& stretch,
             Values* next) const;

  RunInputs inputs_;
  double h_ = 0;
  std::size_t points_ = 0;
  // The methods' values at grid points 0, kPassStretchPoints,
  // 2 kPassStretchPoints, ...
  std::vector<Values> at_;
  // Where a fault ended each method's pass in the run, by its place.
  std::vector<std::optional<MethodFailure>> failures_;
};
