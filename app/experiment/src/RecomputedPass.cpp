/*
 * Computes the grid, the exact solution and the methods' values of a run's N-step pass again, a
 * stretch at a time, from a few stored values. An object holds the inputs, the failures and, if it
 * was built from full arrays, the values at every kPassStretchPoints-th point; otherwise just the
 * initial ones. Compute and ForEachStretch start from the nearest stored values at or before the
 * point asked for, let March carry on from there, and cut off what was not asked for.
 */
#include "experiment/RecomputedPass.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "experiment/Problem.h"
#include "numerics/MyFunct.h"
#include "numerics/ProblemMarches.h"

namespace {

// The arrays of a stretch: the grid, the exact solution and each method's.
std::vector<TGridArray*> ArraysOf(RunResults& points) {
  // The pointers lead into points and hold until its methods are resized. YExact and ZExact are
  // left out without an exact solution: they are empty then, and erasing values from them would
  // run past their end.
  std::vector<TGridArray*> arrays{&points.T};
  if (points.hasExact) arrays.insert(arrays.end(), {&points.YExact, &points.ZExact});
  for (MethodResults& method : points.methods) arrays.insert(arrays.end(), {&method.Y, &method.Z});
  return arrays;
}

// Drops the first `count` values of each array.
void DropFirst(std::size_t count, const std::vector<TGridArray*>& arrays) {
  if (count == 0) return;
  for (TGridArray* values : arrays)
    values->erase(values->begin(), values->begin() + std::ptrdiff_t(count));
}

// The failures' steps counted from `count` points later.
void ShiftFailures(std::size_t count, RunResults& points) {
  // A failure at step 70 becomes step 20 once 50 points are dropped; one before the new first
  // point becomes 0, so no value of the stretch precedes it.
  for (MethodResults& method : points.methods)
    if (method.failure) method.failure->step = std::max(0, method.failure->step - int(count));
}

}  // namespace

// N steps have N + 1 points. The single entry of at_ gives each method the initial values at point
// 0.
RecomputedPass::RecomputedPass(const RunInputs& inputs)
    : inputs_(inputs),
      h_(StepOf(inputs, inputs.N)),
      points_(std::size_t(inputs.N) + 1),
      at_{Values(inputs.methods.size(), InitialValuesOf(inputs))},
      failures_(inputs.methods.size()) {}

// The other constructor runs first, so the object is already usable if this one returns early.
// Failures are copied because March does not look for them; it passes on those stored here.
RecomputedPass::RecomputedPass(const RunResults& results) : RecomputedPass(results.inputs) {
  for (std::size_t m = 0; m < inputs_.methods.size(); ++m)
    failures_[m] = results.Of(*inputs_.methods[m]).failure;
  // The length of the shortest array decides: values are picked from the arrays only if all of
  // them cover the whole pass, as the loop below indexes each without a check.
  std::size_t kept = results.T.size();
  for (const MethodDescription* method : inputs_.methods) {
    const MethodResults& of = results.Of(*method);
    kept = std::min({kept, of.Y.size(), of.Z.size()});
  }
  if (kept < points_) return;  // no arrays: the initial values alone
  at_.clear();
  // Entry k of at_ holds the values at point k * kPassStretchPoints, which is how the other
  // methods turn a point into an index.
  for (std::size_t i = 0; i < points_; i += kPassStretchPoints) {
    Values& values = at_.emplace_back();
    for (const MethodDescription* method : inputs_.methods) {
      const MethodResults& of = results.Of(*method);
      values.push_back({of.Y[i], of.Z[i]});
    }
  }
}

double RecomputedPass::GridPointAt(std::size_t i) const { return GridPointOf(inputs_, int(i), h_); }

