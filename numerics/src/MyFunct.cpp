/*
 * Solves a system of two differential equations in Y and Z on the grid t = 1 + i h with the
 * explicit Euler, implicit Euler, Heun and trapezoidal methods, and evaluates the exact solution
 * beside them. Public functions set up a state and call a march template, which hands one step as
 * a lambda to MarchWithFaultReplay. A small class passed to the march decides where t comes from
 * and whether the values are stored. The floating-point fault flags are shared by everything here,
 * so an entry point clears them, directly or through the march, before it computes. Functions for
 * a single formula or step run the checked kernels at once, without replay.
 */
#include "numerics/MyFunct.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "MyFunctKernels.h"

namespace {

// Every array must hold indices 0..lastIndex.
template <class... Arrays>
void RequireSize(const char* routine, int lastIndex, const Arrays&... arrays) {
  // n steps touch n + 1 points, so callers pass the last index, not the length. A negative
  // lastIndex passes, as no element is then used. At least one array must be given, because sizes
  // cannot have length zero.
  const std::size_t sizes[] = {arrays.size()...};
  for (std::size_t size : sizes)
    if (lastIndex >= 0 && static_cast<std::size_t>(lastIndex) >= size)
      throw std::out_of_range(std::string(routine) + ": index " + std::to_string(lastIndex) +
                              " is beyond the array");
}

// The matrix and vector types hold two rows. Zero and negative n pass, and the kernels' loops then
// do nothing.
void RequireDimension(int n, const char* routine) {
  if (n > 2) throw std::out_of_range(std::string(routine) + ": dimension above 2");
}

// Runs step(i, state, checked) for i = 0..n-1 without testing the fault
// flags, except once per block of steps. When a block raised a fault it is run
// again from its saved state with every formula checked, which throws at the
// first formula that faulted. No step overwrites what an earlier step of its
// block read (step i reads index i and writes i+1), so the rerun sees the
// inputs the first run saw.
template <class State, class Step>
void MarchWithFaultReplay(int n, State& state, const Step& step) {
  // With n = 600 the blocks are 0..255, 256..511 and 512..599. A larger block tests the flags less
  // often but repeats more steps after a fault.
  constexpr int kBlock = 256;
  // Flags left over from earlier work would otherwise be charged to the first block.
  ClearFloatingPointFaults();
  // Advancing by the smaller of the two amounts ends exactly at n, so first cannot overflow even
  // for n near the int limit.
  for (int first = 0; first < n; first += std::min(kBlock, n - first)) {
    const int last = first + std::min(kBlock, n - first);
    // The copy covers the whole state, counters included, so a rerun does not count its iterations
    // twice. Anything a step changes outside State must come out the same when the step is
    // repeated.
    const State saved = state;
    for (int i = first; i < last; ++i) step(i, state, std::false_type{});
    const FloatingPointFault fault = RaisedFloatingPointFault();
    if (fault == FloatingPointFault::None) continue;
    state = saved;
    // The flags are still raised from the first run; left so, the rerun would throw at its first
    // formula instead of at the one that faulted.
    ClearFloatingPointFaults();
    // The type of the last argument, not its value, selects the checked kernels, so the unchecked
    // loop carries no test at run time.
    for (int i = first; i < last; ++i) step(i, state, std::true_type{});
    ThrowFloatingPointError(fault);  // not reproduced by the rerun: still a fault
  }
}

// For marches whose steps depend on their index alone and so have nothing to restore.
struct NoState {};

// X is the current (Y, Z) and K the largest count of any step so far. K starts at -1 and keeps
// that value when no step runs. epsNotReached is set by the steps but not cleared by them, so one
// failing step marks the whole march.
struct ToleranceState {
  TVector2 X;
  int K;
  bool epsNotReached;
  long long totalIterations;
};

// What every step of a fixed count counts: the iterations K stands for.
int FixedCountIterations(int K) { return K > 0 ? K : 0; }

// Where a march takes the t of each grid point and leaves each new value: a
// march on a grid reads t from its array and fills two arrays; one whose
// values are needed at its end only computes each t where it is used, with
// the bits FillGrid stores, and keeps nothing but its current values. Either
// way a step starts from the march's current values, which the arrays hold
// at the index the step reads.
class GridArrays {
 public:
  // Holds references only; the arrays must outlive the object.
  GridArrays(const TGridArray& T, TGridArray& Y, TGridArray& Z) : T_(T), Y_(Y), Z_(Z) {}
  template <bool kChecked>
  double Time(int i) const {
    // Nothing is computed, so kChecked has no effect; it is there so that marches can call Time
    // the same way on all three classes.
    return T_[i];
  }
  void Keep(int i, const TVector2& values) const {
    Y_[i] = values[0];
    Z_[i] = values[1];
  }

