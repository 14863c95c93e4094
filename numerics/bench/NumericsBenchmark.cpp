// The numerical core of both passes of a run, through the public, checked
// routines; and, as the baseline, the same kernels unchecked in bare loops,
// without the march's fault test per block: the difference is the cost of
// fault checking.

#include <benchmark/benchmark.h>

#include <climits>

#include "MyFunctKernels.h"
#include "numerics/MyFunct.h"

namespace {

// How the implicit scheme iterates each step.
struct Iteration {
  bool toTolerance;
  double eps;  // when toTolerance
  int K;       // otherwise
};

// The window's default tolerance; a tolerance only a fixed point meets, so
// every step whose iterates cycle runs to the iteration limit; the window's
// default count; the largest count there is.
constexpr Iteration kTolerance{true, 0.01, 0};
constexpr Iteration kUnreachableTolerance{true, 1e-300, 0};
constexpr Iteration kFixed50{false, 0, 50};
constexpr Iteration kFixedMax{false, 0, INT_MAX};

struct Arrays {
  explicit Arrays(int n)
      : T(2 * n + 1),
        YExpl(T.size()),
        ZExpl(T.size()),
        YExact(n + 1),
        ZExact(n + 1),
        YImpl(T.size()),
        ZImpl(T.size()) {}
  TGridArray T, YExpl, ZExpl, YExact, ZExact, YImpl, ZImpl;
};

// Both passes through the public, checked routines, as the run calls them.
void Core(benchmark::State& state, Iteration iteration) {
  const int n0 = static_cast<int>(state.range(0));
  for ([[maybe_unused]] auto _ : state) {
    Arrays a(n0);
    for (int n : {n0, 2 * n0}) {
      const double h = StepSize(n);
      FillGrid(n, a.T, h);
      a.YExpl[0] = a.YImpl[0] = a.YExact[0] = kInitialY;
      a.ZExpl[0] = a.ZImpl[0] = a.ZExact[0] = kInitialZ;
      if (n == n0)
        ExplicitAndExactSteps(n, h, a.T, a.YExpl, a.ZExpl, a.YExact, a.ZExact);
      else
        ExplicitSteps(n, h, a.T, a.YExpl, a.ZExpl);
      int K = 0;
      if (iteration.toTolerance)
        ImplicitToTolerance(n, K, a.T, h, iteration.eps, a.YImpl, a.ZImpl);
      else
        ImplicitFixedCount(n, iteration.K, a.T, h, a.YImpl, a.ZImpl);
      benchmark::DoNotOptimize(K);
    }
    benchmark::DoNotOptimize(a.YImpl.data());
  }
}

// The same kernels with no fault checks: the same updates, skipped ones
// included, so only the checking differs from Core.
void Baseline(benchmark::State& state, Iteration iteration) {
  using namespace kernels;
  const int n0 = static_cast<int>(state.range(0));
  for ([[maybe_unused]] auto _ : state) {
    Arrays a(n0);
    for (int n : {n0, 2 * n0}) {
      const double h = Stored<false>(1 / Extended(n));
      for (int i = 0; i <= n; ++i) a.T[i] = GridPoint<false>(i, h);
      a.YExpl[0] = a.YImpl[0] = a.YExact[0] = kInitialY;
      a.ZExpl[0] = a.ZImpl[0] = a.ZExact[0] = kInitialZ;
      for (int i = 0; i < n; ++i) {
        ExplicitStepY<false>(i, h, a.T, a.YExpl, a.ZExpl);
        ExplicitStepZ<false>(i, h, a.T, a.YExpl, a.ZExpl);
        if (n == n0) {
          ExactStepY<false>(i, a.T, a.YExact);
          ExactStepZ<false>(i, a.T, a.ZExact);
        }
      }
      TVector2 X{a.YImpl[0], a.ZImpl[0]};
      int K = -1;
      bool epsNotReached = false;
      for (int i = 0; i < n; ++i) {
        if (iteration.toTolerance) {
          const int count = ToleranceStep<false>(X, iteration.eps, kMaxNewtonIterations, a.YImpl[i],
                                                 a.ZImpl[i], a.T[i + 1], h, epsNotReached);
          if (K < count) K = count;
        } else if (iteration.K > 0) {
          FixedCountStep<false>(X, iteration.K, a.YImpl[i], a.ZImpl[i], a.T[i + 1], h);
        }
        a.YImpl[i + 1] = X[0];
        a.ZImpl[i + 1] = X[1];
      }
      benchmark::DoNotOptimize(K);
      benchmark::DoNotOptimize(epsNotReached);
    }
    benchmark::DoNotOptimize(a.YImpl.data());
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(5500)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Core, tolerance, kTolerance)->Apply(Sizes);
BENCHMARK_CAPTURE(Core, tolerance_unreachable, kUnreachableTolerance)->Apply(Sizes);
BENCHMARK_CAPTURE(Core, fixed_k50, kFixed50)->Apply(Sizes);
BENCHMARK_CAPTURE(Core, fixed_k2147483647, kFixedMax)->Apply(Sizes);
BENCHMARK_CAPTURE(Baseline, tolerance, kTolerance)->Apply(Sizes);
BENCHMARK_CAPTURE(Baseline, tolerance_unreachable, kUnreachableTolerance)->Apply(Sizes);
BENCHMARK_CAPTURE(Baseline, fixed_k50, kFixed50)->Apply(Sizes);
BENCHMARK_CAPTURE(Baseline, fixed_k2147483647, kFixedMax)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
