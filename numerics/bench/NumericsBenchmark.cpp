// The numerical core of both passes of a run, through the public, checked
// routines; and, as the baseline, the same kernels unchecked in bare loops,
// without the march's fault test per block: the difference is the cost of
// fault checking. As in a run, the first pass fills arrays and the second
// keeps only its current values.

#include <benchmark/benchmark.h>

#include <algorithm>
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
      : T(n + 1),
        YExpl(T.size()),
        ZExpl(T.size()),
        YExact(T.size()),
        ZExact(T.size()),
        YImpl(T.size()),
        ZImpl(T.size()) {}
  TGridArray T, YExpl, ZExpl, YExact, ZExact, YImpl, ZImpl;
};

void Core(benchmark::State& state, Iteration iteration) {
  const int n = static_cast<int>(state.range(0));
  for ([[maybe_unused]] auto _ : state) {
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
    if (iteration.toTolerance) {
      ImplicitToTolerance(n, K, a.T, h, iteration.eps, a.YImpl, a.ZImpl);
      ImplicitToToleranceToEnd(2 * n, K, h2, iteration.eps, YImpl, ZImpl);
    } else {
      ImplicitFixedCount(n, iteration.K, a.T, h, a.YImpl, a.ZImpl);
      ImplicitFixedCountToEnd(2 * n, iteration.K, h2, YImpl, ZImpl);
    }
    benchmark::DoNotOptimize(K);
    benchmark::DoNotOptimize(Y + Z + YImpl + ZImpl);
    benchmark::DoNotOptimize(a.YImpl.data());
  }
}

// One implicit step from X to t, unchecked; returns its iteration count.
int BaselineImplicitStep(const Iteration& iteration, TVector2& X, double t, double h,
                         bool& epsNotReached) {
  using namespace kernels;
  const TVector2 old = X;
  if (iteration.toTolerance)
    return ToleranceStep<false>(X, iteration.eps, kMaxNewtonIterations, old[0], old[1], t, h,
                                epsNotReached);
  if (iteration.K > 0) FixedCountStep<false>(X, iteration.K, old[0], old[1], t, h);
  return iteration.K;
}

void Baseline(benchmark::State& state, Iteration iteration) {
  using namespace kernels;
  const int n = static_cast<int>(state.range(0));
  for ([[maybe_unused]] auto _ : state) {
    Arrays a(n);
    const double h = Stored<false>(1 / Extended(n));
    for (int i = 0; i <= n; ++i) a.T[i] = GridPoint<false>(i, h);
    a.YExpl[0] = a.YImpl[0] = a.YExact[0] = kInitialY;
    a.ZExpl[0] = a.ZImpl[0] = a.ZExact[0] = kInitialZ;
    for (int i = 0; i < n; ++i) {
      ExplicitStepY<false>(i, h, a.T, a.YExpl, a.ZExpl);
      ExplicitStepZ<false>(i, h, a.T, a.YExpl, a.ZExpl);
      ExactStepY<false>(i, a.T, a.YExact);
      ExactStepZ<false>(i, a.T, a.ZExact);
    }
    int K = -1;
    bool epsNotReached = false;
    TVector2 X{a.YImpl[0], a.ZImpl[0]};
    for (int i = 0; i < n; ++i) {
      K = std::max(K, BaselineImplicitStep(iteration, X, a.T[i + 1], h, epsNotReached));
      a.YImpl[i + 1] = X[0];
      a.ZImpl[i + 1] = X[1];
    }

    const double h2 = Stored<false>(1 / Extended(2 * n));
    double Y = kInitialY, Z = kInitialZ;
    for (int i = 0; i < 2 * n; ++i) {
      const double t = GridPoint<false>(i, h2);
      const double y = ExplicitY<false>(h2, t, Y, Z);
      Z = ExplicitZ<false>(h2, t, Y, Z);
      Y = y;
    }
    TVector2 X2{kInitialY, kInitialZ};
    for (int i = 0; i < 2 * n; ++i)
      BaselineImplicitStep(iteration, X2, GridPoint<false>(i + 1, h2), h2, epsNotReached);

    benchmark::DoNotOptimize(K);
    benchmark::DoNotOptimize(epsNotReached);
    benchmark::DoNotOptimize(Y + Z + X2[0] + X2[1]);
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