 private:
  const TGridArray& T_;
  TGridArray& Y_;
  TGridArray& Z_;
};

class EndValuesOnly {
 public:
  explicit EndValuesOnly(double h) : h_(h) {}
  template <bool kChecked>
  double Time(int i) const {
    return kernels::GridPoint<kChecked>(i, h_);
  }
  void Keep(int, const TVector2&) const {}

 private:
  double h_;
};

// A stretch of a march resumed at grid point `first`: each t computed where
// it is used, as EndValuesOnly computes it, and each new value kept in the
// arrays at its index from `first` on.
class GridStretch {
 public:
  // The arrays count from the start of the stretch: Y[0] belongs to grid point `first`.
  GridStretch(int first, double h, TGridArray& Y, TGridArray& Z)
      : first_(first), h_(h), Y_(Y), Z_(Z) {}
  template <bool kChecked>
  double Time(int i) const {
    // With first = 100, h = 0.01 and i = 3 the time is 1 + 103 * 0.01 = 2.03.
    return kernels::GridPoint<kChecked>(first_ + i, h_);
  }
  void Keep(int i, const TVector2& values) const {
    Y_[i] = values[0];
    Z_[i] = values[1];
  }

 private:
  int first_;
  double h_;
  TGridArray& Y_;
  TGridArray& Z_;
};

// The explicit Euler steps from v, kept in `values`; alsoEachStep(i, checked)
// does what a march adds after step i.
template <class Values, class AlsoEachStep>
void ExplicitMarch(int n, double h, TVector2& v, const Values& values,
                   const AlsoEachStep& alsoEachStep) {
  // Steps use t at the old point i. The word `template` before Time is required because the type
  // of values depends on a template parameter.
  MarchWithFaultReplay(n, v, [&](int i, TVector2& x, auto checked) {
    constexpr bool kChecked = decltype(checked)::value;
    const double t = values.template Time<kChecked>(i);
    // y waits in a local because ExplicitZ needs the old x[0]. From Y = 0.5, Z = 0.25 at t = 1
    // with h = 0.1 the new Y is 0.525 and Z stays 0.25, since 2Z + Y - 1 is 0; with the new Y that
    // factor would be 0.025.
    const double y = kernels::ExplicitY<kChecked>(h, t, x[0], x[1]);
    x[1] = kernels::ExplicitZ<kChecked>(h, t, x[0], x[1]);
    x[0] = y;
    values.Keep(i + 1, x);
    alsoEachStep(i, checked);
  });
}

// K Newton iterations per step from X, kept in `values`.
template <class Values>
void FixedCountMarch(int n, int K, double h, TVector2& X, const Values& values) {
  MarchWithFaultReplay(n, X, [&](int i, TVector2& x, auto checked) {
    constexpr bool kChecked = decltype(checked)::value;
    // The method is implicit, so its equations use t at the new point i + 1.
    const double t = values.template Time<kChecked>(i + 1);
    // The residuals need the values at the start of the step, while x is overwritten by each
    // iteration. The old values also serve as the first iterate.
    const TVector2 old = x;
    // With K zero or negative the old values are carried on unchanged.
    if (K > 0) kernels::FixedCountStep<kChecked>(x, K, old[0], old[1], t, h);
    values.Keep(i + 1, x);
  });
}

// Each step iterated to Eps from state.X, kept in `values`; the count of step
// i also goes to countOfStep[i] when there is one.
template <class Values>
void ToleranceMarch(int n, double h, double Eps, ToleranceState& state, const Values& values,
                    int* countOfStep) {
  MarchWithFaultReplay(n, state, [&](int i, ToleranceState& s, auto checked) {
    constexpr bool kChecked = decltype(checked)::value;
    const double t = values.template Time<kChecked>(i + 1);
    const TVector2 old = s.X;
    // The count is 0 when Eps is not below the loop's initial change, kInitialToleranceChange, and
    // at most kMaxNewtonIterations.
    const int count = kernels::ToleranceStep<kChecked>(s.X, Eps, kMaxNewtonIterations, old[0],
                                                       old[1], t, h, s.epsNotReached);
    if (s.K < count) s.K = count;
    s.totalIterations += count;
    // This lies outside the saved state, but a rerun assigns the same index again instead of
    // adding to it.
    if (countOfStep != nullptr) countOfStep[i] = count;
    values.Keep(i + 1, s.X);
  });
}

// Heun's steps from v, kept in `values`.
template <class Values>
void HeunMarch(int n, double h, TVector2& v, const Values& values) {
  MarchWithFaultReplay(n, v, [&](int i, TVector2& x, auto checked) {
    constexpr bool kChecked = decltype(checked)::value;
    // The predictor uses t, the corrector both times. tNext of step i is computed like t of step i
    // + 1, so the two agree bit for bit.
    const double t = values.template Time<kChecked>(i);
    const double tNext = values.template Time<kChecked>(i + 1);
    kernels::HeunStep<kChecked>(h, t, tNext, x);
    values.Keep(i + 1, x);
  });
}

// The trapezoidal rule's K iterations a step from X, kept in `values`.
template <class Values>
void TrapezoidFixedCountMarch(int n, int K, double h, TVector2& X, const Values& values) {
  MarchWithFaultReplay(n, X, [&](int i, TVector2& x, auto checked) {
    constexpr bool kChecked = decltype(checked)::value;
    // The slopes at the old point enter the trapezoidal equations, hence the second time. The
    // kernel copies the starting values itself, so no `old` is needed here.
    const double tOld = values.template Time<kChecked>(i);
    const double t = values.template Time<kChecked>(i + 1);
    if (K > 0) kernels::TrapezoidFixedCountStep<kChecked>(x, K, tOld, t, h);
    values.Keep(i + 1, x);
  });
}

// The trapezoidal rule's steps to Eps from state.X, kept in `values`, the
// counts as ToleranceMarch's.
template <class Values>
void TrapezoidToleranceMarch(int n, double h, double Eps, ToleranceState& state,
                             const Values& values, int* countOfStep) {
  MarchWithFaultReplay(n, state, [&](int i, ToleranceState& s, auto checked) {
    constexpr bool kChecked = decltype(checked)::value;
    const double tOld = values.template Time<kChecked>(i);
    const double t = values.template Time<kChecked>(i + 1);
    // K, totalIterations and epsNotReached accumulate over the steps; X alone is replaced.
    const int count = kernels::TrapezoidToleranceStep<kChecked>(s.X, Eps, kMaxNewtonIterations,
                                                                tOld, t, h, s.epsNotReached);
    if (s.K < count) s.K = count;
    s.totalIterations += count;
    if (countOfStep != nullptr) countOfStep[i] = count;
    values.Keep(i + 1, s.X);
  });
}

// Hands each report of the kernels' loop on to a NewtonLoopObserver.
struct ForwardTo {
  NewtonLoopObserver& observer;
  void Iterated(int iteration, const TVector2& X) const { observer.Iterated(iteration, X); }
  void Repeats(int iteration, int period) const { observer.Repeats(iteration, period); }
};

}  // namespace

