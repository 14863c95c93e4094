/*
 * Integrates a pair of equations y' = f, z' = g over a uniform grid with explicit Euler, implicit
 * Euler, Heun's method and the trapezoidal rule. A public entry point puts its starting values in
 * a two-component vector and hands it to its method's march, which gives March a step and a way to
 * keep results. The marches compute unchecked, and March tests the floating-point flags after each
 * step; the single-step entry points run the same templates checked and let errors propagate. The
 * flags are shared state, so they are cleared before the arithmetic starts.
 */
#include "numerics/ProblemMarches.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "MyFunctKernels.h"

namespace {

using kernels::Extended;
using kernels::Stored;

// Takes the highest index the caller will touch, not a length: a march of 10 steps passes 10 and
// so needs 11 elements in each array. A negative index means nothing will be touched and passes
// for arrays of any size.
template <class... Arrays>
void RequireSize(const char* routine, int lastIndex, const Arrays&... arrays) {
  const std::size_t sizes[] = {arrays.size()...};
  // The sign test must come before the cast, because -1 cast to size_t becomes the largest value
  // and would reject an empty array.
  for (std::size_t size : sizes)
    if (lastIndex >= 0 && static_cast<std::size_t>(lastIndex) >= size)
      throw std::out_of_range(std::string(routine) + ": index " + std::to_string(lastIndex) +
                              " is beyond the array");
}

// Computes t from the index instead of adding h step after step, so roundings do not pile up and a
// march resumed at `first` sees the same t as one that started at 0. With t0 = 1 and h = 0.5, i =
// 3 gives 2.5.
template <bool kChecked>
double GridPointOf(int i, const ProblemGrid& grid) {
  return Stored<kChecked>(Extended(i) * grid.h + grid.t0);
}

// One explicit Euler step from X at t.
void ExplicitStep(const CompiledSystem& system, double h, double t, TVector2& X) {
  long double f = 0, g = 0;
  // Both slopes come from the old X in one call, so neither component's update sees the other's
  // new value. For f = z, g = -y, h = 0.1 and X = (1, 2) the slopes are 2 and -1, and X becomes
  // (1.2, 1.9).
  system.EvaluateValuesUnchecked(t, X[0], X[1], f, g);  // the march tests the flags a step
  const double y = Stored<false>(Extended(h) * f + X[0]);
  X[1] = Stored<false>(Extended(h) * g + X[1]);
  X[0] = y;
}

// One Newton iteration of the implicit step from (Yold, Zold) to t: X
// becomes the solution of J(X) X_new = J(X) X - F(X).
template <bool kChecked>
void NewtonUpdate(const CompiledSystem& system, TVector2& X, double Yold, double Zold, double t,
                  double h) {
  SystemValues v{};
  // The checked form throws from the evaluation itself; the unchecked one may carry on with
  // infinities or NaNs until March looks at the flags, and March then discards the step.
  if constexpr (kChecked)
    system.Evaluate(t, X[0], X[1], v);
  else
    system.EvaluateUnchecked(t, X[0], X[1], v);  // the march tests the flags a step
  const Extended eh = h;
  TMatrix2 J;
  // J is I - h d(f, g)/d(y, z), the derivative of F. For f = z, g = -y and h = 0.1 its rows are
  // (1, -0.1) and (0.1, 1).
  J[0][0] = Stored<kChecked>(1 - eh * v.fy);
  J[0][1] = Stored<kChecked>(-(eh * v.fz));
  J[1][0] = Stored<kChecked>(-(eh * v.gy));
  J[1][1] = Stored<kChecked>(1 - eh * v.gz);
  TVector2 r;
  // r starts as J X, which needs X as it was before the solve overwrites it. Solving for the new X
  // directly leaves no separate correction to add.
  kernels::MatVecProduct<kChecked>(2, J, X, r);
  // F = X - old - h (f, g) is what the current X still misses the implicit equation by. In the
  // first iteration X equals the old values, so F is just -h (f, g).
  const double F1 = Stored<kChecked>((Extended(X[0]) - Yold) - eh * v.f);
  const double F2 = Stored<kChecked>((Extended(X[1]) - Zold) - eh * v.g);
  r[0] = Stored<kChecked>(Extended(r[0]) - F1);
  r[1] = Stored<kChecked>(Extended(r[1]) - F2);
  // Continuing the example from X = (1, 0): F = (0, 0.1), J X = (1, 0.1), so r = (1, 0) and the
  // solution is about (0.9901, -0.0990). As f and g are linear there, one iteration already solves
  // the step.
  kernels::GaussSolve<kChecked>(2, J, X, r);
}

// The Newton loop of one implicit step from X to t: X becomes its result;
// returns its count.
template <bool kChecked, class Observer = kernels::NoNewtonLoopObserver>
int ImplicitStep(const CompiledSystem& system, const ProblemNewtonMode& mode, TVector2& X, double t,
                 double h, bool& epsNotReached, Observer&& observer = Observer{}) {
  // The old values need their own copy, since the loop overwrites X while each residual still
  // refers to the start of the step. X itself serves as the first guess.
  const TVector2 old = X;
  const auto update = [&](TVector2& x) { NewtonUpdate<kChecked>(system, x, old[0], old[1], t, h); };
  // In tolerance mode K is ignored and kMaxNewtonIterations is handed over as the limit; in
  // fixed-count mode Eps is ignored and epsNotReached is left untouched.
  if (mode.toTolerance)
    return kernels::ToleranceLoop<kChecked>(X, mode.Eps, kMaxNewtonIterations, update,
                                            epsNotReached, std::forward<Observer>(observer));
  // With K zero or negative no iteration runs: X keeps the old values and the returned count is 0.
  if (mode.K > 0) kernels::FixedCountLoop(X, mode.K, update, std::forward<Observer>(observer));
  return std::max(mode.K, 0);
}

// One step of Heun's method from X at t to tNext: the explicit Euler step as
// the predictor, then (h / 2) (f(t, X) + f(tNext, predictor)) + X.
void HeunStep(const CompiledSystem& system, double h, double t, double tNext, TVector2& X) {
  long double f = 0, g = 0, fNext = 0, gNext = 0;
  system.EvaluateValuesUnchecked(t, X[0], X[1], f, g);  // the march tests the flags a step
  // The predictor goes into locals because the old X is needed again for the final sum.
  const double yPredicted = Stored<false>(Extended(h) * f + X[0]);
  const double zPredicted = Stored<false>(Extended(h) * g + X[1]);
  system.EvaluateValuesUnchecked(tNext, yPredicted, zPredicted, fNext, gNext);
  const Extended halfH = Extended(h) / 2;
  // For f = z, g = -y, h = 0.1 and X = (1, 2) the predictor is (1.2, 1.9), with slopes 1.9 and
  // -1.2 there. The result is 1 + 0.05 * 3.9 = 1.195 and 2 + 0.05 * -2.2 = 1.89.
  const double y = Stored<false>(halfH * (f + fNext) + X[0]);
  X[1] = Stored<false>(halfH * (g + gNext) + X[1]);
  X[0] = y;
}

// One Newton iteration of the trapezoidal rule's step to t from (Yold, Zold),
// whose slopes are oldF, oldG: X becomes the solution of
// J(X) X_new = J(X) X - F(X), F = (Y - Yold - h/2 (oldF + f), Z - Zold -
// h/2 (oldG + g)), J = I - h/2 d(f, g)/d(y, z).
template <bool kChecked>
void TrapezoidUpdate(const CompiledSystem& system, TVector2& X, double Yold, double Zold,
                     Extended oldF, Extended oldG, double t, double h) {
  SystemValues v{};
  if constexpr (kChecked)
    system.Evaluate(t, X[0], X[1], v);
  else
    system.EvaluateUnchecked(t, X[0], X[1], v);  // the march tests the flags a step
  // The halved step has to appear in both J and F; with h in one and h/2 in the other, the
  // iteration would no longer be Newton's method for this rule.
  const Extended halfH = Extended(h) / 2;
  TMatrix2 J;
  J[0][0] = Stored<kChecked>(1 - halfH * v.fy);
  J[0][1] = Stored<kChecked>(-(halfH * v.fz));
  J[1][0] = Stored<kChecked>(-(halfH * v.gy));
  J[1][1] = Stored<kChecked>(1 - halfH * v.gz);
  TVector2 r;
  kernels::MatVecProduct<kChecked>(2, J, X, r);
  // oldF and oldG stay fixed through the loop, and only v changes with X. That is why they add to
  // the residual but not to J.
  const double F1 = Stored<kChecked>((Extended(X[0]) - Yold) - halfH * (oldF + v.f));
  const double F2 = Stored<kChecked>((Extended(X[1]) - Zold) - halfH * (oldG + v.g));
  r[0] = Stored<kChecked>(Extended(r[0]) - F1);
  r[1] = Stored<kChecked>(Extended(r[1]) - F2);
  kernels::GaussSolve<kChecked>(2, J, X, r);
}

// The Newton loop of one step of the trapezoidal rule from X at tOld to t.
template <bool kChecked, class Observer = kernels::NoNewtonLoopObserver>
int TrapezoidStep(const CompiledSystem& system, const ProblemNewtonMode& mode, TVector2& X,
                  double tOld, double t, double h, bool& epsNotReached,
                  Observer&& observer = Observer{}) {
  const TVector2 old = X;
  // The slopes at the start of the step do not depend on the iterate, so they are evaluated once
  // here, before the loop. They are kept in long double and enter the residual without being
  // rounded to double.
  long double oldF = 0, oldG = 0;
  if constexpr (kChecked)
    system.EvaluateValues(tOld, old[0], old[1], oldF, oldG);
  else
    system.EvaluateValuesUnchecked(tOld, old[0], old[1], oldF, oldG);
  const auto update = [&](TVector2& x) {
    TrapezoidUpdate<kChecked>(system, x, old[0], old[1], oldF, oldG, t, h);
  };
  if (mode.toTolerance)
    return kernels::ToleranceLoop<kChecked>(X, mode.Eps, kMaxNewtonIterations, update,
                                            epsNotReached, std::forward<Observer>(observer));
  if (mode.K > 0) kernels::FixedCountLoop(X, mode.K, update, std::forward<Observer>(observer));
  return std::max(mode.K, 0);
}

// count steps from grid point `first` on: step(k, X) the step from grid
// point first + k, keep(k, X) the values at grid point first + k. Each step
// works on a copy of the current values and is taken once its formulas
// raised no fault, so that a fault leaves X at the last grid point reached.
template <class Step, class Keep>
std::optional<StepFault> March(int first, int count, TVector2& X, const Step& step,
                               const Keep& keep) {
  // The flags are sticky: one left by earlier arithmetic would otherwise be reported as a fault of
  // the first step. One clearing is enough, because the march goes on only while no flag is
  // raised.
  ClearFloatingPointFaults();
  // Declared outside the try block so that the handler can still name the step that failed.
  int k = 0;
  try {
    for (; k < count; ++k) {
      TVector2 next = X;
      step(k, next);
      const FloatingPointFault fault = RaisedFloatingPointFault();
      // The reported step is the grid point that could not be reached. With first = 10 and k = 2
      // that is 13, and X still holds the values at point 12.
      if (fault != FloatingPointFault::None) return StepFault{first + k + 1, fault};
      X = next;
      keep(k + 1, X);
    }
  } catch (const FloatingPointError& e) {
    // An error thrown inside a step is reported just like a raised flag, so callers of a march
    // have one kind of result to handle.
    return StepFault{first + k + 1, e.fault()};
  }
  return std::nullopt;
}

// Where a march resumed at `first` keeps its values; after a fault the rest
// of the arrays get the last values reached.
struct KeepInArrays {
  // The arrays belong to the caller and are only referenced here. They need count + 1 elements,
  // and element 0 stands for grid point `first`, not for grid point 0.
  TGridArray& Y;
  TGridArray& Z;
  void operator()(int k, const TVector2& X) const {
    Y[std::size_t(k)] = X[0];
    Z[std::size_t(k)] = X[1];
  }
  void FillAfter(const std::optional<StepFault>& fault, int first, int count) const {
    if (!fault) return;
    // With first = 10 and a fault at step 13, reached is 2, so elements 3 to count repeat element
    // 2. If the very first step fails, reached is 0 and the starting values fill the arrays.
    const int reached = fault->step - 1 - first;  // the last index holding values
    for (int k = reached + 1; k <= count; ++k)
      (*this)(k, {Y[std::size_t(reached)], Z[std::size_t(reached)]});
  }
};

// For marches to the end, where the final X is the whole result.
struct KeepNothing {
  void operator()(int, const TVector2&) const {}
};

template <class Keep>
std::optional<StepFault> ExplicitMarch(const CompiledSystem& system, const ProblemGrid& grid,
                                       int first, int count, TVector2& X, const Keep& keep) {
  return March(
      first, count, X,
      [&](int k, TVector2& x) {
        // The explicit method takes its slopes at the start of the step, hence point first + k and
        // not first + k + 1.
        ExplicitStep(system, grid.h, GridPointOf<false>(first + k, grid), x);
      },
      keep);
}

// countOfStep is either null or points to at least count elements, indexed from 0 whatever `first`
// is.
template <class Keep>
std::optional<StepFault> ImplicitMarch(const CompiledSystem& system, const ProblemGrid& grid,
                                       const ProblemNewtonMode& mode, int first, int count,
                                       TVector2& X, const Keep& keep, ProblemNewtonCounts* counts,
                                       int* countOfStep) {
  ProblemNewtonCounts done;
  const std::optional<StepFault> fault = March(
      first, count, X,
      [&](int k, TVector2& x) {
        // The implicit equation is posed at the new point, so t is that of first + k + 1.
        const int c = ImplicitStep<false>(system, mode, x, GridPointOf<false>(first + k + 1, grid),
                                          grid.h, done.epsNotReached);
        // Reached only if the step did not throw. A step whose fault shows up only in the flags
        // has already been counted here when March rejects it.
        if (done.largest < c) done.largest = c;
        done.total += c;
        if (countOfStep != nullptr) countOfStep[k] = c;
      },
      keep);
  // Written after a fault too, so the caller sees the iterations spent up to then.
  if (counts != nullptr) *counts = done;
  return fault;
}

template <class Keep>
std::optional<StepFault> HeunMarch(const CompiledSystem& system, const ProblemGrid& grid, int first,
                                   int count, TVector2& X, const Keep& keep) {
  return March(
      first, count, X,
      [&](int k, TVector2& x) {
        // Both ends come from their indices, so the end of one step is exactly the same double as
        // the start of the next.
        HeunStep(system, grid.h, GridPointOf<false>(first + k, grid),
                 GridPointOf<false>(first + k + 1, grid), x);
      },
      keep);
}

template <class Keep>
std::optional<StepFault> TrapezoidMarch(const CompiledSystem& system, const ProblemGrid& grid,
                                        const ProblemNewtonMode& mode, int first, int count,
                                        TVector2& X, const Keep& keep, ProblemNewtonCounts* counts,
                                        int* countOfStep) {
  ProblemNewtonCounts done;
  const std::optional<StepFault> fault = March(
      first, count, X,
      [&](int k, TVector2& x) {
        // Unlike the implicit march this passes both ends of the step: the old slopes belong to
        // the first and the Newton equation to the second.
        const int c = TrapezoidStep<false>(system, mode, x, GridPointOf<false>(first + k, grid),
                                           GridPointOf<false>(first + k + 1, grid), grid.h,
                                           done.epsNotReached);
        if (done.largest < c) done.largest = c;
        done.total += c;
        if (countOfStep != nullptr) countOfStep[k] = c;
      },
      keep);
  if (counts != nullptr) *counts = done;
  return fault;
}

}  // namespace

