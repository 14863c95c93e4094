#include "experiment/ExperimentRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <future>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "experiment/RunMessages.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"
#include "numerics/FloatingPointFaults.h"
#include "numerics/MyFunct.h"

namespace {

// Reads the mode and K or Eps in the order the window is read; an input the
// run rejects is kept, to be raised where the run reaches it.
void ReadMode(const ExperimentWindow& window, const std::string& decimalSeparator,
              RunInputs& inputs, std::exception_ptr& inputError) {
  inputs.toTolerance = window.Checked(CheckBox::CheckBox7);
  try {
    // Only the field of the mode is read.
    const std::string kText = inputs.toTolerance ? std::string() : window.Text(EditField::Edit2);
    const std::string epsText = inputs.toTolerance ? window.Text(EditField::Edit3) : std::string();
    ReadImplicitInput(inputs, kText, epsText, decimalSeparator);
  } catch (...) {
    inputError = std::current_exception();
  }
}

// Performs task on a thread of its own when onWorker, or else, and also when
// no thread can be had, on the calling thread when its future is first asked
// for its result.
std::future<void> Launch(bool onWorker, const std::function<void()>& task) {
  if (onWorker) {
    try {
      return std::async(std::launch::async, task);
    } catch (const std::system_error&) {
      // no thread to be had: the calling thread performs it
    }
  }
  return std::async(std::launch::deferred, task);
}

double Mean(long long total, int steps) {
  return steps > 0 ? static_cast<double>(total) / steps : 0;
}

// What an implicit march counted, before it becomes a pass's NewtonIterations.
struct MarchCounts {
  int K = 0;  // the largest count of a step in tolerance mode, as Edit2 shows it
  long long total = 0;
  bool epsNotReached = false;
};

// Arrays are sized and first touched by the march that fills them, so that
// their pages are faulted in on its thread.
TGridArray Started(int n, double start) {
  TGridArray values(std::size_t(n) + 1);
  values[0] = start;
  return values;
}

void MarchExplicitAndExact(int N, double h, const RunOptions& options, RunResults& p) {
  p.YExpl = Started(N, options.explicitStart[0]);
  p.ZExpl = Started(N, options.explicitStart[1]);
  p.YExact = Started(N, kInitialY);
  p.ZExact = Started(N, kInitialZ);
  ExplicitAndExactSteps(N, h, p.T, p.YExpl, p.ZExpl, p.YExact, p.ZExact);
  p.explicitEnd = {p.YExpl[N], p.ZExpl[N]};
}

void MarchImplicit(int N, double h, const RunOptions& options, RunResults& p, MarchCounts& counts) {
  const RunInputs& mode = p.inputs;
  p.YImpl = Started(N, options.implicitStart[0]);
  p.ZImpl = Started(N, options.implicitStart[1]);
  if (mode.toTolerance) {
    ImplicitToTolerance(N, counts.K, p.T, h, mode.Eps, p.YImpl, p.ZImpl, &counts.epsNotReached,
                        &p.stepIterations);
  } else {
    ImplicitFixedCount(N, mode.K, p.T, h, p.YImpl, p.ZImpl, &p.stepIterations);
    counts.K = mode.K;
  }
  for (int count : p.stepIterations) counts.total += count;
  p.implicitEnd = {p.YImpl[N], p.ZImpl[N]};
}

void MarchImplicitToEnd(int n, double h, const RunInputs& mode, TVector2& X, MarchCounts& counts) {
  if (mode.toTolerance) {
    ImplicitToToleranceToEnd(n, counts.K, h, mode.Eps, X[0], X[1], &counts.epsNotReached,
                             &counts.total);
  } else {
    ImplicitFixedCountToEnd(n, mode.K, h, X[0], X[1], &counts.total);
    counts.K = mode.K;
  }
}

// The exact solution at the last grid point, with the bits the exact march
// stores there.
TVector2 ExactAtLastGridPoint(int N, double h) {
  const TGridArray T{1, GridPoint(N, h)};
  TGridArray Y(2), Z(2);
  ExactStepY(0, T, Y);
  ExactStepZ(0, T, Z);
  return {Y[1], Z[1]};
}

NewtonIterations Iterations(const RunInputs& mode, const MarchCounts& counts, int steps) {
  NewtonIterations iterations;
  iterations.largest = mode.toTolerance ? counts.K : std::max(mode.K, 0);
  iterations.mean = Mean(counts.total, steps);
  iterations.epsNotReached = counts.epsNotReached;
  return iterations;
}

}  // namespace

std::string InternalErrorMessage(const std::string& what) {
  return "Internal error (a fault in the program, not in your input): " + what;
}

std::string EpsNotReachedMessage(double eps, const std::string& decimalSeparator) {
  return "Eps = " + FloatToStr(eps, decimalSeparator) + " was not reached in " +
         std::to_string(kMaxNewtonIterations) + " Newton iterations; the last iterates were kept";
}

int AutomaticWorkerThreads(int n) {
  if (n < kConcurrentStepThreshold) return 0;
  // Three marches besides the one the calling thread performs.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, 3);
}