// With n = 100 the step is 0.01 and the grid runs from 1 to 2. n = 0 gets no special case: the
// division by zero is left to the flag check in Stored.
double StepSize(int n) {
  ClearFloatingPointFaults();
  return kernels::Stored<true>(1 / kernels::Extended(n));
}

void FillGrid(int n, TGridArray& T, double h) {
  RequireSize("FillGrid", n, T);
  NoState none;
  // n steps need n + 1 points, both ends included. A step writes T[i] and reads no element, so it
  // can be repeated freely.
  MarchWithFaultReplay(n + 1, none, [&](int i, NoState&, auto checked) {
    T[i] = kernels::GridPoint<decltype(checked)::value>(i, h);
  });
}

double GridPoint(int i, double h) {
  ClearFloatingPointFaults();
  return kernels::GridPoint<true>(i, h);
}

// Reads index i and writes i + 1, as ExplicitStepZ does, so the two may be called in either order
// for the same i. Index 0 must hold the initial value before the first call.
void ExplicitStepY(int i, double h, const TGridArray& T, TGridArray& YExpl,
                   const TGridArray& ZExpl) {
  ClearFloatingPointFaults();
  kernels::ExplicitStepY<true>(i, h, T, YExpl, ZExpl);
}

void ExplicitStepZ(int i, double h, const TGridArray& T, const TGridArray& YExpl,
                   TGridArray& ZExpl) {
  ClearFloatingPointFaults();
  kernels::ExplicitStepZ<true>(i, h, T, YExpl, ZExpl);
}

