/*
 * Tests a claimed exact solution numerically: samples it at evenly spaced points of [t0, t1] and
 * compares its derivatives with the right-hand sides of the system, and its values at t0 with the
 * initial ones. The first deviation found ends the check and is returned with its place, amount
 * and scale. An empty result means that the curve passed or that the problem has none.
 */
#include "experiment/ExactSolutionCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/CompiledSystem.h"

namespace {

// A NaN among the values is skipped, because std::max keeps `largest` when the comparison is
// false; it is the residual that carries a NaN on to Small.
long double Largest(std::initializer_list<long double> values) {
  long double largest = 0;
  for (const long double v : values) largest = std::max(largest, std::fabs(v));
  return largest;
}

// Whether `residual` is within the tolerance of `size`; a NaN is not.
bool Small(long double residual, long double size) {
  // The bound is inclusive, so a zero residual passes even where the size is zero.
  return residual <= static_cast<long double>(kExactSolutionTolerance) * size;
}

}  // namespace

std::optional<ExactSolutionMismatch> CheckExactSolution(const Problem& problem) {
  if (!problem.exact) return std::nullopt;
  const CompiledCurve& exact = *problem.exact;
  const CompiledSystem& system = *problem.system;
  const long double t0 = problem.t0;
  const long double t1 = problem.t1;
  constexpr int kIntervals = kExactSolutionCheckPoints - 1;

  for (int k = 0; k <= kIntervals; ++k) {
    // The last point is t1 itself, since the rounded sum could miss the end of the interval
    // slightly.
    const long double t = k == kIntervals ? t1 : t0 + (t1 - t0) * k / kIntervals;
    CurveSample curve{};
    SystemValues values{};
    ClearFloatingPointFaults();
    try {
      exact.Evaluate(t, curve);
      system.EvaluateValues(t, curve.y, curve.z, values.f, values.g);
    } catch (const FloatingPointError& e) {
      ClearFloatingPointFaults();
      // A fault in either evaluation is reported under EquationY, with a NaN residual and size 0;
      // the fault code tells it from a real deviation.
      return ExactSolutionMismatch{ExactSolutionPart::EquationY, static_cast<double>(t),
                                   std::numeric_limits<double>::quiet_NaN(), 0, e.fault()};
    }
    const long double size = Largest({curve.y, curve.z, curve.dy, curve.dz, values.f, values.g});
    // At k = 0, t equals t0, so the initial values are compared here, on a scale without the
    // derivatives.
    if (k == 0) {
      const long double initialSize = Largest({curve.y, curve.z, problem.y0, problem.z0});
      const long double dy = std::fabs(curve.y - problem.y0);
      if (!Small(dy, initialSize))
        return ExactSolutionMismatch{ExactSolutionPart::InitialY, problem.t0,
                                     static_cast<double>(dy), static_cast<double>(initialSize)};
      const long double dz = std::fabs(curve.z - problem.z0);
      if (!Small(dz, initialSize))
        return ExactSolutionMismatch{ExactSolutionPart::InitialZ, problem.t0,
                                     static_cast<double>(dz), static_cast<double>(initialSize)};
    }
    const long double ry = std::fabs(curve.dy - values.f);
    if (!Small(ry, size))
      return ExactSolutionMismatch{ExactSolutionPart::EquationY, static_cast<double>(t),
                                   static_cast<double>(ry), static_cast<double>(size)};
    const long double rz = std::fabs(curve.dz - values.g);
    if (!Small(rz, size))
      return ExactSolutionMismatch{ExactSolutionPart::EquationZ, static_cast<double>(t),
                                   static_cast<double>(rz), static_cast<double>(size)};
  }
  ClearFloatingPointFaults();
  return std::nullopt;
}
