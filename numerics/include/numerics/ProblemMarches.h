#pragma once

// The explicit and the implicit Euler method, Heun's method and the
// trapezoidal rule for a typed problem
//   y' = f(t, y, z),  z' = g(t, y, z)  on [t0, t1]
// compiled into a CompiledSystem, on the grid t0 + i h with h = (t1 - t0) / n,
// with the exercise's shapes (MyFunct.h): marches on a grid, to the end, and
// resumed at any grid point, and a traced step. The exercise keeps its own
// compiled formulas; these serve every other problem.
//
// Each formula is evaluated in long double and rounded to double where its
// result is stored, as the exercise's are:
//   explicit:  Y[i+1] = h f(t_i, Y[i], Z[i]) + Y[i], Z likewise with g;
//   implicit:  Newton's method for X = (Y, Z) at t = t_{i+1} from the
//              previous step's result, each update the solution of
//              J(X) X_new = J(X) X - F(X), F = (Y - Yold - h f, Z - Zold - h g),
//              J = I - h d(f, g)/d(y, z) from the tape's derivatives, solved by
//              the exercise's elimination (GaussSolve);
//   Heun:      the explicit step as the predictor P, then
//              Y[i+1] = (h / 2) (f(t_i, Y[i], Z[i]) + f(t_{i+1}, P)) + Y[i],
//              Z likewise with g;
//   trapezoid: Newton's method as the implicit one's with
//              F = (Y - Yold - h/2 (f(t_i, old) + f), Z - Zold - h/2 (g(t_i, old) + g))
//              and J = I - h/2 d(f, g)/d(y, z) at (t_{i+1}, X);
// Newton's method stops as the exercise's does: K iterations, the iterations
// that could only repeat a cycle skipped, or while the larger change exceeds
// Eps from kInitialToleranceChange on, at most kMaxNewtonIterations times;
// the counts are the exercise's.
//
// A floating-point fault (a division by zero, an invalid operation, an
// overflow) in a step ends the march there and is handed back, not thrown: a
// typed problem's method that fails leaves the others to go on. The values
// of the steps before it are kept; the arrays after it hold the last of them.
// Every step of a march that a fault did not end has the same bits on every
// thread and machine.

#include <optional>
#include <vector>

#include "numerics/CompiledSystem.h"
#include "numerics/FloatingPointFaults.h"
#include "numerics/MyFunct.h"
#include "numerics/MyTypes.h"

// The step of a march a fault ended: `step` from 1, the step from grid point
// step - 1 to grid point step (of the whole grid, also for a march resumed at
// a later grid point).
struct StepFault {
  int step = 0;
  FloatingPointFault fault = FloatingPointFault::None;
};

// A problem's interval and initial values, as numbers.
struct ProblemGrid {
  double t0 = 0;
  double h = 0;
};

// h = (t1 - t0) / n, stored as a double; n = 0 raises a division by zero.
double ProblemStepSize(double t0, double t1, int n);
// The grid point i h + t0.
double ProblemGridPoint(int i, const ProblemGrid& grid);

// The exact solution at t, each value rounded to double; a fault throws
// FloatingPointError.
TVector2 ProblemExactAt(const CompiledCurve& exact, double t);
// The grid points first + k and the exact solution there, k = 0..count-1,
// into T[k], Y[k] and Z[k] (with no exact solution, T alone); a fault throws
// FloatingPointError.
void ProblemGridAndExactFrom(const CompiledCurve* exact, const ProblemGrid& grid, int first,
                             int count, TGridArray& T, TGridArray& Y, TGridArray& Z);

// What a march of Newton's method counts: the largest count of a step (-1
// when it took no step), their sum, and whether a step to Eps stopped at the
// limit with its change still above Eps. A count is the exercise's (K per
// step in fixed mode, 0 when K <= 0).
struct ProblemNewtonCounts {
  int largest = -1;
  long long total = 0;
  bool epsNotReached = false;
};

// How the implicit method iterates: K a step (toTolerance false) or to Eps.
struct ProblemNewtonMode {
  bool toTolerance = true;
  int K = 0;
  double Eps = 0;
};

// The steps from grid point `first` on, `count` of them, resumed from Y[0],
// Z[0] (the values at grid point first); the values at grid point first + k
// go to Y[k], Z[k], k = 1..count. A march on the whole grid is the one from
// grid point 0 with count n.
std::optional<StepFault> ProblemExplicitFrom(const CompiledSystem& system, const ProblemGrid& grid,
                                             int first, int count, TGridArray& Y, TGridArray& Z);
// The same for the implicit method; *countOfStep, when given, gets the count
// of each step at index k - 1 for the step to first + k (sized count).
std::optional<StepFault> ProblemImplicitFrom(const CompiledSystem& system, const ProblemGrid& grid,
                                             const ProblemNewtonMode& mode, int first, int count,
                                             TGridArray& Y, TGridArray& Z,
                                             ProblemNewtonCounts* counts = nullptr,
                                             std::vector<int>* countOfStep = nullptr);

// The marches of n steps from grid point 0 whose values are needed at their
// end only: Y, Z hold the initial values on entry and the values at the last
// grid point on return, or, after a fault, those at the last grid point the
// march reached.
std::optional<StepFault> ProblemExplicitToEnd(const CompiledSystem& system, const ProblemGrid& grid,
                                              int n, double& Y, double& Z);
std::optional<StepFault> ProblemImplicitToEnd(const CompiledSystem& system, const ProblemGrid& grid,
                                              const ProblemNewtonMode& mode, int n, double& Y,
                                              double& Z, ProblemNewtonCounts* counts = nullptr);

// One implicit step from X to t, X the previous step's result, by the loop of
// the marches above with every update reported to `observer`: X becomes the
// step's result. Returns the step's count and sets epsNotReached when a step
// to Eps stopped at the limit. A fault throws FloatingPointError.
int ProblemImplicitStep(const CompiledSystem& system, const ProblemNewtonMode& mode, TVector2& X,
                        double t, double h, bool& epsNotReached, NewtonLoopObserver& observer);

// Heun's method and the trapezoidal rule in the shapes above: on a stretch,
// to the end, and a traced step of the trapezoidal rule from X at tOld (the
// grid point before t) to t.
std::optional<StepFault> ProblemHeunFrom(const CompiledSystem& system, const ProblemGrid& grid,
                                         int first, int count, TGridArray& Y, TGridArray& Z);
std::optional<StepFault> ProblemHeunToEnd(const CompiledSystem& system, const ProblemGrid& grid,
                                          int n, double& Y, double& Z);
std::optional<StepFault> ProblemTrapezoidFrom(const CompiledSystem& system, const ProblemGrid& grid,
                                              const ProblemNewtonMode& mode, int first, int count,
                                              TGridArray& Y, TGridArray& Z,
                                              ProblemNewtonCounts* counts = nullptr,
                                              std::vector<int>* countOfStep = nullptr);
std::optional<StepFault> ProblemTrapezoidToEnd(const CompiledSystem& system,
                                               const ProblemGrid& grid,
                                               const ProblemNewtonMode& mode, int n, double& Y,
                                               double& Z, ProblemNewtonCounts* counts = nullptr);
int ProblemTrapezoidStep(const CompiledSystem& system, const ProblemNewtonMode& mode, TVector2& X,
                         double tOld, double t, double h, bool& epsNotReached,
                         NewtonLoopObserver& observer);
