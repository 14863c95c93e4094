#include "experiment/RecomputedPass.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "numerics/MyFunct.h"

namespace {

// Drops the first `count` values of each array.
void DropFirst(std::size_t count, std::initializer_list<TGridArray*> arrays) {
  if (count == 0) return;
  for (TGridArray* values : arrays)
    values->erase(values->begin(), values->begin() + std::ptrdiff_t(count));
}

}  // namespace

RecomputedPass::RecomputedPass(const RunInputs& inputs)
    : inputs_(inputs),
      h_(StepSize(inputs.N)),
      points_(std::size_t(inputs.N) + 1),
      explicitAt_{{kInitialY, kInitialZ}},
      implicitAt_{{kInitialY, kInitialZ}} {}

RecomputedPass::RecomputedPass(const RunResults& results) : RecomputedPass(results.inputs) {
  const std::size_t kept = std::min({results.T.size(), results.YExpl.size(), results.ZExpl.size(),
                                     results.YImpl.size(), results.ZImpl.size()});
  if (kept < points_) return;  // no arrays: the initial values alone
  explicitAt_.clear();
  implicitAt_.clear();
  for (std::size_t i = 0; i < points_; i += kPassStretchPoints) {
    explicitAt_.push_back({results.YExpl[i], results.ZExpl[i]});
    implicitAt_.push_back({results.YImpl[i], results.ZImpl[i]});
  }
}

double RecomputedPass::GridPointAt(std::size_t i) const { return GridPoint(int(i), h_); }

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

void RecomputedPass::March(std::size_t first, std::size_t count, const TVector2& explicitStart,
                           const TVector2& implicitStart, PassStretch& stretch,
                           std::array<TVector2, 2>* next) const {
  RunResults& p = stretch.points;
  stretch.first = first;
  const std::size_t marched = count + (next != nullptr ? 1 : 0);
  for (TGridArray* values : {&p.T, &p.YExact, &p.ZExact}) values->resize(count);
  for (TGridArray* values : {&p.YExpl, &p.ZExpl, &p.YImpl, &p.ZImpl}) values->resize(marched);
  if (count == 0) return;
  const int from = int(first), steps = int(marched) - 1;
  GridAndExactFrom(from, int(count), h_, p.T, p.YExact, p.ZExact);
  p.YExpl[0] = explicitStart[0];
  p.ZExpl[0] = explicitStart[1];
  ExplicitStepsFrom(from, steps, h_, p.YExpl, p.ZExpl);
  p.YImpl[0] = implicitStart[0];
  p.ZImpl[0] = implicitStart[1];
  if (inputs_.toTolerance)
    ImplicitToToleranceFrom(from, steps, h_, inputs_.Eps, p.YImpl, p.ZImpl);
  else
    ImplicitFixedCountFrom(from, steps, inputs_.K, h_, p.YImpl, p.ZImpl);
  if (next == nullptr) return;
  *next = {TVector2{p.YExpl[count], p.ZExpl[count]}, TVector2{p.YImpl[count], p.ZImpl[count]}};
  for (TGridArray* values : {&p.YExpl, &p.ZExpl, &p.YImpl, &p.ZImpl}) values->resize(count);
}

void RecomputedPass::Compute(std::size_t first, std::size_t count, PassStretch& stretch) const {
  if (first >= points_) {
    March(first, 0, {}, {}, stretch, nullptr);
    return;
  }
  count = std::min(count, points_ - first);
  // The nearest values at or before `first` to resume from.
  const std::size_t resumeAt = std::min(first / kPassStretchPoints, explicitAt_.size() - 1);
  const std::size_t from = resumeAt * kPassStretchPoints;
  March(from, first + count - from, explicitAt_[resumeAt], implicitAt_[resumeAt], stretch, nullptr);
  RunResults& p = stretch.points;
  DropFirst(first - from, {&p.T, &p.YExpl, &p.ZExpl, &p.YExact, &p.ZExact, &p.YImpl, &p.ZImpl});
  stretch.first = first;
}

void RecomputedPass::ForEachStretch(const std::function<void(const PassStretch&)>& visit) const {
  ForEachStretch(0, points_, visit);
}

void RecomputedPass::ForEachStretch(std::size_t first, std::size_t last,
                                    const std::function<void(const PassStretch&)>& visit) const {
  last = std::min(last, points_);
  if (first >= last) return;
  // From the nearest values at or before `first`, the stretches before it
  // computed and left out.
  const std::size_t resumeAt = std::min(first / kPassStretchPoints, explicitAt_.size() - 1);
  PassStretch stretch;
  std::array<TVector2, 2> start{explicitAt_[resumeAt], implicitAt_[resumeAt]};
  for (std::size_t from = resumeAt * kPassStretchPoints; from < last; from += kPassStretchPoints) {
    const std::size_t count = std::min(kPassStretchPoints, points_ - from);
    const bool more = from + count < points_;
    std::array<TVector2, 2> next{};
    March(from, count, start[0], start[1], stretch, more ? &next : nullptr);
    start = next;
    if (from + count <= first) continue;
    RunResults& p = stretch.points;
    const std::size_t before = first > from ? first - from : 0;
    const std::size_t after = from + count > last ? from + count - last : 0;
    if (before > 0 || after > 0) {
      for (TGridArray* values :
           {&p.T, &p.YExpl, &p.ZExpl, &p.YExact, &p.ZExact, &p.YImpl, &p.ZImpl}) {
        values->resize(values->size() - after);
        values->erase(values->begin(), values->begin() + std::ptrdiff_t(before));
      }
      stretch.first = from + before;
    }
    visit(stretch);
  }
}