// Reads T at i + 1, not i, so the grid must already be filled one point ahead.
void ExactStepY(int i, const TGridArray& T, TGridArray& YExact) {
  ClearFloatingPointFaults();
  kernels::ExactStepY<true>(i, T, YExact);
}

void ExactStepZ(int i, const TGridArray& T, TGridArray& ZExact) {
  ClearFloatingPointFaults();
  kernels::ExactStepZ<true>(i, T, ZExact);
}

// YExpl[0] and ZExpl[0] are inputs. The exact arrays are filled from index 1 on, which leaves
// their first elements to the caller.
void ExplicitAndExactSteps(int n, double h, const TGridArray& T, TGridArray& YExpl,
                           TGridArray& ZExpl, TGridArray& YExact, TGridArray& ZExact) {
  RequireSize("ExplicitAndExactSteps", n, T, YExpl, ZExpl, YExact, ZExact);
  if (n <= 0) return;
  TVector2 v{YExpl[0], ZExpl[0]};
  // The exact values are computed inside the same step, so a fault in them is found by the same
  // replay, in step order.
  ExplicitMarch(n, h, v, GridArrays(T, YExpl, ZExpl), [&](int i, auto checked) {
    constexpr bool kChecked = decltype(checked)::value;
    kernels::ExactStepY<kChecked>(i, T, YExact);
    kernels::ExactStepZ<kChecked>(i, T, ZExact);
  });
}

// Index 0 is left as it is, and T must be filled up to n beforehand.
void ExactSteps(int n, const TGridArray& T, TGridArray& YExact, TGridArray& ZExact) {
  RequireSize("ExactSteps", n, T, YExact, ZExact);
  NoState none;
  MarchWithFaultReplay(n, none, [&](int i, NoState&, auto checked) {
    constexpr bool kChecked = decltype(checked)::value;
    kernels::ExactStepY<kChecked>(i, T, YExact);
    kernels::ExactStepZ<kChecked>(i, T, ZExact);
  });
}

// Sets all four entries of J. For h = 0.1, t = 1, Y = 0.5, Z = 0.25 the rows are (1, -0.1) and
// (0.05, 1.1). Y = 1 or t = 0 makes a divisor zero.
void JacobianMatrix(TMatrix2& J, double h, double t, double Y, double Z) {
  ClearFloatingPointFaults();
  kernels::JacobianMatrix<true>(J, h, t, Y, Z);
}

// Zero exactly when Y - Yold equals h Z / t, up to rounding; Z is the new value, which makes the
// step implicit.
double ResidualY(double h, double t, double Y, double Z, double Yold) {
  ClearFloatingPointFaults();
  return kernels::ResidualY<true>(h, t, Y, Z, Yold);
}

double ResidualZ(double h, double t, double Y, double Z, double Zold) {
  ClearFloatingPointFaults();
  return kernels::ResidualZ<true>(h, t, Y, Z, Zold);
}

