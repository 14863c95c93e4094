// One complete experiment run, both passes, through a window that does
// nothing; the CSV file of its N-step pass, alone and after the run; and a
// convergence study, eight runs or fewer.

#include <benchmark/benchmark.h>

#include <string>

#include "experiment/ConvergenceStudy.h"
#include "experiment/ExperimentRun.h"
#include "experiment/ResultsCsv.h"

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

// workers: worker threads besides the calling one, 0 for every march on the
// calling thread; the run's own choice (from N and the cores) by default.
void Run(benchmark::State& state, Iteration iteration, int workers) {
  const int n = static_cast<int>(state.range(0));
  NullWindow window(n, iteration);
  RunOptions options;
  options.workerThreads = workers;
  for ([[maybe_unused]] auto _ : state) RunExperiment(window, ",", options);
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

constexpr int kAutomatic = RunOptions::kAutomaticWorkers;

BENCHMARK_CAPTURE(Run, tolerance, kTolerance, kAutomatic)->Apply(Sizes);
BENCHMARK_CAPTURE(Run, fixed_k50, kFixed50, kAutomatic)->Apply(FixedCountSizes);
BENCHMARK_CAPTURE(Run, fixed_k2147483647, kFixedMax, kAutomatic)->Apply(FixedCountSizes);
BENCHMARK_CAPTURE(Run, tolerance_sequential, kTolerance, 0)->Apply(Sizes)->Apply(ThresholdSizes);
BENCHMARK_CAPTURE(Run, tolerance_concurrent, kTolerance, 3)->Apply(Sizes)->Apply(ThresholdSizes);
BENCHMARK_CAPTURE(Run, fixed_k50_sequential, kFixed50, 0)->Apply(Sizes);
BENCHMARK_CAPTURE(Run, fixed_k50_concurrent, kFixed50, 3)->Apply(Sizes);

// The CSV file of a run's N-step pass, handed to a writer that keeps
// nothing, formatted on `threads` threads (all usable cores by default).
void WriteCsv(const RunResults& results, int threads) {
  const bool written = WriteResultsCsv(
      results,
      [](std::string_view piece) {
        benchmark::DoNotOptimize(piece.data());
        return true;
      },
      threads);
  benchmark::DoNotOptimize(written);
}

void Csv(benchmark::State& state, int threads) {
  NullWindow window(static_cast<int>(state.range(0)), kTolerance);
  const RunResults results = RunExperiment(window, ",");
  for ([[maybe_unused]] auto _ : state) WriteCsv(results, threads);
}

BENCHMARK_CAPTURE(Csv, one_thread, 1)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Csv, all_cores, kAllUsableCores)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What --report --csv does after the run, beside Run/tolerance of the same N.
void RunThenCsv(benchmark::State& state) {
  NullWindow window(static_cast<int>(state.range(0)), kTolerance);
  for ([[maybe_unused]] auto _ : state) WriteCsv(RunExperiment(window, ","), kAllUsableCores);
}

BENCHMARK(RunThenCsv)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A study from N0 = the argument with the default inputs: eight levels from
// 100, four from 100000.
void Study(benchmark::State& state, bool toTolerance) {
  RunInputs inputs;
  inputs.N = static_cast<int>(state.range(0));
  inputs.toTolerance = toTolerance;
  inputs.K = 50;
  inputs.Eps = 0.01;
  for ([[maybe_unused]] auto _ : state)
    benchmark::DoNotOptimize(RunConvergenceStudy(inputs).levels.data());
}

BENCHMARK_CAPTURE(Study, tolerance, true)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Study, fixed_k50, false)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
