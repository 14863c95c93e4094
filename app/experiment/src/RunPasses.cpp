#include "experiment/RunPasses.h"

#include <algorithm>
#include <cstddef>

#include "experiment/SolutionErrors.h"
#include "experiment/UsableCores.h"

namespace {

// Performs task on the calling thread when its future is first asked for its
// result.
template <class Task>
auto Deferred(const Task& task) -> std::future<decltype(task())> {
  return std::async(std::launch::deferred, task);
}

// Arrays are sized and first touched by the march that fills them, so that
// their pages are faulted in on its thread.
TGridArray Started(int n, double start) {
  TGridArray values(std::size_t(n) + 1);
  values[0] = start;
  return values;
}

NewtonIterations Iterations(const RunInputs& mode, int K, long long total, bool epsNotReached,
                            int steps) {
  NewtonIterations iterations;
  iterations.largest = mode.toTolerance ? K : std::max(mode.K, 0);
  iterations.mean = steps > 0 ? static_cast<double>(total) / steps : 0;
  iterations.epsNotReached = epsNotReached;
  return iterations;
}

// The explicit march of n steps from start: on the grid T with the exact
// solution beside it, or without T to its end only.
ExplicitMarch MarchExplicit(int n, double h, const std::shared_ptr<const TGridArray>& T,
                            const TVector2& start) {
  ExplicitMarch march;
  if (T == nullptr) {
    march.end = start;
    ExplicitStepsToEnd(n, h, march.end[0], march.end[1]);
    return march;
  }
  march.Y = Started(n, start[0]);
  march.Z = Started(n, start[1]);
  march.YExact = Started(n, kInitialY);
  march.ZExact = Started(n, kInitialZ);
  ExplicitAndExactSteps(n, h, *T, march.Y, march.Z, march.YExact, march.ZExact);
  march.end = {march.Y[n], march.Z[n]};
  return march;
}

// The implicit march of n steps from start, in the mode of the inputs: on the
// grid T, or without T to its end only.
ImplicitMarch MarchImplicit(int n, double h, const RunInputs& mode,
                            const std::shared_ptr<const TGridArray>& T, const TVector2& start) {
  ImplicitMarch march;
  int K = mode.K;  // the largest count of a step in tolerance mode
  long long total = 0;
  bool epsNotReached = false;
  if (T == nullptr) {
    march.end = start;
    if (mode.toTolerance)
      ImplicitToToleranceToEnd(n, K, h, mode.Eps, march.end[0], march.end[1], &epsNotReached,
                               &total);
    else
      ImplicitFixedCountToEnd(n, mode.K, h, march.end[0], march.end[1], &total);
  } else {
    march.Y = Started(n, start[0]);
    march.Z = Started(n, start[1]);
    if (mode.toTolerance)
      ImplicitToTolerance(n, K, *T, h, mode.Eps, march.Y, march.Z, &epsNotReached,
                          &march.stepIterations);
    else
      ImplicitFixedCount(n, mode.K, *T, h, march.Y, march.Z, &march.stepIterations);
    for (int count : march.stepIterations) total += count;
    march.end = {march.Y[n], march.Z[n]};
  }
  march.iterationCount = K;
  march.iterations = Iterations(mode, K, total, epsNotReached, n);
  return march;
}

}  // namespace

int AutomaticWorkerThreads(int n, int marches) {
  if (n < kConcurrentStepThreshold) return 0;
  const int cpus = UsableCores();
  return cpus < 2 ? 0 : std::min(cpus, marches);
}

ExplicitMarch ExplicitMarchToEnd(int n) {
  return MarchExplicit(n, StepSize(n), nullptr, {kInitialY, kInitialZ});
}

