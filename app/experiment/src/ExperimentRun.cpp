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

// The N-step pass: the curves on the chart, when the window shows them.
struct FirstPass {
  TGridArray T, YExpl, ZExpl, YExact, ZExact, YImpl, ZImpl;
  std::vector<int> stepIterations;
  TVector2 explicitEnd{};
  TVector2 implicitEnd{};
  int K = 0;  // as Edit2 shows it
  long long totalIterations = 0;
  bool epsNotReached = false;
};

// The 2N-step pass: its values at t = 2.
struct SecondPass {
  TVector2 explicitEnd{};
  TVector2 implicitEnd{};
  int K = 0;
  long long totalIterations = 0;
  bool epsNotReached = false;
};

// Arrays are sized and first touched by the march that fills them, so that
// their pages are faulted in on its thread.
TGridArray Started(int n, double start) {
  TGridArray values(std::size_t(n) + 1);
  values[0] = start;
  return values;
}

void MarchExplicitAndExact(int N, double h, const RunOptions& options, FirstPass& p) {
  p.YExpl = Started(N, options.explicitStart[0]);
  p.ZExpl = Started(N, options.explicitStart[1]);
  p.YExact = Started(N, kInitialY);
  p.ZExact = Started(N, kInitialZ);
  ExplicitAndExactSteps(N, h, p.T, p.YExpl, p.ZExpl, p.YExact, p.ZExact);
  p.explicitEnd = {p.YExpl[N], p.ZExpl[N]};
}

void MarchImplicit(int N, double h, const RunInputs& mode, const RunOptions& options,
                   FirstPass& p) {
  p.YImpl = Started(N, options.implicitStart[0]);
  p.ZImpl = Started(N, options.implicitStart[1]);
  if (mode.toTolerance) {
    ImplicitToTolerance(N, p.K, p.T, h, mode.Eps, p.YImpl, p.ZImpl, &p.epsNotReached,
                        &p.stepIterations);
  } else {
    ImplicitFixedCount(N, mode.K, p.T, h, p.YImpl, p.ZImpl, &p.stepIterations);
    p.K = mode.K;
  }
  for (int count : p.stepIterations) p.totalIterations += count;
  p.implicitEnd = {p.YImpl[N], p.ZImpl[N]};
}

