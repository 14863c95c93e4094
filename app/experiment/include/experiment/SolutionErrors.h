#pragma once

// How far one solution is from another: the differences the step-halving
// estimate is formed from, the true errors against the exact solution, and
// the signed errors along the grid. Each difference is taken in long double
// and rounded to double once.

#include <vector>

#include "experiment/RunResults.h"
#include "numerics/MyTypes.h"

// |a - b|
double AbsoluteDifference(double a, double b);

// The larger of |a_Y - b_Y| and |a_Z - b_Z|: the step-halving estimate when
// a and b are the ends of the N- and 2N-step passes, the true error when b is
// the exact solution.
double LargerDifference(const TVector2& a, const TVector2& b);

// value - exact: a signed error.
inline double SignedError(double value, double exact) {
  return static_cast<double>(static_cast<long double>(value) - exact);
}

// The signed errors of a method's N-step pass at every grid point, Y - Y
// exact and Z - Z exact; empty when the run kept no arrays or its problem has
// no exact solution, and only up to the fault that ended a method
// (MethodResults::ValuePoints).
struct ErrorCurves {
  const MethodDescription* method = nullptr;
  std::vector<double> Y, Z;
};
// Each method's, in the order of the run's methods.
std::vector<ErrorCurves> SignedErrors(const RunResults& results);