ImplicitMarch ImplicitMarchToEnd(int n, const RunInputs& mode) {
  return MarchImplicit(n, StepSize(n), mode, nullptr, {kInitialY, kInitialZ});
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
  const int N = mode.N;
  const double h = StepSize(N);
  if (keepArrays) {
    grid_ = std::make_shared<TGridArray>(std::size_t(N) + 1);
    FillGrid(N, *grid_, h);
  }
  const std::shared_ptr<const TGridArray> grid = grid_;
  const int N2 = 2 * N;
  const double h2 = StepSize(N2);
  const TVector2 explicitStart = start.explicitFirst, explicitStart2 = start.explicitSecond;
  const TVector2 implicitStart = start.implicitFirst, implicitStart2 = start.implicitSecond;
  const auto explicitFirst = [=] { return MarchExplicit(N, h, grid, explicitStart); };
  const auto implicitFirst = [=] { return MarchImplicit(N, h, mode, grid, implicitStart); };
  const auto explicitSecond = [=] { return MarchExplicit(N2, h2, nullptr, explicitStart2); };
  const auto implicitSecond = [=] { return MarchImplicit(N2, h2, mode, nullptr, implicitStart2); };
  if (workers == kAutomaticWorkers) workers = AutomaticWorkerThreads(N);

  // On the calling thread the marches are performed as their results are
  // asked for. With an implicit input error the run ends after the explicit
  // march of the N-step pass: the calling thread performs that one alone.
  if (workers == 0 || implicitInputError_) {
    explicitFirst_ = Deferred(explicitFirst);
    if (implicitInputError_) return;
    implicitFirst_ = Deferred(implicitFirst);
    explicitSecond_ = Deferred(explicitSecond);
    implicitSecond_ = Deferred(implicitSecond);
    return;
  }
  // The four marches are independent. The longest, the implicit one with 2N
  // steps, begins first and alone on its thread; the explicit march of the
  // N-step pass before that of the 2N-step pass, which is shown later. Each
  // thread has its own floating-point flags, and each march clears them, so
  // each keeps its own first fault, raised when its result is asked for.
  TaskList marches;
  implicitSecond_ = marches.Add(implicitSecond);
  implicitFirst_ = marches.Add(implicitFirst);
  explicitFirst_ = marches.Add(explicitFirst);
  explicitSecond_ = marches.Add(explicitSecond);
  workers_ = std::make_unique<TaskPool>(std::move(marches), workers);
}

const RunResults& RunPasses::FirstPass() {
  ExplicitMarch explicitMarch = explicitFirst_.get();
  if (implicitInputError_) std::rethrow_exception(implicitInputError_);
  ImplicitMarch implicitMarch = implicitFirst_.get();

  // Both marches on the grid are done with it.
  if (grid_ != nullptr) results_.T = std::move(*grid_);
  const int N = results_.inputs.N;
  const bool kept = grid_ != nullptr;
  results_.YExpl = std::move(explicitMarch.Y);
  results_.ZExpl = std::move(explicitMarch.Z);
  results_.YExact = std::move(explicitMarch.YExact);
  results_.ZExact = std::move(explicitMarch.ZExact);
  results_.YImpl = std::move(implicitMarch.Y);
  results_.ZImpl = std::move(implicitMarch.Z);
  results_.stepIterations = std::move(implicitMarch.stepIterations);
  results_.explicitEnd = explicitMarch.end;
  results_.implicitEnd = implicitMarch.end;
  results_.exactEnd =
      kept ? TVector2{results_.YExact[N], results_.ZExact[N]} : ExactAtLastGridPoint(N);
  results_.iterationCount = implicitMarch.iterationCount;
  results_.iterations = implicitMarch.iterations;
  return results_;
}

const RunResults& RunPasses::SecondPass() {
  const ExplicitMarch explicitMarch = explicitSecond_.get();
  const ImplicitMarch implicitMarch = implicitSecond_.get();
  results_.explicitEndOfSecondPass = explicitMarch.end;
  results_.implicitEndOfSecondPass = implicitMarch.end;
  results_.iterationsOfSecondPass = implicitMarch.iterations;
  results_.explicitEstimate = LargerDifference(results_.explicitEnd, explicitMarch.end);
  results_.implicitEstimate = LargerDifference(results_.implicitEnd, implicitMarch.end);
  return results_;
}

RunResults ComputePasses(const RunInputs& inputs, const MarchStarts& start, bool keepArrays,
                         int workers) {
  RunPasses passes({inputs, nullptr}, start, keepArrays, workers);
  passes.FirstPass();
  passes.SecondPass();
  return passes.TakeResults();
}
