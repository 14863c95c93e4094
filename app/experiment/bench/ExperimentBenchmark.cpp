// Both passes of an experiment run, as a window that draws them has them
// computed and as report mode computes them, beside the limit of a run: its
// longest march alone; with all four methods, beside the trapezoidal rule's
// 2N-step march. And a convergence study, eight levels or fewer, beside
// its levels run one after another. The CSV file of a run's N-step pass,
// alone and after the run, and with kept runs; a kept run's pass computed
// again.
//
// A counter x_<reference> is the benchmark's mean time over that of the
// reference, timed after each iteration outside the benchmark's own time,
// so that both see the same load; <reference>_ms is the reference's mean.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "experiment/ConvergenceStudy.h"
#include "experiment/ExactSolutionCheck.h"
#include "experiment/PhasePlane.h"
#include "experiment/PinnedRuns.h"
#include "experiment/Problem.h"
#include "experiment/ProblemFile.h"
#include "experiment/ProblemPresets.h"
#include "experiment/RecomputedPass.h"
#include "experiment/ResultsCsv.h"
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

struct Reference {
  std::string name;
  std::function<void()> work;
};

// Measures `work` as the benchmark does and, after each iteration, each
// reference outside the benchmark's time; sets the counters of the ratios.
void MeasureBeside(benchmark::State& state, const std::function<void()>& work,
                   const std::vector<Reference>& references) {
  using Clock = std::chrono::steady_clock;
  Clock::duration workTime{};
  std::vector<Clock::duration> referenceTimes(references.size());
  for ([[maybe_unused]] auto _ : state) {
    const Clock::time_point start = Clock::now();
    work();
    workTime += Clock::now() - start;
    state.PauseTiming();
    for (std::size_t r = 0; r < references.size(); ++r) {
      const Clock::time_point referenceStart = Clock::now();
      references[r].work();
      referenceTimes[r] += Clock::now() - referenceStart;
    }
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  for (std::size_t r = 0; r < references.size(); ++r) {
    const std::chrono::duration<double, std::milli> mean = referenceTimes[r] / iterations;
    state.counters[references[r].name + "_ms"] = mean.count();
    state.counters["x_" + references[r].name] =
        std::chrono::duration<double>(workTime) / std::chrono::duration<double>(referenceTimes[r]);
  }
}

// The limit of a run of n steps: its implicit march with 2n steps alone, to
// its end only, on the calling thread.
Reference LongestMarchAlone(const RunInputs& inputs) {
  return {
      "limit", [inputs] {
        benchmark::DoNotOptimize(MarchToTheEnd(kImplicitMethod, 2 * inputs.N, inputs).end.data());
      }};
}

void Limit(benchmark::State& state, Iteration iteration) {
  const RunInputs inputs = InputsOf(static_cast<int>(state.range(0)), iteration);
  const Reference limit = LongestMarchAlone(inputs);
  for ([[maybe_unused]] auto _ : state) limit.work();
}

// keepArrays: as a window that draws the curves (true) or report mode
// (false). workers: worker threads, 0 for every march on the calling thread;
// the run's own choice (from N and the CPUs) by default. besideLimit: with
// the limit's counters.
void Run(benchmark::State& state, Iteration iteration, bool keepArrays, int workers,
         bool besideLimit) {
  const RunInputs inputs = InputsOf(static_cast<int>(state.range(0)), iteration);
  const auto run = [&] {
    benchmark::DoNotOptimize(
        ComputePasses(inputs, {}, keepArrays, workers).Of(kExplicitMethod).estimate);
  };
  MeasureBeside(
      state, run,
      besideLimit ? std::vector<Reference>{LongestMarchAlone(inputs)} : std::vector<Reference>{});
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(5500)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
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
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

constexpr bool kWindow = true, kReport = false;
constexpr int kOneAMarch = 4;

BENCHMARK_CAPTURE(Limit, tolerance, kTolerance)->Apply(Sizes);
BENCHMARK_CAPTURE(Limit, fixed_k50, kFixed50)->Apply(Sizes);
BENCHMARK_CAPTURE(Run, report_tolerance, kTolerance, kReport, kAutomaticWorkers, true)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(Run, report_fixed_k50, kFixed50, kReport, kAutomaticWorkers, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Run, tolerance, kTolerance, kWindow, kAutomaticWorkers, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Run, fixed_k50, kFixed50, kWindow, kAutomaticWorkers, true)
    ->Apply(FixedCountSizes);
BENCHMARK_CAPTURE(Run, fixed_k2147483647, kFixedMax, kWindow, kAutomaticWorkers, false)
    ->Apply(FixedCountSizes);
BENCHMARK_CAPTURE(Run, tolerance_sequential, kTolerance, kWindow, 0, false)
    ->Apply(Sizes)
    ->Apply(ThresholdSizes);
BENCHMARK_CAPTURE(Run, tolerance_concurrent, kTolerance, kWindow, kOneAMarch, false)
    ->Apply(Sizes)
    ->Apply(ThresholdSizes);
BENCHMARK_CAPTURE(Run, fixed_k50_sequential, kFixed50, kWindow, 0, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Run, fixed_k50_concurrent, kFixed50, kWindow, kOneAMarch, false)->Apply(Sizes);

// A run of all four methods, as a window that draws them and as report mode,
// beside its longest march alone: the trapezoidal rule's 2n steps.
void FourMethods(benchmark::State& state, Iteration iteration, bool keepArrays) {
  RunInputs inputs = InputsOf(static_cast<int>(state.range(0)), iteration);
  inputs.methods = AllMethods();
  const auto run = [&] {
    benchmark::DoNotOptimize(ComputePasses(inputs, {}, keepArrays).Of(kTrapezoidMethod).estimate);
  };
  const Reference longest{
      "trapezoid_2n", [inputs] {
        benchmark::DoNotOptimize(MarchToTheEnd(kTrapezoidMethod, 2 * inputs.N, inputs).end.data());
      }};
  MeasureBeside(state, run, {longest});
}

BENCHMARK_CAPTURE(FourMethods, tolerance, kTolerance, kWindow)->Apply(Sizes);
BENCHMARK_CAPTURE(FourMethods, fixed_k50, kFixed50, kWindow)->Apply(Sizes);
BENCHMARK_CAPTURE(FourMethods, report_tolerance, kTolerance, kReport)->Apply(Sizes);

// The levels of a study one after another, each the passes of a run without
// arrays, as the study computed them before it shared their marches: on the
// calling thread alone (sequential) or each run on its own workers
// (levelwise).
Reference LevelsOneAfterAnother(const RunInputs& inputs, const char* name, int workers) {
  return {name, [inputs, workers] {
            for (int level = 0; level < ConvergenceLevelCount(inputs.N); ++level) {
              RunInputs levelInputs = inputs;
              levelInputs.N = inputs.N << level;
              benchmark::DoNotOptimize(
                  ComputePasses(levelInputs, {}, false, workers).Of(kImplicitMethod).estimate);
            }
          }};
}

// A study from N0 = the argument with the default inputs: eight levels from
// 100, four from 100000.
void Study(benchmark::State& state, Iteration iteration) {
  const RunInputs inputs = InputsOf(static_cast<int>(state.range(0)), iteration);
  MeasureBeside(state, [&] { benchmark::DoNotOptimize(RunConvergenceStudy(inputs).levels.data()); },
                {LevelsOneAfterAnother(inputs, "sequential", 0),
                 LevelsOneAfterAnother(inputs, "levelwise", kAutomaticWorkers)});
}

BENCHMARK_CAPTURE(Study, tolerance, kTolerance)
    ->Arg(100)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Study, fixed_k50, kFixed50)
    ->Arg(100)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
  const RunResults results = ComputePasses(InputsOf(static_cast<int>(state.range(0)), kTolerance));
  for ([[maybe_unused]] auto _ : state) WriteCsv(results, threads);
}