// K becomes the largest count of any step, as Edit2 shows it.
void MarchImplicitToEnd(int n, double h, const RunInputs& mode, TVector2& X, int& K,
                        long long& totalIterations, bool& epsNotReached) {
  if (mode.toTolerance) {
    ImplicitToToleranceToEnd(n, K, h, mode.Eps, X[0], X[1], &epsNotReached, &totalIterations);
  } else {
    ImplicitFixedCountToEnd(n, mode.K, h, X[0], X[1], &totalIterations);
    K = mode.K;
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

NewtonIterations Iterations(const RunInputs& mode, int K, long long total, int steps,
                            bool epsNotReached) {
  NewtonIterations iterations;
  iterations.largest = mode.toTolerance ? K : std::max(mode.K, 0);
  iterations.mean = Mean(total, steps);
  iterations.epsNotReached = epsNotReached;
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
  // First pass: N steps, drawn on the chart.
  RunInputs mode;
  // N = 0 passes on to the step 1 / N, whose division by zero is the error
  // the user is shown for it.
  const int N = mode.N = ReadStepCount(window.Text(EditField::Edit1));
  const double h = ReadStepSize(N);
  const bool shown = window.ShowsCurves();
  FirstPass first;
  first.T.resize(shown ? std::size_t(N) + 1 : 0);
  if (shown) FillGrid(N, first.T, h);
  first.explicitEnd = options.explicitStart;
  first.implicitEnd = options.implicitStart;

  for (int s = 0; s < kSeriesCount; ++s) window.ClearSeries(static_cast<Series>(s));

  // Reading a field has no effect on anything else, so K or Eps is read
  // before the marches start; an error in it is raised in its place, after
  // the explicit march.
  std::exception_ptr inputError;
  ReadMode(window, decimalSeparator, mode, inputError);

  // Second pass: 2N steps, compared with the first at t = 2.
  const int N2 = 2 * N;
  const double h2 = StepSize(N2);
  SecondPass second;
  second.explicitEnd = options.explicitStartOfSecondPass;
  second.implicitEnd = options.implicitStartOfSecondPass;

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
    implicitSecond = Launch(workers >= 1, [&] {
      MarchImplicitToEnd(N2, h2, mode, second.implicitEnd, second.K, second.totalIterations,
                         second.epsNotReached);
    });
    implicitFirst = Launch(workers >= 2, [&] {
      if (shown)
        MarchImplicit(N, h, mode, options, first);
      else
        MarchImplicitToEnd(N, h, mode, first.implicitEnd, first.K, first.totalIterations,
                           first.epsNotReached);
    });
    explicitSecond = Launch(workers >= 3, [&] {
      ExplicitStepsToEnd(N2, h2, second.explicitEnd[0], second.explicitEnd[1]);
    });
  }

  // The calling thread's own march.
  if (shown)
    MarchExplicitAndExact(N, h, options, first);
  else
    ExplicitStepsToEnd(N, h, first.explicitEnd[0], first.explicitEnd[1]);
  if (inputError) std::rethrow_exception(inputError);
  implicitFirst.get();
  window.SetText(EditField::Edit2, IntToStr(first.K));

  struct Curve {
    CheckBox box;
    Series series;
    const TGridArray& values;
  };
  const std::array<Curve, kSeriesCount> curves{{
      {CheckBox::CheckBox1, Series::Series1, first.YExpl},
      {CheckBox::CheckBox2, Series::Series2, first.ZExpl},
      {CheckBox::CheckBox3, Series::Series3, first.YExact},
      {CheckBox::CheckBox4, Series::Series4, first.ZExact},
      {CheckBox::CheckBox5, Series::Series5, first.YImpl},
      {CheckBox::CheckBox6, Series::Series6, first.ZImpl},
  }};
  std::array<bool, kSeriesCount> drawn{};
  for (std::size_t c = 0; c < curves.size(); ++c) drawn[c] = window.Checked(curves[c].box);
  for (std::size_t c = 0; c < curves.size(); ++c)
    if (drawn[c] && shown) window.AddPoints(curves[c].series, first.T, curves[c].values);

  explicitSecond.get();
  implicitSecond.get();

  window.ShowMessage(FloatToStr(first.explicitEnd[0], decimalSeparator));
  window.ShowMessage(FloatToStr(first.explicitEnd[1], decimalSeparator));
  window.ShowMessage(FloatToStr(second.explicitEnd[0], decimalSeparator));
  window.ShowMessage(FloatToStr(second.explicitEnd[1], decimalSeparator));
  const double explicitEstimate = LargerDifference(first.explicitEnd, second.explicitEnd);
  const double implicitEstimate = LargerDifference(first.implicitEnd, second.implicitEnd);
  const double explicitError = RoundToSevenDecimals(explicitEstimate);
  const double implicitError = RoundToSevenDecimals(implicitEstimate);

  window.SetCaption(CaptionLabel::Label2, "Е = " + FloatToStr(explicitError, decimalSeparator));
  window.SetCaption(CaptionLabel::Label3, "Е = " + FloatToStr(implicitError, decimalSeparator));
  if (first.epsNotReached || second.epsNotReached)
    window.ShowMessage(EpsNotReachedMessage(mode.Eps, decimalSeparator));

  RunResults results;
  results.inputs = mode;
  results.exactEnd =
      shown ? TVector2{first.YExact[N], first.ZExact[N]} : ExactAtLastGridPoint(N, h);
  results.T = std::move(first.T);
  results.YExpl = std::move(first.YExpl);
  results.ZExpl = std::move(first.ZExpl);
  results.YExact = std::move(first.YExact);
  results.ZExact = std::move(first.ZExact);
  results.YImpl = std::move(first.YImpl);
  results.ZImpl = std::move(first.ZImpl);
  results.stepIterations = std::move(first.stepIterations);
  results.explicitEnd = first.explicitEnd;
  results.implicitEnd = first.implicitEnd;
  results.iterationCount = first.K;
  results.iterations = Iterations(mode, first.K, first.totalIterations, N, first.epsNotReached);
  results.explicitEndOfSecondPass = second.explicitEnd;
  results.implicitEndOfSecondPass = second.implicitEnd;
  results.iterationsOfSecondPass =
      Iterations(mode, second.K, second.totalIterations, N2, second.epsNotReached);
  results.explicitEstimate = explicitEstimate;
  results.implicitEstimate = implicitEstimate;
  return results;
}