// Subtracts and divides in Extended before the one conversion to double: from 1 to 2 with n = 4
// gives 0.25. The result is negative when t1 lies before t0.
double ProblemStepSize(double t0, double t1, int n) {
  ClearFloatingPointFaults();
  return Stored<true>((Extended(t1) - t0) / Extended(n));
}

// Uses the same formula as the marches, so a caller gets the t at which the steps evaluate.
double ProblemGridPoint(int i, const ProblemGrid& grid) {
  ClearFloatingPointFaults();
  return GridPointOf<true>(i, grid);
}

TVector2 ProblemExactAt(const CompiledCurve& exact, double t) {
  ClearFloatingPointFaults();
  long double y = 0, z = 0;
  exact.EvaluateValues(t, y, z);
  const TVector2 values{Stored<true>(y), Stored<true>(z)};
  return values;
}

// Here count is a number of points, not of steps: elements 0 to count - 1 receive points first to
// first + count - 1. To match a march of count steps, a caller asks for count + 1 points.
void ProblemGridAndExactFrom(const CompiledCurve* exact, const ProblemGrid& grid, int first,
                             int count, TGridArray& T, TGridArray& Y, TGridArray& Z) {
  RequireSize("ProblemGridAndExactFrom", count - 1, T);
  // Without an exact solution Y and Z are neither checked nor written, so they may be of any size.
  if (exact != nullptr) RequireSize("ProblemGridAndExactFrom", count - 1, Y, Z);
  ClearFloatingPointFaults();
  for (int k = 0; k < count; ++k) {
    // The exact solution is evaluated at the rounded t stored in T, so the three arrays agree with
    // each other.
    const double t = T[std::size_t(k)] = GridPointOf<true>(first + k, grid);
    if (exact == nullptr) continue;
    long double y = 0, z = 0;
    exact->EvaluateValues(t, y, z);
    Y[std::size_t(k)] = Stored<true>(y);
    Z[std::size_t(k)] = Stored<true>(z);
  }
}

