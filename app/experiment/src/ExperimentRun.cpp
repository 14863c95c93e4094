#include "experiment/ExperimentRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <thread>
#include <utility>

#include "MarchTasks.h"
#include "experiment/TextConversions.h"
#include "numerics/FloatingPointFaults.h"
#include "numerics/MyFunct.h"

namespace {

// What `read` does with the text of `field`; a text it rejects, whether by a
// conversion error or by the floating-point fault the value leads to, becomes
// an InputError naming the field, with the same message.
template <class Read>
auto FromField(EditField field, Read read) {
  try {
    return read();
  } catch (const ConversionError& e) {
    throw InputError(field, e.what());
  } catch (const FloatingPointError& e) {
    throw InputError(field, e.what());
  }
}

// The implicit scheme in the run's mode.
struct ImplicitMode {
  bool toTolerance = true;
  int K = 0;
  double Eps = 0;
};

// Reads the mode and K or Eps in the order the window is read; an input the
// run rejects is kept, to be raised where the run reaches it.
ImplicitMode ReadMode(const ExperimentWindow& window, const std::string& decimalSeparator,
                      std::exception_ptr& inputError) {
  ImplicitMode mode;
  mode.toTolerance = window.Checked(CheckBox::CheckBox7);
  try {
    if (mode.toTolerance) {
      const std::string eps = window.Text(EditField::Edit3);
      mode.Eps = FromField(EditField::Edit3, [&] { return StrToFloat(eps, decimalSeparator); });
      if (!(mode.Eps > 0)) throw InputError(EditField::Edit3, kEpsNotPositiveMessage);
    } else {
      const std::string k = window.Text(EditField::Edit2);
      mode.K = FromField(EditField::Edit2, [&] { return StrToInt(k); });
    }
  } catch (...) {
    inputError = std::current_exception();
  }
  return mode;
}

// The N-step pass: the curves on the chart, when the window shows them.
struct FirstPass {
  TGridArray T, YExpl, ZExpl, YExact, ZExact, YImpl, ZImpl;
  TVector2 explicitEnd{};
  TVector2 implicitEnd{};
  int K = 0;  // as Edit2 shows it
  bool epsNotReached = false;
};

// The 2N-step pass: its values at t = 2.
struct SecondPass {
  TVector2 explicitEnd{};
  TVector2 implicitEnd{};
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

void MarchImplicit(int N, double h, const ImplicitMode& mode, const RunOptions& options,
                   FirstPass& p) {
  p.YImpl = Started(N, options.implicitStart[0]);
  p.ZImpl = Started(N, options.implicitStart[1]);
  if (mode.toTolerance) {
    ImplicitToTolerance(N, p.K, p.T, h, mode.Eps, p.YImpl, p.ZImpl, &p.epsNotReached);
  } else {
    ImplicitFixedCount(N, mode.K, p.T, h, p.YImpl, p.ZImpl);
    p.K = mode.K;
  }
  p.implicitEnd = {p.YImpl[N], p.ZImpl[N]};
}

// K becomes the largest count of any step, as Edit2 shows it.
void MarchImplicitToEnd(int n, double h, const ImplicitMode& mode, TVector2& X, int& K,
                        bool& epsNotReached) {
  if (mode.toTolerance) {
    ImplicitToToleranceToEnd(n, K, h, mode.Eps, X[0], X[1], &epsNotReached);
  } else {
    ImplicitFixedCountToEnd(n, mode.K, h, X[0], X[1]);
    K = mode.K;
  }
}

double AbsoluteDifference(double a, double b) {
  return static_cast<double>(std::fabs(static_cast<long double>(a) - b));
}

}  // namespace

std::string InternalErrorMessage(const std::string& what) {
  return "Internal error (a fault in the program, not in your input): " + what;
}

std::string StepCountRangeMessage() { return "N must be from 1 to " + std::to_string(kMaxSteps); }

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
  const std::string n = window.Text(EditField::Edit1);
  const int N = FromField(EditField::Edit1, [&] { return StrToInt(n); });
  // N = 0 passes on to the step 1 / N, whose division by zero is the error
  // the user is shown for it.
  if (N != 0 && (N < 1 || N > kMaxSteps))
    throw InputError(EditField::Edit1, StepCountRangeMessage());
  const double h = FromField(EditField::Edit1, [&] { return StepSize(N); });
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
  const ImplicitMode mode = ReadMode(window, decimalSeparator, inputError);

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
  // the waits raise them in the order of the marches.
  const int workers = options.workerThreads == RunOptions::kAutomaticWorkers
                          ? AutomaticWorkerThreads(N)
                          : options.workerThreads;
  MarchTasks tasks(workers);
  const int explicitFirst = tasks.Add(MarchTasks::kCallingThread, [&] {
    if (shown)
      MarchExplicitAndExact(N, h, options, first);
    else
      ExplicitStepsToEnd(N, h, first.explicitEnd[0], first.explicitEnd[1]);
  });
  int implicitFirst = -1, explicitSecond = -1, implicitSecond = -1;
  if (!inputError) {
    implicitSecond = tasks.Add(0, [&] {
      int unusedK = 0;  // the second pass's count is shown nowhere
      MarchImplicitToEnd(N2, h2, mode, second.implicitEnd, unusedK, second.epsNotReached);
    });
    implicitFirst = tasks.Add(1, [&] {
      if (shown)
        MarchImplicit(N, h, mode, options, first);
      else
        MarchImplicitToEnd(N, h, mode, first.implicitEnd, first.K, first.epsNotReached);
    });
    explicitSecond = tasks.Add(
        2, [&] { ExplicitStepsToEnd(N2, h2, second.explicitEnd[0], second.explicitEnd[1]); });
  }
  tasks.Start();

