/*
 * Runs the marches of the explicit Euler, implicit Euler, Heun and trapezoid methods and looks the
 * methods up in tables. Each entry point first asks TypedProblemOf: a problem found there goes
 * through the Problem marches, otherwise the exercise's own step functions run. OnGrid allocates
 * and fills whole arrays, ToEnd carries just the two current values, and From fills a stretch of
 * arrays the caller owns. The two Newton methods also offer Step, one observed step, and condense
 * their iteration counts through Iterations.
 */
#include "experiment/Methods.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "experiment/Problem.h"
#include "experiment/RunInputs.h"
#include "numerics/ProblemMarches.h"

namespace {

// Arrays are sized and first touched by the march that fills them, so that
// their pages are faulted in on its thread.
TGridArray Started(int n, double start) {
  // A march of n steps has n + 1 grid points, start included: n = 4 gives entries 0 to 4, and the
  // result is read from entry n.
  TGridArray values(std::size_t(n) + 1);
  values[0] = start;
  return values;
}

// Condenses a march's counts. In tolerance mode K is the largest count the march reported; with a
// fixed count the configured K is used, and a negative one counts as 0. The mean is total over
// steps, so 7 iterations in 4 steps give 1.75, and a march that completed no step gets 0 instead
// of a division by zero.
NewtonIterations Iterations(const RunInputs& mode, int K, long long total, bool epsNotReached,
                            int steps) {
  NewtonIterations iterations;
  iterations.largest = mode.toTolerance ? K : std::max(mode.K, 0);
  iterations.mean = steps > 0 ? static_cast<double>(total) / steps : 0;
  iterations.epsNotReached = epsNotReached;
  return iterations;
}

// The index of the grid point t of the grid t0 + i h.
int GridIndexOf(double t, double t0, double h) {
  // The quotient can land slightly beside a whole number, so it is rounded to the nearest: 2.9999
  // becomes 3, where a plain cast would give 2, the point before.
  return static_cast<int>(std::lround((static_cast<long double>(t) - t0) / h));
}

// A typed problem's grid of step h.
ProblemGrid GridOf(const Problem& problem, double h) { return {problem.t0, h}; }

ProblemNewtonMode NewtonModeOf(const RunInputs& mode) {
  return {mode.toTolerance, mode.K, mode.Eps};
}

// Where a march of a typed problem failed, with the t of its step.
std::optional<MethodFailure> FailureOf(const std::optional<StepFault>& fault,
                                       const ProblemGrid& grid) {
  // An empty result means that the march completed; StepsDone relies on that to tell a full march
  // from a failed one.
  if (!fault) return std::nullopt;
  return MethodFailure{fault->step, ProblemGridPoint(fault->step, grid), fault->fault};
}

// The steps a march performed: all n, or those before its failure.
int StepsDone(int n, const std::optional<MethodFailure>& failure) {
  // Steps count from 1 and the failing one is not done: a failure in step 5 leaves 4 steps, one in
  // step 1 leaves 0.
  return failure ? failure->step - 1 : n;
}

// A Newton method's counts into its march of n steps: K as Edit2 shows it
// and the iterations of the steps it did.
void TakeNewtonCounts(MethodMarch& march, const RunInputs& mode, const ProblemNewtonCounts& counts,
                      int n) {
  // A negative fixed K is kept as it is in iterationCount, while Iterations raises it to 0 for the
  // largest count.
  const int K = mode.toTolerance ? counts.largest : mode.K;
  march.iterationCount = K;
  // Reads march.failure through StepsDone, so the caller must have stored the failure first;
  // otherwise the mean would be taken over all n steps.
  march.iterations =
      Iterations(mode, K, counts.total, counts.epsNotReached, StepsDone(n, march.failure));
}

// The marches of a typed problem (ProblemMarches.h), in the shapes of the
// exercise's below.
namespace typed {

// A march of an explicit method (Explicit, Heun) on the grid, its arrays
// kept, and to the end alone.
template <auto From>
MethodMarch ExplicitKindOnGrid(const Problem& problem, int n, double h, const TVector2& start) {
  // From is a template argument, so the explicit methods share this body and differ just in the
  // march function called. The start values must be in entry 0 before the call, because the march
  // begins from index 0.
  MethodMarch march;
  march.Y = Started(n, start[0]);
  march.Z = Started(n, start[1]);
  const ProblemGrid grid = GridOf(problem, h);
  march.failure = FailureOf(From(*problem.system, grid, 0, n, march.Y, march.Z), grid);
  march.end = {march.Y[std::size_t(n)], march.Z[std::size_t(n)]};
  return march;
}

// Keeps no arrays: march.end begins as the start values and the march advances its two components
// in place, so Y and Z of the result stay empty.
template <auto ToEnd>
MethodMarch ExplicitKindToEnd(const Problem& problem, int n, double h, const TVector2& start) {
  MethodMarch march;
  march.end = start;
  const ProblemGrid grid = GridOf(problem, h);
  march.failure = FailureOf(ToEnd(*problem.system, grid, n, march.end[0], march.end[1]), grid);
  return march;
}

// The same for a method that uses Newton's method (Implicit, Trapezoid),
// with its counts.
template <auto From>
MethodMarch NewtonKindOnGrid(const Problem& problem, int n, double h, const RunInputs& mode,
                             const TVector2& start) {
  // Follows the explicit version, but the march also receives the Newton settings and fills the
  // totals and the list of iterations per step.
  MethodMarch march;
  march.Y = Started(n, start[0]);
  march.Z = Started(n, start[1]);
  const ProblemGrid grid = GridOf(problem, h);
  ProblemNewtonCounts counts;
  march.failure = FailureOf(From(*problem.system, grid, NewtonModeOf(mode), 0, n, march.Y, march.Z,
                                 &counts, &march.stepIterations),
                            grid);
  // Cuts the list to the steps completed, which needs march.failure to be set already. With n = 10
  // and a failure in step 4, three counts remain.
  march.stepIterations.resize(std::size_t(StepsDone(n, march.failure)));
  march.end = {march.Y[std::size_t(n)], march.Z[std::size_t(n)]};
  TakeNewtonCounts(march, mode, counts, n);
  return march;
}

// Collects the Newton totals without a list per step, so stepIterations stays empty and the mean
// comes from counts.total alone.
template <auto ToEnd>
MethodMarch NewtonKindToEnd(const Problem& problem, int n, double h, const RunInputs& mode,
                            const TVector2& start) {
  MethodMarch march;
  march.end = start;
  const ProblemGrid grid = GridOf(problem, h);
  ProblemNewtonCounts counts;
  march.failure = FailureOf(
      ToEnd(*problem.system, grid, NewtonModeOf(mode), n, march.end[0], march.end[1], &counts),
      grid);
  TakeNewtonCounts(march, mode, counts, n);
  return march;
}

// Each constant binds a march function to its template at compile time, giving the methods below
// one short name per method and kind of march.
constexpr auto ExplicitOnGrid = ExplicitKindOnGrid<&ProblemExplicitFrom>;
constexpr auto ExplicitToEnd = ExplicitKindToEnd<&ProblemExplicitToEnd>;
constexpr auto HeunOnGrid = ExplicitKindOnGrid<&ProblemHeunFrom>;
constexpr auto HeunToEnd = ExplicitKindToEnd<&ProblemHeunToEnd>;
constexpr auto ImplicitOnGrid = NewtonKindOnGrid<&ProblemImplicitFrom>;
constexpr auto ImplicitToEnd = NewtonKindToEnd<&ProblemImplicitToEnd>;
constexpr auto TrapezoidOnGrid = NewtonKindOnGrid<&ProblemTrapezoidFrom>;
constexpr auto TrapezoidToEnd = NewtonKindToEnd<&ProblemTrapezoidToEnd>;

}  // namespace typed

}  // namespace

