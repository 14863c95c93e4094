#pragma once

// The model problem on t in [1, 2]
//   y' = z / t,  z' = z (2z + y - 1) / ((y - 1) t),  y(1) = 0.5, z(1) = 0.25,
// solved by the explicit Euler method, by the implicit Euler method with
// Newton's method for each step, by the two second-order methods beside them
// (Heun's method and the trapezoidal rule, at the end of this file), and by
// its exact solution
//   y = t / (t + 1),  z = t / (t + 1)^2.
//
// Every formula is evaluated in long double and rounded to double where its
// result is stored, in the order of operations written below; the last bits of
// every result depend on it. A division by zero, an invalid operation or an
// overflow throws FloatingPointError. The arrays must be large enough for the
// indices a routine writes; the drivers and FillGrid check that once per call.

#include <vector>

#include "numerics/FloatingPointFaults.h"
#include "numerics/MyTypes.h"

inline constexpr double kInitialY = 0.5;
inline constexpr double kInitialZ = 0.25;

// The change the tolerance loop of each step starts from. It only has to
// exceed Eps so that at least one iteration runs; the value is the one the
// exercise fixes, and with it an Eps of 15300 or more performs no iteration.
inline constexpr double kInitialToleranceChange = 15300.0;

// The tolerance loop of one step stops after this many Newton iterations even
// when the change has not fallen to Eps; the last iterate is kept.
inline constexpr int kMaxNewtonIterations = 100;

// h = 1 / n, stored as a double; n = 0 raises a division by zero.
double StepSize(int n);

// T[i] = i * h + 1 for i = 0..n; nothing when n < 0.
void FillGrid(int n, TGridArray& T, double h);
// The grid point i * h + 1, with the bits FillGrid stores at T[i].
double GridPoint(int i, double h);

// YExpl[i+1] = h * ZExpl[i] / T[i] + YExpl[i]
void ExplicitStepY(int i, double h, const TGridArray& T, TGridArray& YExpl,
                   const TGridArray& ZExpl);
// ZExpl[i+1] = (h * ZExpl[i]) * (2 * ZExpl[i] + YExpl[i] - 1) / ((YExpl[i] - 1) * T[i]) + ZExpl[i]
void ExplicitStepZ(int i, double h, const TGridArray& T, const TGridArray& YExpl,
                   TGridArray& ZExpl);
// YExact[i+1] = T[i+1] / (T[i+1] + 1)
void ExactStepY(int i, const TGridArray& T, TGridArray& YExact);
// ZExact[i+1] = T[i+1] / ((T[i+1] + 1) * (T[i+1] + 1))
void ExactStepZ(int i, const TGridArray& T, TGridArray& ZExact);

// For i = 0..n-1: ExplicitStepY, ExplicitStepZ, ExactStepY, ExactStepZ.
void ExplicitAndExactSteps(int n, double h, const TGridArray& T, TGridArray& YExpl,
                           TGridArray& ZExpl, TGridArray& YExact, TGridArray& ZExact);

// For i = 0..n-1: ExactStepY, ExactStepZ; the exact solution on its own, with
// the bits ExplicitAndExactSteps stores beside the explicit one.
void ExactSteps(int n, const TGridArray& T, TGridArray& YExact, TGridArray& ZExact);

// Jacobian of the implicit step equations at (Y, Z), with t = t_{i+1}:
// J11 = 1, J12 = -h / t, J21 = 2hZZ / ((Y-1)(Y-1) t), J22 = 1 - h (4Z + (Y-1)) / ((Y-1) t).
void JacobianMatrix(TMatrix2& J, double h, double t, double Y, double Z);
// F1 = (Y - Yold) - (h Z) / t
double ResidualY(double h, double t, double Y, double Z, double Yold);
// F2 = (Z - Zold) - ((h Z) ((2Z + Y) - 1)) / ((Y - 1) t)
double ResidualZ(double h, double t, double Y, double Z, double Zold);

// r = M v for the leading n x n block (n <= 2); n <= 0 leaves r untouched.
void MatVecProduct(int n, const TMatrix2& M, const TVector2& v, TVector2& r);
// Solves M x = b by elimination without pivoting, each pivot row scaled to a
// unit diagonal; M and b are overwritten. A zero pivot divides by zero.
void GaussSolve(int n, TMatrix2& M, TVector2& x, TVector2& b);