  tasks.Wait(explicitFirst);
  if (inputError) std::rethrow_exception(inputError);
  tasks.Wait(implicitFirst);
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

  tasks.Wait(explicitSecond);
  tasks.Wait(implicitSecond);

  const double A = first.explicitEnd[0], B = first.explicitEnd[1];
  const double C = first.implicitEnd[0], D = first.implicitEnd[1];
  window.ShowMessage(FloatToStr(A, decimalSeparator));
  window.ShowMessage(FloatToStr(B, decimalSeparator));
  const double explicitY = AbsoluteDifference(A, second.explicitEnd[0]);
  const double explicitZ = AbsoluteDifference(B, second.explicitEnd[1]);
  window.ShowMessage(FloatToStr(second.explicitEnd[0], decimalSeparator));
  window.ShowMessage(FloatToStr(second.explicitEnd[1], decimalSeparator));
  const double implicitY = AbsoluteDifference(C, second.implicitEnd[0]);
  const double implicitZ = AbsoluteDifference(D, second.implicitEnd[1]);
  const double explicitError = RoundToSevenDecimals(explicitY > explicitZ ? explicitY : explicitZ);
  const double implicitError = RoundToSevenDecimals(implicitY > implicitZ ? implicitY : implicitZ);

  window.SetCaption(CaptionLabel::Label2, "Е = " + FloatToStr(explicitError, decimalSeparator));
  window.SetCaption(CaptionLabel::Label3, "Е = " + FloatToStr(implicitError, decimalSeparator));
  if (first.epsNotReached || second.epsNotReached)
    window.ShowMessage(EpsNotReachedMessage(mode.Eps, decimalSeparator));

  RunResults results;
  results.N = N;
  results.toTolerance = mode.toTolerance;
  results.fixedK = mode.K;
  results.Eps = mode.Eps;
  results.T = std::move(first.T);
  results.YExpl = std::move(first.YExpl);
  results.ZExpl = std::move(first.ZExpl);
  results.YExact = std::move(first.YExact);
  results.ZExact = std::move(first.ZExact);
  results.YImpl = std::move(first.YImpl);
  results.ZImpl = std::move(first.ZImpl);
  results.explicitEnd = first.explicitEnd;
  results.implicitEnd = first.implicitEnd;
  results.iterationCount = first.K;
  results.epsNotReached = first.epsNotReached;
  results.explicitEndOfSecondPass = second.explicitEnd;
  results.implicitEndOfSecondPass = second.implicitEnd;
  results.epsNotReachedInSecondPass = second.epsNotReached;
  results.explicitEstimate = explicitY > explicitZ ? explicitY : explicitZ;
  results.implicitEstimate = implicitY > implicitZ ? implicitY : implicitZ;
  return results;
}