std::optional<StepFault> ProblemExplicitFrom(const CompiledSystem& system, const ProblemGrid& grid,
                                             int first, int count, TGridArray& Y, TGridArray& Z) {
  // Element 0 is the input, the values at grid point `first`, and elements 1 to count are the
  // output. That makes count itself the last index, and even count = 0 needs one element.
  RequireSize("ProblemExplicitFrom", count, Y, Z);
  // Returns before Y[0] is read, since a negative count passes the size check with empty arrays.
  if (count <= 0) return std::nullopt;
  TVector2 X{Y[0], Z[0]};
  const KeepInArrays keep{Y, Z};
  const std::optional<StepFault> fault = ExplicitMarch(system, grid, first, count, X, keep);
  keep.FillAfter(fault, first, count);
  return fault;
}

std::optional<StepFault> ProblemImplicitFrom(const CompiledSystem& system, const ProblemGrid& grid,
                                             const ProblemNewtonMode& mode, int first, int count,
                                             TGridArray& Y, TGridArray& Z,
                                             ProblemNewtonCounts* counts,
                                             std::vector<int>* countOfStep) {
  RequireSize("ProblemImplicitFrom", count, Y, Z);
  // Sized and zeroed before the early return, so old contents do not survive an empty march and
  // steps not reached after a fault show 0.
  if (countOfStep != nullptr) countOfStep->assign(std::size_t(std::max(count, 0)), 0);
  if (count <= 0) {
    if (counts != nullptr) *counts = {};
    return std::nullopt;
  }
  TVector2 X{Y[0], Z[0]};
  const KeepInArrays keep{Y, Z};
  const std::optional<StepFault> fault =
      ImplicitMarch(system, grid, mode, first, count, X, keep, counts,
                    countOfStep != nullptr ? countOfStep->data() : nullptr);
  // Runs after the march because it copies from the last elements the march kept; without a fault
  // it does nothing.
  keep.FillAfter(fault, first, count);
  return fault;
}

