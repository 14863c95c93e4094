#include "experiment/SolutionErrors.h"

#include <cmath>
#include <cstddef>

namespace {

std::vector<double> Differences(const TGridArray& values, const TGridArray& exact) {
  const std::size_t count = values.size() < exact.size() ? values.size() : exact.size();
  std::vector<double> differences(count);
  for (std::size_t i = 0; i < count; ++i) differences[i] = SignedError(values[i], exact[i]);
  return differences;
}

}  // namespace

double AbsoluteDifference(double a, double b) {
  return static_cast<double>(std::fabs(static_cast<long double>(a) - b));
}

double LargerDifference(const TVector2& a, const TVector2& b) {
  const double y = AbsoluteDifference(a[0], b[0]);
  const double z = AbsoluteDifference(a[1], b[1]);
  return y > z ? y : z;
}

ErrorCurves SignedErrors(const RunResults& results) {
  return {Differences(results.YExpl, results.YExact), Differences(results.ZExpl, results.ZExact),
          Differences(results.YImpl, results.YExact), Differences(results.ZImpl, results.ZExact)};
}
