#include "experiment/RunPasses.h"

#include <algorithm>
#include <cstddef>

#include "experiment/MethodSummary.h"
#include "experiment/UsableCores.h"

namespace {

// The exact solution on the grid T of n steps, its arrays sized and first
// touched on the thread that fills them.
ExactOnGrid ExactSolutionOn(int n, const TGridArray& T) {
  ExactOnGrid exact;
  exact.Y.resize(std::size_t(n) + 1);
  exact.Z.resize(std::size_t(n) + 1);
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
  return method.marchToEnd(n, StepSize(n), mode, {kInitialY, kInitialZ});
}

TVector2 ExactAtLastGridPoint(int N) {
  const TGridArray T{1, GridPoint(N, StepSize(N))};
  TGridArray Y(2), Z(2);
  ExactStepY(0, T, Y);
  ExactStepZ(0, T, Z);
  return {Y[1], Z[1]};
}

RunPasses::RunPasses(const InputsAsRead& read, const MarchStarts& start, bool keepArrays,
                     int workers) {
  implicitInputError_ = read.implicitInputError;
  const RunInputs mode = results_.inputs = read.inputs;
  const MethodTable& methods = mode.methods;
  const int N = mode.N;
  const double h = StepSize(N);
  if (keepArrays) {
    grid_ = std::make_shared<TGridArray>(std::size_t(N) + 1);
    FillGrid(N, *grid_, h);
  }
  const std::shared_ptr<const TGridArray> grid = grid_;
  const int N2 = 2 * N;
  const double h2 = StepSize(N2);
  const int marches = static_cast<int>(2 * methods.size()) + (keepArrays ? 1 : 0);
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
    const TVector2 from = start.First(m);
    const long long cost = static_cast<long long>(method->costPerStep) * N;
    if (grid != nullptr)
      first_[m] = schedule.Add(cost, [=] { return method->marchOnGrid(N, h, mode, *grid, from); });
    else
      first_[m] = schedule.Add(cost, [=] { return method->marchToEnd(N, h, mode, from); });
  }
  if (!implicitInputError_) {
    if (grid != nullptr) exact_ = schedule.Add(N, [=] { return ExactSolutionOn(N, *grid); });
    second_.resize(methods.size());
    for (std::size_t m = 0; m < methods.size(); ++m) {
      const MethodDescription* method = methods[m];
      const TVector2 from = start.Second(m);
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
    method.estimate = SummaryAtTheEnd(method.end, march.end, results_.exactEnd).estimate;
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
