#include "experiment/RunPasses.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "experiment/MethodSummary.h"
#include "experiment/Problem.h"
#include "experiment/UsableCores.h"
#include "numerics/ProblemMarches.h"

namespace {

// The exact solution on the grid T of n steps, its arrays sized and first
// touched on the thread that fills them; for a typed problem its own (none
// for one without an exact solution), at the grid points of h.
ExactOnGrid ExactSolutionOn(const RunInputs& inputs, int n, double h, const TGridArray& T) {
  ExactOnGrid exact;
  const Problem* problem = TypedProblemOf(inputs);
  if (problem != nullptr && problem->exact == nullptr) return exact;
  exact.Y.resize(std::size_t(n) + 1);
  exact.Z.resize(std::size_t(n) + 1);
  if (problem != nullptr) {
    TGridArray grid(std::size_t(n) + 1);
    ProblemGridAndExactFrom(problem->exact.get(), {problem->t0, h}, 0, n + 1, grid, exact.Y,
                            exact.Z);
    return exact;
  }
  exact.Y[0] = kInitialY;
  exact.Z[0] = kInitialZ;
  ExactSteps(n, T, exact.Y, exact.Z);
  return exact;
}

// The places in the table of the methods before the first that uses
// Newton's method: all of them when none does.
std::size_t MethodsBeforeNewton(const MethodTable& methods) {
  std::size_t m = 0;
  while (m < methods.size() && !methods[m]->UsesNewton()) ++m;
  return m;
}

}  // namespace

int AutomaticWorkerThreads(int n, int marches) {
  if (n < kConcurrentStepThreshold) return 0;
  const int cpus = UsableCores();
  return cpus < 2 ? 0 : std::min(cpus, marches);
}

MethodMarch MarchToTheEnd(const MethodDescription& method, int n, const RunInputs& mode) {
  return method.marchToEnd(n, StepOf(mode, n), mode, InitialValuesOf(mode));
}

TVector2 ExactAtLastGridPoint(int N) {
  const TGridArray T{1, GridPoint(N, StepSize(N))};
  TGridArray Y(2), Z(2);
  ExactStepY(0, T, Y);
  ExactStepZ(0, T, Z);
  return {Y[1], Z[1]};
}

TVector2 ExactAtLastGridPoint(const RunInputs& inputs, int N) {
  if (TypedProblemOf(inputs) == nullptr) return ExactAtLastGridPoint(N);
  return ExactAt(inputs, N, StepOf(inputs, N));
}

std::optional<double> UnstableFrom(const TGridArray& T, const TGridArray& Y, const TGridArray& Z,
                                   std::size_t points, double largest) {
  const long double bound = static_cast<long double>(largest) * kUnstableFactor;
  points = std::min({points, T.size(), Y.size(), Z.size()});
  for (std::size_t i = 0; i < points; ++i)
    if (std::fabs(static_cast<long double>(Y[i])) > bound ||
        std::fabs(static_cast<long double>(Z[i])) > bound)
      return T[i];
  return std::nullopt;
}

double LargestSensibleValue(const TVector2& initial, const TGridArray& YExact,
                            const TGridArray& ZExact) {
  double largest = std::max(std::fabs(initial[0]), std::fabs(initial[1]));
  for (const TGridArray* values : {&YExact, &ZExact})
    for (const double v : *values) largest = std::max(largest, std::fabs(v));
  return largest;
}