// r must not be the same object as v: r[0] is overwritten before the second row reads v[0].
void MatVecProduct(int n, const TMatrix2& M, const TVector2& v, TVector2& r) {
  RequireDimension(n, "MatVecProduct");
  ClearFloatingPointFaults();
  kernels::MatVecProduct<true>(n, M, v, r);
}

// Destroys M and b: elimination leaves M upper triangular with ones on the diagonal, then x is
// found from the last row up. With rows (2, 1), (4, 4) and b = (3, 8), b becomes (1.5, 1) and x =
// (1, 1). Rows are not exchanged, so no pivot may be zero.
void GaussSolve(int n, TMatrix2& M, TVector2& x, TVector2& b) {
  RequireDimension(n, "GaussSolve");
  ClearFloatingPointFaults();
  kernels::GaussSolve<true>(n, M, x, b);
}

// Solves J X_new = J X - F in one go instead of solving for a correction and adding it. X is both
// input and output, which works because the solver writes it after the matrix and the residuals
// have been formed.
void NewtonUpdate(TVector2& X, double Yold, double Zold, double t, double h) {
  ClearFloatingPointFaults();
  kernels::NewtonUpdate<true>(X, Yold, Zold, t, h);
}

void ImplicitFixedCount(int n, int K, const TGridArray& T, double h, TGridArray& YImpl,
                        TGridArray& ZImpl, std::vector<int>* stepIterations) {
  RequireSize("ImplicitFixedCount", n, T, YImpl, ZImpl);
  if (n > 0) {
    TVector2 X{YImpl[0], ZImpl[0]};
    FixedCountMarch(n, K, h, X, GridArrays(T, YImpl, ZImpl));
  }
  // Reports K for each step even where the loop stopped early on a repeating iterate, since the
  // result is that of K iterations: n = 3 and K = 5 give 5, 5, 5. A negative n empties the vector.
  if (stepIterations != nullptr)
    stepIterations->assign(static_cast<std::size_t>(std::max(n, 0)), FixedCountIterations(K));
}

void ImplicitToTolerance(int n, int& K, const TGridArray& T, double h, double Eps,
                         TGridArray& YImpl, TGridArray& ZImpl, bool* epsNotReached,
                         std::vector<int>* stepIterations) {
  RequireSize("ImplicitToTolerance", n, T, YImpl, ZImpl);
  // The -1 is what K returns when n is not positive.
  ToleranceState state{{0, 0}, -1, false, 0};
  // Counts are gathered in a local vector and moved out at the end, so a march that throws leaves
  // stepIterations, K and epsNotReached as they were.
  std::vector<int> counts(stepIterations != nullptr ? static_cast<std::size_t>(std::max(n, 0)) : 0);
  if (n > 0) {
    state.X = {YImpl[0], ZImpl[0]};
    ToleranceMarch(n, h, Eps, state, GridArrays(T, YImpl, ZImpl),
                   counts.empty() ? nullptr : counts.data());
  }
  K = state.K;
  if (epsNotReached != nullptr) *epsNotReached = state.epsNotReached;
  if (stepIterations != nullptr) *stepIterations = std::move(counts);
}

// Checked from the start, because a rerun would report the same iterations to the observer twice.
// X is updated in place, so after a throw it may hold an intermediate iterate.
void ImplicitFixedCountStep(TVector2& X, int K, double t, double h, NewtonLoopObserver& observer) {
  ClearFloatingPointFaults();
  const TVector2 old = X;
  kernels::FixedCountStep<true>(X, K, old[0], old[1], t, h, ForwardTo{observer});
}

// Returns the number of iterations. epsNotReached is only ever set to true here, so the caller has
// to clear it first.
int ImplicitToToleranceStep(TVector2& X, double Eps, double t, double h, bool& epsNotReached,
                            NewtonLoopObserver& observer) {
  ClearFloatingPointFaults();
  const TVector2 old = X;
  return kernels::ToleranceStep<true>(X, Eps, kMaxNewtonIterations, old[0], old[1], t, h,
                                      epsNotReached, ForwardTo{observer});
}

// Works on a copy, so Y and Z keep their values if a step throws. With n zero or negative they
// come back unchanged.
void ExplicitStepsToEnd(int n, double h, double& Y, double& Z) {
  TVector2 v{Y, Z};
  ExplicitMarch(n, h, v, EndValuesOnly(h), [](int, auto) {});
  Y = v[0];
  Z = v[1];
}