namespace explicit_euler {

// The grid array is unnamed because neither branch reads it; it is there so that the signature
// matches implicit_euler's, which does use it.
MethodMarch OnGrid(int n, double h, const RunInputs& mode, const TGridArray&,
                   const TVector2& start) {
  if (const Problem* problem = TypedProblemOf(mode))
    return typed::ExplicitOnGrid(*problem, n, h, start);
  MethodMarch march;
  march.Y = Started(n, start[0]);
  march.Z = Started(n, start[1]);
  // Each step computes its grid point with the bits the grid holds.
  ExplicitStepsFrom(0, n, h, march.Y, march.Z);
  march.end = {march.Y[std::size_t(n)], march.Z[std::size_t(n)]};
  return march;
}

// march.end serves as both input and output: it must hold the start before the steps run, which
// overwrite it with the values at the end.
MethodMarch ToEnd(int n, double h, const RunInputs& mode, const TVector2& start) {
  if (const Problem* problem = TypedProblemOf(mode))
    return typed::ExplicitToEnd(*problem, n, h, start);
  MethodMarch march;
  march.end = start;
  ExplicitStepsToEnd(n, h, march.end[0], march.end[1]);
  return march;
}

// Writes into the caller's arrays and allocates nothing. They must already be large enough for the
// stretch and hold the values it starts from, as OnGrid arranges with entry 0 for first = 0.
void From(int first, int count, double h, const RunInputs& mode, TGridArray& Y, TGridArray& Z) {
  if (const Problem* problem = TypedProblemOf(mode)) {
    // A failure leaves the rest of the stretch at the last values reached;
    // the run's results say where its values end.
    ProblemExplicitFrom(*problem->system, GridOf(*problem, h), first, count, Y, Z);
    return;
  }
  ExplicitStepsFrom(first, count, h, Y, Z);
}

}  // namespace explicit_euler

