#include "experiment/Methods.h"

#include <algorithm>
#include <cstddef>

#include "experiment/RunInputs.h"

namespace {

// Arrays are sized and first touched by the march that fills them, so that
// their pages are faulted in on its thread.
TGridArray Started(int n, double start) {
  TGridArray values(std::size_t(n) + 1);
  values[0] = start;
  return values;
}

NewtonIterations Iterations(const RunInputs& mode, int K, long long total, bool epsNotReached,
                            int steps) {
  NewtonIterations iterations;
  iterations.largest = mode.toTolerance ? K : std::max(mode.K, 0);
  iterations.mean = steps > 0 ? static_cast<double>(total) / steps : 0;
  iterations.epsNotReached = epsNotReached;
  return iterations;
}

}  // namespace

namespace explicit_euler {

MethodMarch OnGrid(int n, double h, const RunInputs&, const TGridArray&, const TVector2& start) {
  MethodMarch march;
  march.Y = Started(n, start[0]);
  march.Z = Started(n, start[1]);
  // Each step computes its grid point with the bits the grid holds.
  ExplicitStepsFrom(0, n, h, march.Y, march.Z);
  march.end = {march.Y[std::size_t(n)], march.Z[std::size_t(n)]};
  return march;
}

MethodMarch ToEnd(int n, double h, const RunInputs&, const TVector2& start) {
  MethodMarch march;
  march.end = start;
  ExplicitStepsToEnd(n, h, march.end[0], march.end[1]);
  return march;
}

void From(int first, int count, double h, const RunInputs&, TGridArray& Y, TGridArray& Z) {
  ExplicitStepsFrom(first, count, h, Y, Z);
}

}  // namespace explicit_euler

namespace implicit_euler {

MethodMarch OnGrid(int n, double h, const RunInputs& mode, const TGridArray& T,
                   const TVector2& start) {
  MethodMarch march;
  int K = mode.K;  // the largest count of a step in tolerance mode
  bool epsNotReached = false;
  march.Y = Started(n, start[0]);
  march.Z = Started(n, start[1]);
  if (mode.toTolerance)
    ImplicitToTolerance(n, K, T, h, mode.Eps, march.Y, march.Z, &epsNotReached,
                        &march.stepIterations);
  else
    ImplicitFixedCount(n, mode.K, T, h, march.Y, march.Z, &march.stepIterations);
  long long total = 0;
  for (int count : march.stepIterations) total += count;
  march.end = {march.Y[std::size_t(n)], march.Z[std::size_t(n)]};
  march.iterationCount = K;
  march.iterations = Iterations(mode, K, total, epsNotReached, n);
  return march;
}

MethodMarch ToEnd(int n, double h, const RunInputs& mode, const TVector2& start) {
  MethodMarch march;
  int K = mode.K;
  long long total = 0;
  bool epsNotReached = false;
  march.end = start;
  if (mode.toTolerance)
    ImplicitToToleranceToEnd(n, K, h, mode.Eps, march.end[0], march.end[1], &epsNotReached, &total);
  else
    ImplicitFixedCountToEnd(n, mode.K, h, march.end[0], march.end[1], &total);
  march.iterationCount = K;
  march.iterations = Iterations(mode, K, total, epsNotReached, n);
  return march;
}

void From(int first, int count, double h, const RunInputs& mode, TGridArray& Y, TGridArray& Z) {
  if (mode.toTolerance)
    ImplicitToToleranceFrom(first, count, h, mode.Eps, Y, Z);
  else
    ImplicitFixedCountFrom(first, count, mode.K, h, Y, Z);
}

int Step(TVector2& X, const RunInputs& mode, double t, double h, bool& limitReached,
         NewtonLoopObserver& observer) {
  if (mode.toTolerance) return ImplicitToToleranceStep(X, mode.Eps, t, h, limitReached, observer);
  ImplicitFixedCountStep(X, mode.K, t, h, observer);
  return std::max(mode.K, 0);
}

}  // namespace implicit_euler

const MethodTable& ShippedMethods() {
  static const MethodTable methods(kShippedMethodRows.begin(), kShippedMethodRows.end());
  return methods;
}

const MethodDescription* FirstNewtonMethod(const MethodTable& methods) {
  for (const MethodDescription* method : methods)
    if (method->UsesNewton()) return method;
  return nullptr;
}