// Y and Z are both the values at grid point 0 and the result. After a fault they hold the last
// point reached, and with n zero or negative they stay as they were.
std::optional<StepFault> ProblemExplicitToEnd(const CompiledSystem& system, const ProblemGrid& grid,
                                              int n, double& Y, double& Z) {
  TVector2 X{Y, Z};
  const std::optional<StepFault> fault = ExplicitMarch(system, grid, 0, n, X, KeepNothing{});
  Y = X[0];
  Z = X[1];
  return fault;
}

std::optional<StepFault> ProblemImplicitToEnd(const CompiledSystem& system, const ProblemGrid& grid,
                                              const ProblemNewtonMode& mode, int n, double& Y,
                                              double& Z, ProblemNewtonCounts* counts) {
  TVector2 X{Y, Z};
  const std::optional<StepFault> fault =
      ImplicitMarch(system, grid, mode, 0, n, X, KeepNothing{}, counts, nullptr);
  Y = X[0];
  Z = X[1];
  return fault;
}

// Takes one step in checked arithmetic and reports each iteration to the observer. Faults leave as
// exceptions and not as a StepFault, and X is iterated in place, so a caller who needs the old
// values after an error must keep a copy.
int ProblemImplicitStep(const CompiledSystem& system, const ProblemNewtonMode& mode, TVector2& X,
                        double t, double h, bool& epsNotReached, NewtonLoopObserver& observer) {
  ClearFloatingPointFaults();
  // Adapts the observer interface to the template parameter of the loops, so that the marches can
  // use their default observer instead. It holds only a reference, which has to last for this
  // call.
  struct ForwardTo {
    NewtonLoopObserver& observer;
    void Iterated(int iteration, const TVector2& x) const { observer.Iterated(iteration, x); }
    void Repeats(int iteration, int period) const { observer.Repeats(iteration, period); }
  };
  const int count = ImplicitStep<true>(system, mode, X, t, h, epsNotReached, ForwardTo{observer});
  // A last test of the flags, so that a count is not returned for a step that raised a fault.
  ThrowIfFloatingPointFault(X[0]);
  return count;
}

