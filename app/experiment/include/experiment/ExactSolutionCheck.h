#pragma once

// Whether a problem's exact solution solves it: at kExactSolutionCheckPoints
// points spread evenly over [t0, t1], both ends included, the residuals
// |y'(t) - f(t, y(t), z(t))| and |z'(t) - g(t, y(t), z(t))| (the derivatives
// of the typed solution exact, by the compiled tape), and at t0 the residuals
// |y(t0) - y0| and |z(t0) - z0|; each, computed in long double, must be at
// most kExactSolutionTolerance times the size of the values it compares.
//
// The size at t is the largest of |y|, |z|, |y'|, |z'|, |f| and |g| there,
// that of the initial values the largest of |y(t0)|, |z(t0)|, |y0| and |z0|:
// a residual is the difference of two of these.
// Relative to it, a correct solution leaves only the rounding of the
// evaluations, some 1e-19 per operation, 1e-13 even where the terms of f or g
// cancel by a factor of a million; a wrong sign, factor or constant leaves
// 1e-3 or more, a constant typed with 8 significant digits some 1e-8. The
// tolerance of 1e-9 lies between, far from both.

#include <optional>

#include "experiment/Problem.h"
#include "numerics/FloatingPointFaults.h"

inline constexpr int kExactSolutionCheckPoints = 33;
inline constexpr double kExactSolutionTolerance = 1e-9;

// What the exact solution fails.
enum class ExactSolutionPart {
  InitialY,   // y(t0) = y0
  InitialZ,   // z(t0) = z0
  EquationY,  // y' = f
  EquationZ,  // z' = g
};

struct ExactSolutionMismatch {
  ExactSolutionPart part;
  double t;         // where (t0 for the initial values)
  double residual;  // the absolute residual; NaN when `fault` is not None
  double size;      // the size of the values it is measured against
  // A floating-point fault evaluating the exact solution or f and g at t (a
  // solution not defined there): part is EquationY.
  FloatingPointFault fault = FloatingPointFault::None;
};

// The first failure, in the order initial y, initial z, then the points from
// t0 on, at each y' = f before z' = g; nothing when the solution passes or the
// problem has none. Leaves the floating-point flags clear.
std::optional<ExactSolutionMismatch> CheckExactSolution(const Problem& problem);