// Gives the first point not below t, or points_ if there is none; the grid must ascend. With
// points 1, 1.5, 2 and t = 1.2, low and high go from 0, 3 to 0, 1 to 1, 1, and the answer is 1.
std::size_t RecomputedPass::LowerBound(double t) const {
  std::size_t low = 0, high = points_;  // the answer is in [low, high]
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (GridPointAt(middle) < t)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

// Fills the stretch with count points from first on; start must hold the methods' values at first.
// If next is given, it receives the values one point past the stretch, where the following one
// begins. The stretch may be one used before, since its sizes and failures are all set anew.
void RecomputedPass::March(std::size_t first, std::size_t count, const Values& start,
                           PassStretch& stretch, Values* next) const {
  RunResults& p = stretch.points;
  stretch.first = first;
  const MethodTable& methods = inputs_.methods;
  p.methods.resize(methods.size());
  p.hasExact = HasExactSolution(inputs_);
  for (std::size_t m = 0; m < methods.size(); ++m) {
    p.methods[m].method = methods[m];
    // Its step counted from the stretch's first point, so that the stretch's
    // ValuePoints are those before the failure.
    p.methods[m].failure = failures_[m];
    if (failures_[m]) p.methods[m].failure->step = std::max(0, failures_[m]->step - int(first));
  }
  // For count = 100 with next wanted, 101 values are marched in 100 steps; the one at index 100
  // goes to next and the arrays are cut back to 100.
  const std::size_t marched = count + (next != nullptr ? 1 : 0);
  for (TGridArray* values : {&p.T, &p.YExact, &p.ZExact}) values->resize(count);
  if (!p.hasExact)
    for (TGridArray* values : {&p.YExact, &p.ZExact}) values->clear();
  for (MethodResults& method : p.methods)
    for (TGridArray* values : {&method.Y, &method.Z}) values->resize(marched);
  // Comes after the sizes and failures are set, so an empty stretch is still complete; below,
  // index 0 has to exist.
  if (count == 0) return;
  const int from = int(first), steps = int(marched) - 1;
  if (const Problem* problem = TypedProblemOf(inputs_))
    ProblemGridAndExactFrom(problem->exact.get(), {problem->t0, h_}, from, int(count), p.T,
                            p.YExact, p.ZExact);
  else
    GridAndExactFrom(from, int(count), h_, p.T, p.YExact, p.ZExact);
  for (std::size_t m = 0; m < methods.size(); ++m) {
    MethodResults& method = p.methods[m];
    // The march carries on from element 0, so the start values have to be in place before it is
    // called.
    method.Y[0] = start[m][0];
    method.Z[0] = start[m][1];
    methods[m]->marchFrom(from, steps, h_, inputs_, method.Y, method.Z);
  }
  if (next == nullptr) return;
  next->clear();
  for (MethodResults& method : p.methods) {
    next->push_back({method.Y[count], method.Z[count]});
    for (TGridArray* values : {&method.Y, &method.Z}) values->resize(count);
  }
}

// A request past the end gives an empty stretch, and one that runs over the end is shortened. With
// first five points after a stored entry, the march begins at that entry and the five extra points
// are dropped; with the initial values alone it begins at point 0.
void RecomputedPass::Compute(std::size_t first, std::size_t count, PassStretch& stretch) const {
  if (first >= points_) {
    March(first, 0, {}, stretch, nullptr);
    return;
  }
  count = std::min(count, points_ - first);
  // The nearest values at or before `first` to resume from.
  const std::size_t resumeAt = std::min(first / kPassStretchPoints, at_.size() - 1);
  const std::size_t from = resumeAt * kPassStretchPoints;
  March(from, first + count - from, at_[resumeAt], stretch, nullptr);
  DropFirst(first - from, ArraysOf(stretch.points));
  ShiftFailures(first - from, stretch.points);
  // March set this to the point it resumed from, which may lie before the one asked for.
  stretch.first = first;
}

void RecomputedPass::ForEachStretch(const std::function<void(const PassStretch&)>& visit) const {
  ForEachStretch(0, points_, visit);
}

// Visits the points first to last - 1 in ascending order. One stretch object serves the whole
// loop, so visit must copy what it wants to keep.
void RecomputedPass::ForEachStretch(std::size_t first, std::size_t last,
                                    const std::function<void(const PassStretch&)>& visit) const {
  last = std::min(last, points_);
  if (first >= last) return;
  // From the nearest values at or before `first`, the stretches before it
  // computed and left out.
  const std::size_t resumeAt = std::min(first / kPassStretchPoints, at_.size() - 1);
  PassStretch stretch;
  Values start = at_[resumeAt];
  for (std::size_t from = resumeAt * kPassStretchPoints; from < last; from += kPassStretchPoints) {
    const std::size_t count = std::min(kPassStretchPoints, points_ - from);
    // The pass has no point after its last one, so no start for a further stretch is asked for
    // there.
    const bool more = from + count < points_;
    Values next;
    March(from, count, start, stretch, more ? &next : nullptr);
    // Done before the skip below, because a stretch that is left out still supplies the start of
    // the next.
    start = std::move(next);
    if (from + count <= first) continue;
    RunResults& p = stretch.points;
    // If the stretch covers points 100 to 199 and 150 to 179 are wanted, before is 50 and after is
    // 20, which leaves 30 points beginning at 150.
    const std::size_t before = first > from ? first - from : 0;
    const std::size_t after = from + count > last ? from + count - last : 0;
    if (before > 0 || after > 0) {
      for (TGridArray* values : ArraysOf(p)) {
        values->resize(values->size() - after);
        values->erase(values->begin(), values->begin() + std::ptrdiff_t(before));
      }
      ShiftFailures(before, p);
      stretch.first = from + before;
    }
    visit(stretch);
  }
}