void ImplicitFixedCountToEnd(int n, int K, double h, double& Y, double& Z,
                             long long* totalIterations) {
  TVector2 X{Y, Z};
  FixedCountMarch(n, K, h, X, EndValuesOnly(h));
  Y = X[0];
  Z = X[1];
  // Widened before multiplying: 100000 steps of 100000 iterations make 10^10, too large for a
  // 32-bit int.
  if (totalIterations != nullptr)
    *totalIterations = static_cast<long long>(std::max(n, 0)) * FixedCountIterations(K);
}

void ImplicitToToleranceToEnd(int n, int& K, double h, double Eps, double& Y, double& Z,
                              bool* epsNotReached, long long* totalIterations) {
  ToleranceState state{{Y, Z}, -1, false, 0};
  // The null pointer turns off the counts per step; the total is still summed in the state.
  ToleranceMarch(n, h, Eps, state, EndValuesOnly(h), nullptr);
  K = state.K;
  Y = state.X[0];
  Z = state.X[1];
  if (epsNotReached != nullptr) *epsNotReached = state.epsNotReached;
  if (totalIterations != nullptr) *totalIterations = state.totalIterations;
}

// Y[0] and Z[0] hold the values at grid point `first`, and count steps fill indices 1..count, so
// the arrays need count + 1 elements. With first = 256 and count = 100, Y[100] belongs to point
// 356, and its value must be at index 0 for a stretch that continues from there.
void ExplicitStepsFrom(int first, int count, double h, TGridArray& Y, TGridArray& Z) {
  RequireSize("ExplicitStepsFrom", count, Y, Z);
  if (count <= 0) return;
  TVector2 v{Y[0], Z[0]};
  ExplicitMarch(count, h, v, GridStretch(first, h, Y, Z), [](int, auto) {});
}

void ImplicitFixedCountFrom(int first, int count, int K, double h, TGridArray& Y, TGridArray& Z) {
  RequireSize("ImplicitFixedCountFrom", count, Y, Z);
  if (count <= 0) return;
  TVector2 X{Y[0], Z[0]};
  FixedCountMarch(count, K, h, X, GridStretch(first, h, Y, Z));
}

// The iteration counts and epsNotReached stay in the local state, so the caller does not learn
// from this call whether a step hit the limit.
void ImplicitToToleranceFrom(int first, int count, double h, double Eps, TGridArray& Y,
                             TGridArray& Z) {
  RequireSize("ImplicitToToleranceFrom", count, Y, Z);
  if (count <= 0) return;
  ToleranceState state{{Y[0], Z[0]}, -1, false, 0};
  ToleranceMarch(count, h, Eps, state, GridStretch(first, h, Y, Z), nullptr);
}

void GridAndExactFrom(int first, int count, double h, TGridArray& T, TGridArray& YExact,
                      TGridArray& ZExact) {
  // Here count is a number of points, not of steps, and no starting value is read, so the last
  // index is count - 1.
  RequireSize("GridAndExactFrom", count - 1, T, YExact, ZExact);
  NoState none;
  MarchWithFaultReplay(count, none, [&](int k, NoState&, auto checked) {
    constexpr bool kChecked = decltype(checked)::value;
    T[k] = kernels::GridPoint<kChecked>(first + k, h);
    // The starting point takes the given initial values themselves, so no rounding of the exact
    // formulas can enter there. The return ends this step, not the march.
    if (first + k == 0) {
      YExact[k] = kInitialY;
      ZExact[k] = kInitialZ;
      return;
    }
    YExact[k] = kernels::ExactY<kChecked>(T[k]);
    ZExact[k] = kernels::ExactZ<kChecked>(T[k]);
  });
}

void HeunStepsFrom(int first, int count, double h, TGridArray& Y, TGridArray& Z) {
  RequireSize("HeunStepsFrom", count, Y, Z);
  if (count <= 0) return;
  TVector2 v{Y[0], Z[0]};
  // Each step reads the values carried in v, not the arrays, so Y and Z are read at index 0 alone.
  HeunMarch(count, h, v, GridStretch(first, h, Y, Z));
}

