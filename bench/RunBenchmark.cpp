// One complete experiment run, both passes, through a window that does
// nothing; the numerical core alone, checked as the run uses it; and, as the
// baseline, the same formulas in bare loops with no fault checks and no
// skipped iterations.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "ExperimentRun.h"
#include "MyFunct.h"
#include "MyFunctKernels.h"

namespace {

// Times one computation at three depths, so that the gaps between the timings show what each layer
// adds. Run goes through RunExperiment, with NullWindow supplying fixed input text and discarding
// the output; Core calls the numerical routines directly; Baseline spells out the loops with the
// unchecked kernel templates. Core and Baseline allocate their arrays inside the timed loop, then
// march n steps and 2n steps over the same storage, the second pass overwriting the first.
class NullWindow : public ExperimentWindow {
 public:
  NullWindow(int n, bool toTolerance) : n_(std::to_string(n)), toTolerance_(toTolerance) {}
  std::string Text(EditField field) const override {
    switch (field) {
      case EditField::Edit1:
        return n_;
      case EditField::Edit2:
        return "50";
      // The decimal comma matches the "," separator that Run passes to RunExperiment.
      case EditField::Edit3:
        return "0,01";
    }
    return "";
  }
  void SetText(EditField, const std::string&) override {}
  // Every box reads as checked except CheckBox7, which follows toTolerance_ and so selects the
  // iteration mode.
  bool Checked(CheckBox box) const override { return box != CheckBox::CheckBox7 || toTolerance_; }
  void ClearSeries(Series) override {}
  void AddPoint(Series, double x, double y) override {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
  void ShowMessage(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
  void SetCaption(CaptionLabel, const std::string& text) override {
    benchmark::DoNotOptimize(text.data());
  }

 private:
  std::string n_;
  bool toTolerance_;
};

// These two must equal the texts NullWindow gives for Edit3 and Edit2, or Run would do different
// work from Core and Baseline.
constexpr double kEps = 0.01;
constexpr int kFixedCount = 50;

// Sized for the longer pass: n = 100 gives 201 points, indices 0 to 200. The exact solution gets
// only 101, as it is computed in the first pass alone.
struct Arrays {
  explicit Arrays(int n)
      : T(2 * n + 1),
        YExpl(T.size()),
        ZExpl(T.size()),
        YExact(n + 1),
        ZExact(n + 1),
        YImpl(T.size()),
        ZImpl(T.size()) {}
  // T must stay first: the other initializers read T.size().
  TGridArray T, YExpl, ZExpl, YExact, ZExact, YImpl, ZImpl;
};

void Run(benchmark::State& state, bool toTolerance) {
  const int n = static_cast<int>(state.range(0));
  NullWindow window(n, toTolerance);
  for (auto _ : state) RunExperiment(window, ",");
}

// Both passes through the public, checked routines, as the run calls them.
void Core(benchmark::State& state, bool toTolerance) {
  const int n0 = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Arrays a(n0);
    for (int n : {n0, 2 * n0}) {
      const double h = StepSize(n);
      FillGrid(n, a.T, h);
      a.YExpl[0] = a.YImpl[0] = a.YExact[0] = kInitialY;
      a.ZExpl[0] = a.ZImpl[0] = a.ZExact[0] = kInitialZ;
      // The exact arrays end at index n0, so the pass of 2 * n0 steps must not write them.
      if (n == n0)
        ExplicitAndExactSteps(n, h, a.T, a.YExpl, a.ZExpl, a.YExact, a.ZExact);
      else
        ExplicitSteps(n, h, a.T, a.YExpl, a.ZExpl);
      int K = 0;
      if (toTolerance)
        ImplicitToTolerance(n, K, a.T, h, kEps, a.YImpl, a.ZImpl);
      else
        ImplicitFixedCount(n, kFixedCount, a.T, h, a.YImpl, a.ZImpl);
      benchmark::DoNotOptimize(K);
    }
    benchmark::DoNotOptimize(a.YImpl.data());
  }
}

// The same formulas, no fault checks, every iteration performed.
void Baseline(benchmark::State& state, bool toTolerance) {
  using namespace kernels;
  const int n0 = static_cast<int>(state.range(0));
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
      // X is not reset between steps, so each step's iteration starts from the previous step's
      // solution.
      TVector2 X{a.YImpl[0], a.ZImpl[0]};
      int K = -1;
      for (int i = 0; i < n; ++i) {
        if (toTolerance) {
          int count = 0;
          // Any start above kEps works; it makes the loop run at least once.
          double diff = 15300.0;
          while (diff > kEps) {
            ++count;
            const TVector2 before = X;
            NewtonUpdate<false>(X, a.YImpl[i], a.ZImpl[i], a.T[i + 1], h);
            const double da = Stored<false>(std::fabs(Extended(before[0]) - X[0]));
            const double db = Stored<false>(std::fabs(Extended(before[1]) - X[1]));
            // The larger change decides: 0.02 and 0.005 give 0.02, above 0.01, so another
            // iteration follows.
            diff = da > db ? da : db;
          }
          // Keeps the largest count of the pass: steps taking 3, 5 and 4 iterations leave 5.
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

// The argument is the first pass's step count; the second doubles it, up to 2000000.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(5500)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Run, tolerance, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Run, fixed_k50, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Core, tolerance, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Core, fixed_k50, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Baseline, tolerance, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Baseline, fixed_k50, false)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