namespace implicit_euler {

// Unlike the other methods' OnGrid, this one hands the grid array T to its step functions for the
// exercise's problem, so T must match n and h there.
MethodMarch OnGrid(int n, double h, const RunInputs& mode, const TGridArray& T,
                   const TVector2& start) {
  if (const Problem* problem = TypedProblemOf(mode))
    return typed::ImplicitOnGrid(*problem, n, h, mode, start);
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
  // Summed in long long because n steps times their iterations can exceed an int. ToEnd has no
  // list to sum and lets the step loop deliver the total.
  long long total = 0;
  for (int count : march.stepIterations) total += count;
  march.end = {march.Y[std::size_t(n)], march.Z[std::size_t(n)]};
  march.iterationCount = K;
  march.iterations = Iterations(mode, K, total, epsNotReached, n);
  return march;
}

// Takes the same choice between tolerance and fixed count as OnGrid, but keeps neither the arrays
// nor the counts per step; total and epsNotReached are filled during the march.
MethodMarch ToEnd(int n, double h, const RunInputs& mode, const TVector2& start) {
  if (const Problem* problem = TypedProblemOf(mode))
    return typed::ImplicitToEnd(*problem, n, h, mode, start);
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

// Iteration counts and the flag for a missed Eps are not collected here, so a caller that needs
// them has to use OnGrid or ToEnd.
void From(int first, int count, double h, const RunInputs& mode, TGridArray& Y, TGridArray& Z) {
  if (const Problem* problem = TypedProblemOf(mode)) {
    ProblemImplicitFrom(*problem->system, GridOf(*problem, h), NewtonModeOf(mode), first, count, Y,
                        Z);
    return;
  }
  if (mode.toTolerance)
    ImplicitToToleranceFrom(first, count, h, mode.Eps, Y, Z);
  else
    ImplicitFixedCountFrom(first, count, mode.K, h, Y, Z);
}

// Performs one step on X, which enters as the previous values and leaves as the result, and
// returns the iterations done. The observer sees the iterates as they arise.
int Step(TVector2& X, const RunInputs& mode, double t, double h, bool& limitReached,
         NewtonLoopObserver& observer) {
  if (const Problem* problem = TypedProblemOf(mode))
    return ProblemImplicitStep(*problem->system, NewtonModeOf(mode), X, t, h, limitReached,
                               observer);
  if (mode.toTolerance) return ImplicitToToleranceStep(X, mode.Eps, t, h, limitReached, observer);
  // This path does not touch limitReached, so the caller must initialise it. The count returned is
  // K itself, or 0 for a negative K.
  ImplicitFixedCountStep(X, mode.K, t, h, observer);
  return std::max(mode.K, 0);
}

}  // namespace implicit_euler

namespace heun_method {

MethodMarch OnGrid(int n, double h, const RunInputs& mode, const TGridArray&,
                   const TVector2& start) {
  if (const Problem* problem = TypedProblemOf(mode))
    return typed::HeunOnGrid(*problem, n, h, start);
  MethodMarch march;
  march.Y = Started(n, start[0]);
  march.Z = Started(n, start[1]);
  HeunStepsFrom(0, n, h, march.Y, march.Z);
  march.end = {march.Y[std::size_t(n)], march.Z[std::size_t(n)]};
  return march;
}

// Needs no iteration counts, since Heun's method solves no equation; the result carries the end
// values and, for a typed problem, a possible failure.
MethodMarch ToEnd(int n, double h, const RunInputs& mode, const TVector2& start) {
  if (const Problem* problem = TypedProblemOf(mode)) return typed::HeunToEnd(*problem, n, h, start);
  MethodMarch march;
  march.end = start;
  HeunStepsToEnd(n, h, march.end[0], march.end[1]);
  return march;
}

void From(int first, int count, double h, const RunInputs& mode, TGridArray& Y, TGridArray& Z) {
  if (const Problem* problem = TypedProblemOf(mode)) {
    ProblemHeunFrom(*problem->system, GridOf(*problem, h), first, count, Y, Z);
    return;
  }
  HeunStepsFrom(first, count, h, Y, Z);
}

}  // namespace heun_method

namespace trapezoid_rule {

// The grid array is not read here; the trapezoid steps work from the index of the first point and
// h instead.
MethodMarch OnGrid(int n, double h, const RunInputs& mode, const TGridArray&,
                   const TVector2& start) {
  if (const Problem* problem = TypedProblemOf(mode))
    return typed::TrapezoidOnGrid(*problem, n, h, mode, start);
  MethodMarch march;
  int K = mode.K;  // the largest count of a step in tolerance mode
  bool epsNotReached = false;
  march.Y = Started(n, start[0]);
  march.Z = Started(n, start[1]);
  if (mode.toTolerance)
    TrapezoidToToleranceFrom(0, n, K, h, mode.Eps, march.Y, march.Z, &epsNotReached,
                             &march.stepIterations);
  else
    TrapezoidFixedCountFrom(0, n, mode.K, h, march.Y, march.Z, &march.stepIterations);
  // Valid in both modes, as either call above fills stepIterations; the mean is then this total
  // over n.
  long long total = 0;
  for (int count : march.stepIterations) total += count;
  march.end = {march.Y[std::size_t(n)], march.Z[std::size_t(n)]};
  march.iterationCount = K;
  march.iterations = Iterations(mode, K, total, epsNotReached, n);
  return march;
}

MethodMarch ToEnd(int n, double h, const RunInputs& mode, const TVector2& start) {
  if (const Problem* problem = TypedProblemOf(mode))
    return typed::TrapezoidToEnd(*problem, n, h, mode, start);
  MethodMarch march;
  int K = mode.K;
  long long total = 0;
  bool epsNotReached = false;
  march.end = start;
  if (mode.toTolerance)
    TrapezoidToToleranceToEnd(n, K, h, mode.Eps, march.end[0], march.end[1], &epsNotReached,
                              &total);
  else
    TrapezoidFixedCountToEnd(n, mode.K, h, march.end[0], march.end[1], &total);
  march.iterationCount = K;
  march.iterations = Iterations(mode, K, total, epsNotReached, n);
  return march;
}

// Continues the caller's arrays like the other From functions, choosing the typed problem first
// and the stopping rule second.
void From(int first, int count, double h, const RunInputs& mode, TGridArray& Y, TGridArray& Z) {
  if (const Problem* problem = TypedProblemOf(mode)) {
    ProblemTrapezoidFrom(*problem->system, GridOf(*problem, h), NewtonModeOf(mode), first, count, Y,
                         Z);
    return;
  }
  // Only gives the tolerance march somewhere to put its largest count; the value is dropped when
  // the stretch is done.
  int K = 0;
  if (mode.toTolerance)
    TrapezoidToToleranceFrom(first, count, K, h, mode.Eps, Y, Z);
  else
    TrapezoidFixedCountFrom(first, count, mode.K, h, Y, Z);
}

// The trapezoid rule uses both ends of the step, but the caller passes only t, the later one, so
// the earlier one is recovered from the grid index.
int Step(TVector2& X, const RunInputs& mode, double t, double h, bool& limitReached,
         NewtonLoopObserver& observer) {
  if (const Problem* problem = TypedProblemOf(mode)) {
    const ProblemGrid grid = GridOf(*problem, h);
    // Recomputed from the index instead of as t - h, so that it equals the grid's own point
    // without a rounding difference. With t0 = 2, h = 0.5 and t = 3.5 the index is 3, and point 2
    // lies at 3.
    const double tOld = ProblemGridPoint(GridIndexOf(t, grid.t0, h) - 1, grid);
    return ProblemTrapezoidStep(*problem->system, NewtonModeOf(mode), X, tOld, t, h, limitReached,
                                observer);
  }
  // The exercise's grid starts at 1: with h = 0.25, t = 1.75 has index 3, so the step starts at
  // point 2.
  const double tOld = GridPoint(GridIndexOf(t, 1, h) - 1, h);
  if (mode.toTolerance)
    return TrapezoidToToleranceStep(X, mode.Eps, tOld, t, h, limitReached, observer);
  TrapezoidFixedCountStep(X, mode.K, tOld, t, h, observer);
  return std::max(mode.K, 0);
}

}  // namespace trapezoid_rule

// Built on the first call and kept until the program ends, so callers may hold the reference; the
// language makes that first initialisation safe across threads.
const MethodTable& ShippedMethods() {
  static const MethodTable methods(kShippedMethodRows.begin(), kShippedMethodRows.end());
  return methods;
}

// Table order decides which method is returned. Null means that the table has no Newton method,
// and callers must check for it, as TraceNewton does.
const MethodDescription* FirstNewtonMethod(const MethodTable& methods) {
  for (const MethodDescription* method : methods)
    if (method->UsesNewton()) return method;
  return nullptr;
}

// Holds pointers to the shared descriptions, not copies, so a row found here can be compared by
// address.
const MethodTable& AllMethods() {
  static const MethodTable methods{&kExplicitMethod, &kImplicitMethod, &kHeunMethod,
                                   &kTrapezoidMethod};
  return methods;
}

// The base class is initialised before key_, so the message is composed while key still has its
// text; only then is it moved.
UnknownMethodKeyError::UnknownMethodKeyError(std::string key)
    : std::runtime_error("unknown method key: " + key), key_(std::move(key)) {}

// Keeps the order of the keys and repeats a method whose key is repeated; no keys give an empty
// table. The first unknown key throws, and the rows gathered so far are discarded.
MethodTable MethodsByKeys(const std::vector<std::string>& keys) {
  MethodTable methods;
  for (const std::string& key : keys) {
    const auto& all = AllMethods();
    const auto row = std::find_if(all.begin(), all.end(), [&](const MethodDescription* method) {
      return method->key == key;
    });
    if (row == all.end()) throw UnknownMethodKeyError(key);
    methods.push_back(*row);
  }
  return methods;
}