// One Newton iteration for the step to t: X becomes the solution of
// J(X) X_new = J(X) X - F(X).
void NewtonUpdate(TVector2& X, double Yold, double Zold, double t, double h);

// The optional outputs below are written only by a march that completes.
// *stepIterations gets one count per step, the step from t_i to t_{i+1} at
// index i; *totalIterations the sum of the counts of all steps. A count is the
// number of Newton iterations the method performs in that step; where an
// iterate repeats and the driver skips the iterations that could only repeat
// it, the skipped ones count as performed.

// K Newton iterations per step (none when K <= 0), starting each step from
// the previous step's result; writes YImpl, ZImpl at 1..n. The bits are those
// of performing all K, but a step stops computing once its iterates cycle, so
// every K takes about as long as a few dozen. Every step counts K iterations,
// 0 when K <= 0.
void ImplicitFixedCount(int n, int K, const TGridArray& T, double h, TGridArray& YImpl,
                        TGridArray& ZImpl, std::vector<int>* stepIterations = nullptr);

// Iterates each step while the larger change of Y and Z exceeds Eps, at most
// kMaxNewtonIterations times; K becomes the largest count of any step (-1 when
// n <= 0). *epsNotReached, when given, is set to whether any step stopped at
// the limit with its change still above Eps.
void ImplicitToTolerance(int n, int& K, const TGridArray& T, double h, double Eps,
                         TGridArray& YImpl, TGridArray& ZImpl, bool* epsNotReached = nullptr,
                         std::vector<int>* stepIterations = nullptr);

// What the Newton loop of one implicit step reports as it goes, to whoever
// lists its iterates; the drivers' own loops report to nobody, at no cost.
class NewtonLoopObserver {
 public:
  virtual ~NewtonLoopObserver() = default;
  // X after the update that ends iteration `iteration` (from 1) of the step.
  virtual void Iterated(int iteration, const TVector2& X) = 0;
  // The iterate after `iteration` updates repeats the one `period` updates
  // before it (period 1: a fixed point), so the iterates from there on go
  // round with that period. The fixed-count loop then performs only the
  // updates that end where all K would, and reports none of them.
  virtual void Repeats(int iteration, int period) = 0;
};

// One step of ImplicitFixedCount from X to t, X the previous step's result:
// X becomes this step's result, by the same loop, with every update reported.
void ImplicitFixedCountStep(TVector2& X, int K, double t, double h, NewtonLoopObserver& observer);

// One step of ImplicitToTolerance from X to t likewise; returns the step's
// count and sets epsNotReached when the step stopped at the limit.
int ImplicitToToleranceStep(TVector2& X, double Eps, double t, double h, bool& epsNotReached,
                            NewtonLoopObserver& observer);

// The marches of a pass whose values are needed at its end only: the same
// steps, in the same order and with the same bits as the marches above on a
// grid filled by FillGrid(n, T, h), but with each grid point i * h + 1
// computed where it is used and only the current values kept. Y and Z hold
// the initial values on entry and the values at t = 1 + n * h on return (they
// are left as they were when the march ends in an error).

// The explicit Euler steps of ExplicitAndExactSteps, without the exact ones.
void ExplicitStepsToEnd(int n, double h, double& Y, double& Z);

// ImplicitFixedCount without the arrays.
void ImplicitFixedCountToEnd(int n, int K, double h, double& Y, double& Z,
                             long long* totalIterations = nullptr);

// ImplicitToTolerance without the arrays; K and *epsNotReached as there.
void ImplicitToToleranceToEnd(int n, int& K, double h, double Eps, double& Y, double& Z,
                              bool* epsNotReached = nullptr, long long* totalIterations = nullptr);

// The marches of a stretch of a pass, resumed at any grid point: the steps
// from grid point `first` of the grid of h on, `count` of them, with the same
// bits as the marches above on a grid filled by FillGrid(n, T, h) (each step
// depends on the values it starts from and its grid points alone). Y[0] and
// Z[0] hold the values at grid point `first`; the values at grid point
// first + k go to Y[k] and Z[k], k = 1..count.