void HeunStepsToEnd(int n, double h, double& Y, double& Z) {
  TVector2 v{Y, Z};
  HeunMarch(n, h, v, EndValuesOnly(h));
  Y = v[0];
  Z = v[1];
}

void TrapezoidFixedCountFrom(int first, int count, int K, double h, TGridArray& Y, TGridArray& Z,
                             std::vector<int>* stepIterations) {
  RequireSize("TrapezoidFixedCountFrom", count, Y, Z);
  if (count > 0) {
    TVector2 X{Y[0], Z[0]};
    TrapezoidFixedCountMarch(count, K, h, X, GridStretch(first, h, Y, Z));
  }
  // Runs for a count of zero or less too, so the caller's vector is emptied then and does not keep
  // old counts.
  if (stepIterations != nullptr)
    stepIterations->assign(static_cast<std::size_t>(std::max(count, 0)), FixedCountIterations(K));
}

void TrapezoidFixedCountToEnd(int n, int K, double h, double& Y, double& Z,
                              long long* totalIterations) {
  TVector2 X{Y, Z};
  TrapezoidFixedCountMarch(n, K, h, X, EndValuesOnly(h));
  Y = X[0];
  Z = X[1];
  if (totalIterations != nullptr)
    *totalIterations = static_cast<long long>(std::max(n, 0)) * FixedCountIterations(K);
}

void TrapezoidToToleranceFrom(int first, int count, int& K, double h, double Eps, TGridArray& Y,
                              TGridArray& Z, bool* epsNotReached,
                              std::vector<int>* stepIterations) {
  RequireSize("TrapezoidToToleranceFrom", count, Y, Z);
  // X is filled in only when there is a step to take, so Y[0] and Z[0] are not read for a count of
  // zero or less.
  ToleranceState state{{0, 0}, -1, false, 0};
  std::vector<int> counts(stepIterations != nullptr ? static_cast<std::size_t>(std::max(count, 0))
                                                    : 0);
  if (count > 0) {
    state.X = {Y[0], Z[0]};
    TrapezoidToleranceMarch(count, h, Eps, state, GridStretch(first, h, Y, Z),
                            counts.empty() ? nullptr : counts.data());
  }
  K = state.K;
  if (epsNotReached != nullptr) *epsNotReached = state.epsNotReached;
  if (stepIterations != nullptr) *stepIterations = std::move(counts);
}

// Each t is computed from its index, not by adding h repeatedly, so rounding errors in t do not
// build up over n steps.
void TrapezoidToToleranceToEnd(int n, int& K, double h, double Eps, double& Y, double& Z,
                               bool* epsNotReached, long long* totalIterations) {
  ToleranceState state{{Y, Z}, -1, false, 0};
  TrapezoidToleranceMarch(n, h, Eps, state, EndValuesOnly(h), nullptr);
  K = state.K;
  Y = state.X[0];
  Z = state.X[1];
  if (epsNotReached != nullptr) *epsNotReached = state.epsNotReached;
  if (totalIterations != nullptr) *totalIterations = state.totalIterations;
}

// On entry X holds the values at tOld, which serve as both the old values and the first iterate;
// on return it holds those at t. h is passed separately and should match t - tOld.
void TrapezoidFixedCountStep(TVector2& X, int K, double tOld, double t, double h,
                             NewtonLoopObserver& observer) {
  ClearFloatingPointFaults();
  kernels::TrapezoidFixedCountStep<true>(X, K, tOld, t, h, ForwardTo{observer});
}

// X is replaced even when the limit is reached; epsNotReached then tells the caller that the last
// change was still above Eps.
int TrapezoidToToleranceStep(TVector2& X, double Eps, double tOld, double t, double h,
                             bool& epsNotReached, NewtonLoopObserver& observer) {
  ClearFloatingPointFaults();
  return kernels::TrapezoidToleranceStep<true>(X, Eps, kMaxNewtonIterations, tOld, t, h,
                                               epsNotReached, ForwardTo{observer});
}