RunResults RunExperiment(ExperimentWindow& window, const std::string& decimalSeparator,
                         const RunOptions& options) {
  // What the run computes, filled as it goes. First pass: N steps, drawn on
  // the chart.
  RunResults results;
  RunInputs& mode = results.inputs;
  // N = 0 passes on to the step 1 / N, whose division by zero is the error
  // the user is shown for it.
  const int N = mode.N = ReadStepCount(window.Text(EditField::Edit1));
  const double h = ReadStepSize(N);
  const bool shown = window.ShowsCurves();
  results.T.resize(shown ? std::size_t(N) + 1 : 0);
  if (shown) FillGrid(N, results.T, h);
  results.explicitEnd = options.explicitStart;
  results.implicitEnd = options.implicitStart;

  for (int s = 0; s < kSeriesCount; ++s) window.ClearSeries(static_cast<Series>(s));

  // Reading a field has no effect on anything else, so K or Eps is read
  // before the marches start; an error in it is raised in its place, after
  // the explicit march.
  std::exception_ptr inputError;
  ReadMode(window, decimalSeparator, mode, inputError);

  // Second pass: 2N steps, compared with the first at t = 2.
  const int N2 = 2 * N;
  const double h2 = StepSize(N2);
  TVector2& explicitEnd2 = results.explicitEndOfSecondPass;
  TVector2& implicitEnd2 = results.implicitEndOfSecondPass;
  explicitEnd2 = options.explicitStartOfSecondPass;
  implicitEnd2 = options.implicitStartOfSecondPass;
  MarchCounts firstCounts, secondCounts;

  // The four marches are independent. The longest, the implicit one with 2N
  // steps, goes to the first worker; the calling thread performs whatever has
  // no worker of its own, in the order of the waits below. Each thread has
  // its own floating-point flags, so each march keeps its own first fault;
  // the waits raise them in the order of the marches: explicit N, the Eps or
  // K read, implicit N, explicit 2N, implicit 2N.
  const int workers = options.workerThreads == RunOptions::kAutomaticWorkers
                          ? AutomaticWorkerThreads(N)
                          : options.workerThreads;
  // A march launched on a worker is joined when its future goes, before the
  // storage it writes; every one is waited for before its results are read.
  std::future<void> implicitSecond, implicitFirst, explicitSecond;
  if (!inputError) {
    implicitSecond =
        Launch(workers >= 1, [&] { MarchImplicitToEnd(N2, h2, mode, implicitEnd2, secondCounts); });
    implicitFirst = Launch(workers >= 2, [&] {
      if (shown)
        MarchImplicit(N, h, options, results, firstCounts);
      else
        MarchImplicitToEnd(N, h, mode, results.implicitEnd, firstCounts);
    });
    explicitSecond =
        Launch(workers >= 3, [&] { ExplicitStepsToEnd(N2, h2, explicitEnd2[0], explicitEnd2[1]); });
  }

  // The calling thread's own march.
  if (shown)
    MarchExplicitAndExact(N, h, options, results);
  else
    ExplicitStepsToEnd(N, h, results.explicitEnd[0], results.explicitEnd[1]);
  if (inputError) std::rethrow_exception(inputError);
  implicitFirst.get();
  results.iterationCount = firstCounts.K;
  window.SetText(EditField::Edit2, IntToStr(results.iterationCount));

  struct Curve {
    CheckBox box;
    Series series;
    const TGridArray& values;
  };
  const std::array<Curve, kSeriesCount> curves{{
      {CheckBox::CheckBox1, Series::Series1, results.YExpl},
      {CheckBox::CheckBox2, Series::Series2, results.ZExpl},
      {CheckBox::CheckBox3, Series::Series3, results.YExact},
      {CheckBox::CheckBox4, Series::Series4, results.ZExact},
      {CheckBox::CheckBox5, Series::Series5, results.YImpl},
      {CheckBox::CheckBox6, Series::Series6, results.ZImpl},
  }};
  std::array<bool, kSeriesCount> drawn{};
  for (std::size_t c = 0; c < curves.size(); ++c) drawn[c] = window.Checked(curves[c].box);
  for (std::size_t c = 0; c < curves.size(); ++c)
    if (drawn[c] && shown) window.AddPoints(curves[c].series, results.T, curves[c].values);

  explicitSecond.get();
  implicitSecond.get();

  for (const std::string& message : EndValueMessages(results, decimalSeparator))
    window.ShowMessage(message);
  results.explicitEstimate = LargerDifference(results.explicitEnd, explicitEnd2);
  results.implicitEstimate = LargerDifference(results.implicitEnd, implicitEnd2);

  window.SetCaption(CaptionLabel::Label2, ErrorCaption(results.explicitEstimate, decimalSeparator));
  window.SetCaption(CaptionLabel::Label3, ErrorCaption(results.implicitEstimate, decimalSeparator));
  if (firstCounts.epsNotReached || secondCounts.epsNotReached)
    window.ShowMessage(EpsNotReachedMessage(mode.Eps, decimalSeparator));

  results.exactEnd =
      shown ? TVector2{results.YExact[N], results.ZExact[N]} : ExactAtLastGridPoint(N, h);
  results.iterations = Iterations(mode, firstCounts, N);
  results.iterationsOfSecondPass = Iterations(mode, secondCounts, N2);
  return results;
}