// The explicit Euler steps of ExplicitAndExactSteps.
void ExplicitStepsFrom(int first, int count, double h, TGridArray& Y, TGridArray& Z);
// The steps of ImplicitFixedCount.
void ImplicitFixedCountFrom(int first, int count, int K, double h, TGridArray& Y, TGridArray& Z);
// The steps of ImplicitToTolerance.
void ImplicitToToleranceFrom(int first, int count, double h, double Eps, TGridArray& Y,
                             TGridArray& Z);
// The grid points first + k and the exact solution there, k = 0..count-1, into
// T[k], YExact[k] and ZExact[k], with the bits FillGrid and the exact march
// store (at grid point 0 the initial values, which a march starts from).
void GridAndExactFrom(int first, int count, double h, TGridArray& T, TGridArray& YExact,
                      TGridArray& ZExact);

// The second-order partners of the two Euler methods, in the shapes of the
// marches above: resumed at any grid point (the march on a whole grid is the
// one from grid point 0), to the end, and, for the trapezoidal rule, a traced
// step. The slopes of the problem, dY = Z / t and
// dZ = (Z ((2Z + Y) - 1)) / ((Y - 1) t), are evaluated in long double and
// never stored.
//
// Heun's method (the explicit trapezoidal rule), order 2: from (Y, Z) at t_i
// the predictor is the explicit Euler step (ExplicitStepY, ExplicitStepZ,
// stored), then
//   Y[i+1] = (h / 2) (dY(t_i, Y, Z) + dY(t_{i+1}, predictor)) + Y[i],
//   Z[i+1] = (h / 2) (dZ(t_i, Y, Z) + dZ(t_{i+1}, predictor)) + Z[i].
//
// The trapezoidal rule (implicit, Crank-Nicolson), order 2: X = (Y, Z) at
// t_{i+1} solves
//   F1 = (Y - Y[i]) - (h / 2) (dY(t_i, Y[i], Z[i]) + Z / t_{i+1}) = 0,
//   F2 = (Z - Z[i]) - (h / 2) (dZ(t_i, Y[i], Z[i]) + dZ(t_{i+1}, Y, Z)) = 0,
// by Newton's method from the previous step's result, each update the
// solution of J(X) X_new = J(X) X - F(X) with the exact Jacobian
// J = I - (h / 2) d(dY, dZ)/d(Y, Z) at (t_{i+1}, X) (JacobianMatrix for h / 2),
// solved by GaussSolve; it stops as the implicit Euler method does (K
// iterations with the cycle skip, or to Eps from kInitialToleranceChange at
// most kMaxNewtonIterations times) and counts as it does.

// Heun's method on the stretch (as ExplicitStepsFrom) and to the end (as
// ExplicitStepsToEnd).
void HeunStepsFrom(int first, int count, double h, TGridArray& Y, TGridArray& Z);
void HeunStepsToEnd(int n, double h, double& Y, double& Z);

// The trapezoidal rule with K iterations a step, on the stretch and to the
// end; *stepIterations (sized count) and *totalIterations as above.
void TrapezoidFixedCountFrom(int first, int count, int K, double h, TGridArray& Y, TGridArray& Z,
                             std::vector<int>* stepIterations = nullptr);
void TrapezoidFixedCountToEnd(int n, int K, double h, double& Y, double& Z,
                              long long* totalIterations = nullptr);
// The trapezoidal rule iterated to Eps, on the stretch and to the end; K and
// *epsNotReached as ImplicitToTolerance sets them.
void TrapezoidToToleranceFrom(int first, int count, int& K, double h, double Eps, TGridArray& Y,
                              TGridArray& Z, bool* epsNotReached = nullptr,
                              std::vector<int>* stepIterations = nullptr);
void TrapezoidToToleranceToEnd(int n, int& K, double h, double Eps, double& Y, double& Z,
                               bool* epsNotReached = nullptr, long long* totalIterations = nullptr);
// One step of the trapezoidal rule from X at tOld to t, by the loops of the
// marches above with every update reported (as ImplicitFixedCountStep and
// ImplicitToToleranceStep).
void TrapezoidFixedCountStep(TVector2& X, int K, double tOld, double t, double h,
                             NewtonLoopObserver& observer);
int TrapezoidToToleranceStep(TVector2& X, double Eps, double tOld, double t, double h,
                             bool& epsNotReached, NewtonLoopObserver& observer);