BENCHMARK_CAPTURE(Csv, one_thread, 1)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Csv, all_cores, kAllUsableCores)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What --report --csv does: the passes with their arrays, then the file,
// beside Run/report_tolerance of the same N.
void RunThenCsv(benchmark::State& state) {
  const RunInputs inputs = InputsOf(static_cast<int>(state.range(0)), kTolerance);
  for ([[maybe_unused]] auto _ : state) WriteCsv(ComputePasses(inputs), kAllUsableCores);
}

BENCHMARK(RunThenCsv)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A kept run's N-step pass computed again, every stretch in turn, as the
// chart and the error view thin its curves; from its values every
// kPassStretchPoints grid points.
void RecomputedPassInStretches(benchmark::State& state, Iteration iteration) {
  const RecomputedPass pass(ComputePasses(InputsOf(static_cast<int>(state.range(0)), iteration)));
  for ([[maybe_unused]] auto _ : state)
    pass.ForEachStretch([](const PassStretch& stretch) {
      benchmark::DoNotOptimize(stretch.points.Of(kImplicitMethod).Z.data());
    });
}

BENCHMARK_CAPTURE(RecomputedPassInStretches, tolerance, kTolerance)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecomputedPassInStretches, fixed_k50, kFixed50)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The CSV file with the columns of three kept runs of the same N after the
// run's own, their blocks computed again as they are formatted.
void CsvWithKeptRuns(benchmark::State& state, int threads) {
  const int n = static_cast<int>(state.range(0));
  const RunResults results = ComputePasses(InputsOf(n, kTolerance));
  std::vector<std::unique_ptr<PinnedRun>> kept;
  std::vector<LabelledRun> labelled;
  for (const double eps : {0.001, 0.0001, 0.00001}) {
    RunInputs inputs = InputsOf(n, kTolerance);
    inputs.Eps = eps;
    kept.push_back(std::make_unique<PinnedRun>(ComputePasses(inputs)));
    labelled.push_back({kept.back().get(), "N"});
  }
  for ([[maybe_unused]] auto _ : state) {
    const bool written = WriteResultsCsv(
        results, labelled,
        [](std::string_view piece) {
          benchmark::DoNotOptimize(piece.data());
          return true;
        },
        threads);
    benchmark::DoNotOptimize(written);
  }
}

