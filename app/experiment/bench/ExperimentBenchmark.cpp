// Both passes of an experiment run, as a window that draws them has them
// computed; and a convergence study, eight levels or fewer.

#include <benchmark/benchmark.h>

#include <climits>

#include "experiment/ConvergenceStudy.h"
#include "experiment/RunPasses.h"

namespace {

// How the run iterates each implicit step: to the window's default
// tolerance, or a fixed count K.
struct Iteration {
  bool toTolerance;
  int K;
};

constexpr Iteration kTolerance{true, 50};
constexpr Iteration kFixed50{false, 50};
constexpr Iteration kFixedMax{false, INT_MAX};  // the largest count there is

RunInputs InputsOf(int n, Iteration iteration) {
  RunInputs inputs;
  inputs.N = n;
  inputs.toTolerance = iteration.toTolerance;
  inputs.K = iteration.K;
  inputs.Eps = 0.01;
  return inputs;
}

// workers: worker threads besides the calling one, 0 for every march on the
// calling thread; the run's own choice (from N and the cores) by default.
void Run(benchmark::State& state, Iteration iteration, int workers) {
  const RunInputs inputs = InputsOf(static_cast<int>(state.range(0)), iteration);
  for ([[maybe_unused]] auto _ : state)
    benchmark::DoNotOptimize(ComputePasses(inputs, {}, /*keepArrays=*/true, workers).YImpl.data());
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(5500)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

// N = 3 too: steps of its second pass, N = 6, settle into cycles of three
// iterates.
void FixedCountSizes(benchmark::internal::Benchmark* b) {
  b->Arg(3);
  Sizes(b);
}

// Around the step count from which the run goes concurrent by itself.
void ThresholdSizes(benchmark::internal::Benchmark* b) {
  for (int n : {500, 1000, 2000, 4000, 20000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Run, tolerance, kTolerance, kAutomaticWorkers)->Apply(Sizes);
BENCHMARK_CAPTURE(Run, fixed_k50, kFixed50, kAutomaticWorkers)->Apply(FixedCountSizes);
BENCHMARK_CAPTURE(Run, fixed_k2147483647, kFixedMax, kAutomaticWorkers)->Apply(FixedCountSizes);
BENCHMARK_CAPTURE(Run, tolerance_sequential, kTolerance, 0)->Apply(Sizes)->Apply(ThresholdSizes);
BENCHMARK_CAPTURE(Run, tolerance_concurrent, kTolerance, 3)->Apply(Sizes)->Apply(ThresholdSizes);
BENCHMARK_CAPTURE(Run, fixed_k50_sequential, kFixed50, 0)->Apply(Sizes);
BENCHMARK_CAPTURE(Run, fixed_k50_concurrent, kFixed50, 3)->Apply(Sizes);

// A study from N0 = the argument with the default inputs: eight levels from
// 100, four from 100000.
void Study(benchmark::State& state, bool toTolerance) {
  const RunInputs inputs = InputsOf(static_cast<int>(state.range(0)), {toTolerance, 50});
  for ([[maybe_unused]] auto _ : state)
    benchmark::DoNotOptimize(RunConvergenceStudy(inputs).levels.data());
}

BENCHMARK_CAPTURE(Study, tolerance, true)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Study, fixed_k50, false)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
