// One complete experiment run, both passes, through a window that does
// nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "experiment/ExperimentRun.h"

namespace {

// How the run iterates each implicit step: to the window's default tolerance,
// or a fixed count given as the text of its field.
struct Iteration {
  bool toTolerance;
  const char* K;
};

constexpr Iteration kTolerance{true, "50"};
constexpr Iteration kFixed50{false, "50"};
constexpr Iteration kFixedMax{false, "2147483647"};  // the largest count there is

class NullWindow : public ExperimentWindow {
 public:
  NullWindow(int n, Iteration iteration) : n_(std::to_string(n)), iteration_(iteration) {}
  std::string Text(EditField field) const override {
    switch (field) {
      case EditField::Edit1:
        return n_;
      case EditField::Edit2:
        return iteration_.K;
      case EditField::Edit3:
        return "0,01";
    }
    return "";
  }
  void SetText(EditField, const std::string&) override {}
  bool Checked(CheckBox box) const override {
    return box != CheckBox::CheckBox7 || iteration_.toTolerance;
  }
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
  Iteration iteration_;
};

void Run(benchmark::State& state, Iteration iteration) {
  const int n = static_cast<int>(state.range(0));
  NullWindow window(n, iteration);
  for ([[maybe_unused]] auto _ : state) RunExperiment(window, ",");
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

BENCHMARK_CAPTURE(Run, tolerance, kTolerance)->Apply(Sizes);
BENCHMARK_CAPTURE(Run, fixed_k50, kFixed50)->Apply(FixedCountSizes);
BENCHMARK_CAPTURE(Run, fixed_k2147483647, kFixedMax)->Apply(FixedCountSizes);

}  // namespace

BENCHMARK_MAIN();