std::optional<StepFault> ProblemHeunFrom(const CompiledSystem& system, const ProblemGrid& grid,
                                         int first, int count, TGridArray& Y, TGridArray& Z) {
  RequireSize("ProblemHeunFrom", count, Y, Z);
  if (count <= 0) return std::nullopt;
  TVector2 X{Y[0], Z[0]};
  const KeepInArrays keep{Y, Z};
  const std::optional<StepFault> fault = HeunMarch(system, grid, first, count, X, keep);
  keep.FillAfter(fault, first, count);
  return fault;
}

// Keeps no intermediate values, so it needs no arrays; the values at the last grid point reached
// go back through Y and Z.
std::optional<StepFault> ProblemHeunToEnd(const CompiledSystem& system, const ProblemGrid& grid,
                                          int n, double& Y, double& Z) {
  TVector2 X{Y, Z};
  const std::optional<StepFault> fault = HeunMarch(system, grid, 0, n, X, KeepNothing{});
  Y = X[0];
  Z = X[1];
  return fault;
}

std::optional<StepFault> ProblemTrapezoidFrom(const CompiledSystem& system, const ProblemGrid& grid,
                                              const ProblemNewtonMode& mode, int first, int count,
                                              TGridArray& Y, TGridArray& Z,
                                              ProblemNewtonCounts* counts,
                                              std::vector<int>* countOfStep) {
  RequireSize("ProblemTrapezoidFrom", count, Y, Z);
  if (countOfStep != nullptr) countOfStep->assign(std::size_t(std::max(count, 0)), 0);
  if (count <= 0) {
    if (counts != nullptr) *counts = {};
    return std::nullopt;
  }
  TVector2 X{Y[0], Z[0]};
  const KeepInArrays keep{Y, Z};
  // The arguments after `keep` are optional outputs: a null countOfStep turns off the count per
  // step, while the totals are still gathered.
  const std::optional<StepFault> fault =
      TrapezoidMarch(system, grid, mode, first, count, X, keep, counts,
                     countOfStep != nullptr ? countOfStep->data() : nullptr);
  keep.FillAfter(fault, first, count);
  return fault;
}