BENCHMARK_CAPTURE(CsvWithKeptRuns, one_thread, 1)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CsvWithKeptRuns, all_cores, kAllUsableCores)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A typed problem's run as report mode computes it (tolerance, Eps 0,01),
// beside the built-in exercise's run of the same N: the exercise typed as a
// problem (the same equations, interval and exact solution), and presets.
// x_exercise is the typed run's time over the built-in one's.
std::shared_ptr<const Problem> TypedProblem(const std::string& key) {
  if (key == "typed_exercise") return ReadProblem(FindProblemPreset("exercise")->Text());
  return PresetProblem(*FindProblemPreset(key));
}

void TypedRun(benchmark::State& state, const std::string& key) {
  const int n = static_cast<int>(state.range(0));
  RunInputs inputs = InputsOf(n, kTolerance);
  inputs.problem = TypedProblem(key);
  const RunInputs exercise = InputsOf(n, kTolerance);
  MeasureBeside(
      state,
      [&] {
        benchmark::DoNotOptimize(ComputePasses(inputs, {}, false).Of(kImplicitMethod).estimate);
      },
      {{"exercise", [&] {
          benchmark::DoNotOptimize(ComputePasses(exercise, {}, false).Of(kImplicitMethod).estimate);
        }}});
}

void TypedSizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(TypedRun, typed_exercise, std::string("typed_exercise"))->Apply(TypedSizes);
BENCHMARK_CAPTURE(TypedRun, stiff, std::string("stiff"))->Apply(TypedSizes);
BENCHMARK_CAPTURE(TypedRun, nonlinear, std::string("nonlinear"))->Apply(TypedSizes);

