// The numerical core of both passes of a run, through the public, checked
// routines; and, as the baseline, the same formulas in bare loops with no
// fault checks and no skipped iterations.

#include <benchmark/benchmark.h>

#include <cmath>

#include "MyFunctKernels.h"
#include "numerics/MyFunct.h"

namespace {

constexpr double kEps = 0.01;
constexpr int kFixedCount = 50;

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

// Both passes through the public, checked routines, as the run calls them:
// the first into arrays, the second to its end values only.
void Core(benchmark::State& state, bool toTolerance) {
  const int n = static_cast<int>(state.range(0));
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable is unused by design
  for (auto _ : state) {
    Arrays a(n);
    const double h = StepSize(n);
    FillGrid(n, a.T, h);
    a.YExpl[0] = a.YImpl[0] = a.YExact[0] = kInitialY;
    a.ZExpl[0] = a.ZImpl[0] = a.ZExact[0] = kInitialZ;
    ExplicitAndExactSteps(n, h, a.T, a.YExpl, a.ZExpl, a.YExact, a.ZExact);
    double Y = kInitialY, Z = kInitialZ, YImpl = kInitialY, ZImpl = kInitialZ;
    const double h2 = StepSize(2 * n);
    ExplicitStepsToEnd(2 * n, h2, Y, Z);
    int K = 0;
    if (toTolerance) {
      ImplicitToTolerance(n, K, a.T, h, kEps, a.YImpl, a.ZImpl);
      ImplicitToToleranceToEnd(2 * n, K, h2, kEps, YImpl, ZImpl);
    } else {
      ImplicitFixedCount(n, kFixedCount, a.T, h, a.YImpl, a.ZImpl);
      ImplicitFixedCountToEnd(2 * n, kFixedCount, h2, YImpl, ZImpl);
    }
    benchmark::DoNotOptimize(K);
    benchmark::DoNotOptimize(Y + Z + YImpl + ZImpl);
    benchmark::DoNotOptimize(a.YImpl.data());
  }
}

// The same formulas, no fault checks, every iteration performed.
void Baseline(benchmark::State& state, bool toTolerance) {
  using namespace kernels;
  const int n0 = static_cast<int>(state.range(0));
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable is unused by design
  for (auto _ : state) {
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
      for (int i = 0; i < n; ++i) {
        if (toTolerance) {
          int count = 0;
          double diff = kInitialToleranceChange;
          while (diff > kEps) {
            ++count;
            const TVector2 before = X;
            NewtonUpdate<false>(X, a.YImpl[i], a.ZImpl[i], a.T[i + 1], h);
            const double da = Stored<false>(std::fabs(Extended(before[0]) - X[0]));
            const double db = Stored<false>(std::fabs(Extended(before[1]) - X[1]));
            diff = da > db ? da : db;
          }
          if (K < count) K = count;
        } else {
          for (int k = 0; k < kFixedCount; ++k)
            NewtonUpdate<false>(X, a.YImpl[i], a.ZImpl[i], a.T[i + 1], h);
        }
        a.YImpl[i + 1] = X[0];
        a.ZImpl[i + 1] = X[1];
      }
      benchmark::DoNotOptimize(K);
    }
    benchmark::DoNotOptimize(a.YImpl.data());
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(5500)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Core, tolerance, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Core, fixed_k50, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Baseline, tolerance, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Baseline, fixed_k50, false)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