std::optional<StepFault> ProblemTrapezoidToEnd(const CompiledSystem& system,
                                               const ProblemGrid& grid,
                                               const ProblemNewtonMode& mode, int n, double& Y,
                                               double& Z, ProblemNewtonCounts* counts) {
  TVector2 X{Y, Z};
  const std::optional<StepFault> fault =
      TrapezoidMarch(system, grid, mode, 0, n, X, KeepNothing{}, counts, nullptr);
  Y = X[0];
  Z = X[1];
  return fault;
}

int ProblemTrapezoidStep(const CompiledSystem& system, const ProblemNewtonMode& mode, TVector2& X,
                         double tOld, double t, double h, bool& epsNotReached,
                         NewtonLoopObserver& observer) {
  // Cleared before the step is entered, because the slopes at tOld are evaluated with checking
  // even ahead of the first iteration.
  ClearFloatingPointFaults();
  struct ForwardTo {
    NewtonLoopObserver& observer;
    void Iterated(int iteration, const TVector2& x) const { observer.Iterated(iteration, x); }
    void Repeats(int iteration, int period) const { observer.Repeats(iteration, period); }
  };
  const int count =
      TrapezoidStep<true>(system, mode, X, tOld, t, h, epsNotReached, ForwardTo{observer});
  ThrowIfFloatingPointFault(X[0]);
  return count;
}
