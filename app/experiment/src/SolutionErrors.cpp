/*
 * Measures how far computed values lie from others, for single numbers, for pairs and for whole
 * curves of a run's methods.
 */
#include "experiment/SolutionErrors.h"

#include <cmath>
#include <cstddef>

namespace {

std::vector<double> Differences(const TGridArray& values, const TGridArray& exact,
                                std::size_t points) {
  // The shortest of the three lengths wins: 11 values, 11 exact ones and 4 points give 4
  // differences, and an empty exact array gives none.
  std::size_t count = values.size() < exact.size() ? values.size() : exact.size();
  if (points < count) count = points;
  std::vector<double> differences(count);
  for (std::size_t i = 0; i < count; ++i) differences[i] = SignedError(values[i], exact[i]);
  return differences;
}

}  // namespace

double AbsoluteDifference(double a, double b) {
  // Subtracts in long double and rounds to double only at the end.
  return static_cast<double>(std::fabs(static_cast<long double>(a) - b));
}

double LargerDifference(const TVector2& a, const TVector2& b) {
  const double y = AbsoluteDifference(a[0], b[0]);
  const double z = AbsoluteDifference(a[1], b[1]);
  return y > z ? y : z;
}

std::vector<ErrorCurves> SignedErrors(const RunResults& results) {
  std::vector<ErrorCurves> errors;
  for (const MethodResults& method : results.methods)
    errors.push_back({method.method, Differences(method.Y, results.YExact, method.ValuePoints()),
                      Differences(method.Z, results.ZExact, method.ValuePoints())});
  return errors;
}