// How far the exercise typed as a problem is from the built-in exercise at
// any grid point of either method: digits, the fewest significant digits
// they agree to (-log10 of the largest relative difference); the time is
// that of both runs with their arrays.
void TypedExerciseAgreement(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunInputs typed = InputsOf(n, kTolerance);
  typed.problem = TypedProblem("typed_exercise");
  long double largest = 0;
  for ([[maybe_unused]] auto _ : state) {
    const RunResults a = ComputePasses(typed), b = ComputePasses(InputsOf(n, kTolerance));
    for (std::size_t m = 0; m < a.methods.size(); ++m)
      for (const auto values : {&MethodResults::Y, &MethodResults::Z})
        for (std::size_t i = 0; i < b.T.size(); ++i) {
          const long double exact = (b.methods[m].*values)[i];
          const long double difference = std::fabs((a.methods[m].*values)[i] - exact);
          if (exact != 0) largest = std::max(largest, difference / std::fabs(exact));
        }
  }
  state.counters["digits"] = largest > 0 ? -std::log10(static_cast<double>(largest)) : 99;
}
BENCHMARK(TypedExerciseAgreement)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reading and compiling a problem's text: what choosing a preset costs.
void ReadAndCompile(benchmark::State& state) {
  const ProblemText text = FindProblemPreset("nonlinear")->Text();
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(ReadProblem(text).get());
}
BENCHMARK(ReadAndCompile)->Unit(benchmark::kMicrosecond);

// A problem read from its file: the file parsed, the fields read, f, g and
// the exact solution compiled (aimed at under 5 ms); and its exact solution
// checked, as the window and report mode do when they read one.
void ReadAProblemFile(benchmark::State& state, const char* key) {
  const std::string file = ProblemFileText(FindProblemPreset(key)->Text());
  for ([[maybe_unused]] auto _ : state) {
    const std::shared_ptr<const Problem> problem = ReadProblem(ParseProblemFile(file));
    benchmark::DoNotOptimize(problem.get());
  }
}

void CheckAnExactSolution(benchmark::State& state, const char* key) {
  const std::shared_ptr<const Problem> problem = ReadProblem(FindProblemPreset(key)->Text());
  for ([[maybe_unused]] auto _ : state) {
    const bool passes = !CheckExactSolution(*problem);
    benchmark::DoNotOptimize(passes);
  }
}

BENCHMARK_CAPTURE(ReadAProblemFile, exercise, "exercise")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadAProblemFile, nonlinear, "nonlinear")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CheckAnExactSolution, exercise, "exercise")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CheckAnExactSolution, nonlinear, "nonlinear")->Unit(benchmark::kMicrosecond);

}  // namespace

// What the phase plane (F6) computes of a run with its arrays: the curves
// thinned to 1200 pixel columns, their range and, for a preset that does not
// depend on t, the direction field; beside the run it shows.
void PhasePlaneOfARun(benchmark::State& state, const std::string& key) {
  const int n = static_cast<int>(state.range(0));
  RunInputs inputs = InputsOf(n, kTolerance);
  inputs.problem = PresetProblem(*FindProblemPreset(key));
  const RunResults results = ComputePasses(inputs, {}, true);
  MeasureBeside(
      state, [&] { benchmark::DoNotOptimize(PhasePlaneOf(results, 1200).arrows.size()); },
      {{"run", [&] {
          benchmark::DoNotOptimize(ComputePasses(inputs, {}, true).Of(kImplicitMethod).estimate);
        }}});
}

BENCHMARK_CAPTURE(PhasePlaneOfARun, exercise, std::string("exercise"))->Apply(TypedSizes);
BENCHMARK_CAPTURE(PhasePlaneOfARun, oscillator, std::string("oscillator"))->Apply(TypedSizes);

BENCHMARK_MAIN();