RunPasses::RunPasses(const InputsAsRead& read, const MarchStarts& start, bool keepArrays,
                     int workers) {
  implicitInputError_ = read.implicitInputError;
  const RunInputs mode = results_.inputs = read.inputs;
  const MethodTable& methods = mode.methods;
  const int N = mode.N;
  const double h = StepOf(mode, N);
  const TVector2 initial = InitialValuesOf(mode);
  // A typed problem's N-step pass marches on the grid whatever is kept, so
  // that the run finds where a method leaves the sensible range
  // (unstableFrom); the arrays are dropped after that when not kept.
  keepArrays_ = keepArrays;
  onGrid_ = keepArrays || TypedProblemOf(mode) != nullptr;
  results_.hasExact = HasExactSolution(mode);
  if (onGrid_) {
    grid_ = std::make_shared<TGridArray>(std::size_t(N) + 1);
    FillGridOf(mode, N, *grid_, h);
  }
  const std::shared_ptr<const TGridArray> grid = grid_;
  const int N2 = 2 * N;
  const double h2 = StepOf(mode, N2);
  const int marches = static_cast<int>(2 * methods.size()) + (onGrid_ ? 1 : 0);
  if (workers == kAutomaticWorkers) workers = AutomaticWorkerThreads(N, marches);

  // With an implicit input error the run ends before the first method that
  // uses Newton's method: the calling thread performs the marches of the
  // N-step pass of those before it alone, as their results are asked for.
  const std::size_t computed = implicitInputError_ ? MethodsBeforeNewton(methods) : methods.size();
  if (implicitInputError_) workers = 0;
  // The marches are independent and begin the costliest first. Each thread
  // has its own floating-point flags, and each march clears them, so each
  // keeps its own first fault, raised when its result is asked for.
  MarchSchedule schedule(workers);
  first_.resize(computed);
  for (std::size_t m = 0; m < computed; ++m) {
    const MethodDescription* method = methods[m];
    const TVector2 from = start.First(m, initial);
    const long long cost = static_cast<long long>(method->costPerStep) * N;
    if (grid != nullptr)
      first_[m] = schedule.Add(cost, [=] { return method->marchOnGrid(N, h, mode, *grid, from); });
    else
      first_[m] = schedule.Add(cost, [=] { return method->marchToEnd(N, h, mode, from); });
  }
  if (!implicitInputError_) {
    if (grid != nullptr)
      exact_ = schedule.Add(N, [=] { return ExactSolutionOn(mode, N, h, *grid); });
    second_.resize(methods.size());
    for (std::size_t m = 0; m < methods.size(); ++m) {
      const MethodDescription* method = methods[m];
      const TVector2 from = start.Second(m, initial);
      second_[m] = schedule.Add(static_cast<long long>(method->costPerStep) * N2,
                                [=] { return method->marchToEnd(N2, h2, mode, from); });
    }
  }
  workers_ = schedule.Start();
}

const RunResults& RunPasses::FirstPass() {
  const MethodTable& methods = results_.inputs.methods;
  std::vector<MethodMarch> marches;
  for (std::size_t m = 0; m < methods.size(); ++m) {
    if (implicitInputError_ && methods[m]->UsesNewton())
      std::rethrow_exception(implicitInputError_);
    marches.push_back(first_[m].get());
  }
  if (implicitInputError_) std::rethrow_exception(implicitInputError_);

  // Every march on the grid is done with it.
  const int N = results_.inputs.N;
  if (grid_ != nullptr) {
    ExactOnGrid exact = exact_.get();
    results_.T = std::move(*grid_);
    results_.YExact = std::move(exact.Y);
    results_.ZExact = std::move(exact.Z);
    if (results_.hasExact)
      results_.exactEnd = {results_.YExact[std::size_t(N)], results_.ZExact[std::size_t(N)]};
  } else {
    results_.exactEnd = ExactAtLastGridPoint(N);
  }
  results_.methods.clear();
  for (std::size_t m = 0; m < methods.size(); ++m) {
    MethodMarch& march = marches[m];
    MethodResults& method = results_.methods.emplace_back();
    method.method = methods[m];
    method.Y = std::move(march.Y);
    method.Z = std::move(march.Z);
    method.stepIterations = std::move(march.stepIterations);
    method.end = march.end;
    method.iterationCount = march.iterationCount;
    method.iterations = march.iterations;
    method.failure = march.failure;
  }
  if (TypedProblemOf(results_.inputs) != nullptr) {
    const double largest =
        LargestSensibleValue(InitialValuesOf(results_.inputs), results_.YExact, results_.ZExact);
    for (MethodResults& method : results_.methods)
      method.unstableFrom =
          UnstableFrom(results_.T, method.Y, method.Z, method.ValuePoints(), largest);
  }
  if (onGrid_ && !keepArrays_) {
    // Marched on the grid for the check above alone: the pass keeps no arrays.
    for (TGridArray* values : {&results_.T, &results_.YExact, &results_.ZExact})
      TGridArray().swap(*values);
    for (MethodResults& method : results_.methods) {
      TGridArray().swap(method.Y);
      TGridArray().swap(method.Z);
      std::vector<int>().swap(method.stepIterations);
    }
  }
  const MethodDescription* newton = FirstNewtonMethod(methods);
  results_.iterationCount = newton != nullptr ? results_.Of(*newton).iterationCount : 0;
  return results_;
}

const RunResults& RunPasses::SecondPass() {
  for (std::size_t m = 0; m < second_.size(); ++m) {
    const MethodMarch march = second_[m].get();
    MethodResults& method = results_.methods[m];
    method.endOfSecondPass = march.end;
    method.iterationsOfSecondPass = march.iterations;
    method.failureOfSecondPass = march.failure;
    // A method that failed in either pass has no estimate.
    method.estimate =
        method.Failed() ? 0 : SummaryAtTheEnd(method.end, march.end, results_.exactEnd).estimate;
  }
  return results_;
}

RunResults ComputePasses(const RunInputs& inputs, const MarchStarts& start, bool keepArrays,
                         int workers) {
  RunPasses passes({inputs, nullptr}, start, keepArrays, workers);
  passes.FirstPass();
  passes.SecondPass();
  return passes.TakeResults();
}
