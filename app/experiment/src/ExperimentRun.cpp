#include "experiment/ExperimentRun.h"

#include <array>
#include <cmath>

#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

struct Curve {
  CheckBox box;
  Series series;
  const TGridArray* values;
};

// Working storage of one run, sized once for the doubled grid of the second
// pass; the exact solution is computed on the first grid only.
struct RunArrays {
  explicit RunArrays(int n)
      : T(2 * std::size_t(n) + 1),
        YExpl(T.size()),
        ZExpl(T.size()),
        YExact(std::size_t(n) + 1),
        ZExact(std::size_t(n) + 1),
        YImpl(T.size()),
        ZImpl(T.size()) {}

  TGridArray T, YExpl, ZExpl, YExact, ZExact, YImpl, ZImpl;
};

// The implicit scheme in the run's mode; returns K as Edit2 is to show it.
struct ImplicitMode {
  bool toTolerance;
  int K;
  double Eps;
};

int SolveImplicit(const ImplicitMode& mode, int n, const TGridArray& T, double h, TGridArray& YImpl,
                  TGridArray& ZImpl, bool& epsNotReached) {
  if (!mode.toTolerance) {
    ImplicitFixedCount(n, mode.K, T, h, YImpl, ZImpl);
    return mode.K;
  }
  int K = 0;
  bool notReached = false;
  ImplicitToTolerance(n, K, T, h, mode.Eps, YImpl, ZImpl, &notReached);
  epsNotReached = epsNotReached || notReached;
  return K;
}

double AbsoluteDifference(double a, double b) {
  return static_cast<double>(std::fabs(static_cast<long double>(a) - b));
}

}  // namespace

std::string StepCountRangeMessage() { return "N must be from 1 to " + std::to_string(kMaxSteps); }

std::string EpsNotReachedMessage(double eps, const std::string& decimalSeparator) {
  return "Eps = " + FloatToStr(eps, decimalSeparator) + " was not reached in " +
         std::to_string(kMaxNewtonIterations) + " Newton iterations; the last iterates were kept";
}

void RunExperiment(ExperimentWindow& window, const std::string& decimalSeparator) {
  // First pass: N steps, drawn on the chart.
  int N = StrToInt(window.Text(EditField::Edit1));
  // N = 0 passes on to the step 1 / N, whose division by zero is the error
  // the user is shown for it.
  if (N != 0 && (N < 1 || N > kMaxSteps)) throw InputError(StepCountRangeMessage());
  double h = StepSize(N);
  RunArrays a(N);
  FillGrid(N, a.T, h);

  for (int s = 0; s < kSeriesCount; ++s) window.ClearSeries(static_cast<Series>(s));

  a.YExpl[0] = a.YExact[0] = a.YImpl[0] = kInitialY;
  a.ZExpl[0] = a.ZExact[0] = a.ZImpl[0] = kInitialZ;
  ExplicitAndExactSteps(N, h, a.T, a.YExpl, a.ZExpl, a.YExact, a.ZExact);

  ImplicitMode mode{window.Checked(CheckBox::CheckBox7), 0, 0};
  if (mode.toTolerance) {
    mode.Eps = StrToFloat(window.Text(EditField::Edit3), decimalSeparator);
    if (!(mode.Eps > 0)) throw InputError(kEpsNotPositiveMessage);
  } else {
    mode.K = StrToInt(window.Text(EditField::Edit2));
  }
  bool epsNotReached = false;
  const int K = SolveImplicit(mode, N, a.T, h, a.YImpl, a.ZImpl, epsNotReached);
  window.SetText(EditField::Edit2, IntToStr(K));

  const std::array<Curve, kSeriesCount> curves{{
      {CheckBox::CheckBox1, Series::Series1, &a.YExpl},
      {CheckBox::CheckBox2, Series::Series2, &a.ZExpl},
      {CheckBox::CheckBox3, Series::Series3, &a.YExact},
      {CheckBox::CheckBox4, Series::Series4, &a.ZExact},
      {CheckBox::CheckBox5, Series::Series5, &a.YImpl},
      {CheckBox::CheckBox6, Series::Series6, &a.ZImpl},
  }};
  std::array<bool, kSeriesCount> drawn{};
  for (std::size_t c = 0; c < curves.size(); ++c) drawn[c] = window.Checked(curves[c].box);
  for (int i = 0; i <= N; ++i)
    for (std::size_t c = 0; c < curves.size(); ++c)
      if (drawn[c]) window.AddPoint(curves[c].series, a.T[i], (*curves[c].values)[i]);

  // Second pass: 2N steps, compared with the first at t = 2.
  double A = a.YExpl[N];
  double B = a.ZExpl[N];
  double C = a.YImpl[N];
  double D = a.ZImpl[N];

  N = 2 * N;
  h = StepSize(N);
  FillGrid(N, a.T, h);
  ExplicitSteps(N, h, a.T, a.YExpl, a.ZExpl);
  SolveImplicit(mode, N, a.T, h, a.YImpl, a.ZImpl, epsNotReached);

  window.ShowMessage(FloatToStr(A, decimalSeparator));
  window.ShowMessage(FloatToStr(B, decimalSeparator));
  A = AbsoluteDifference(A, a.YExpl[N]);
  B = AbsoluteDifference(B, a.ZExpl[N]);
  window.ShowMessage(FloatToStr(a.YExpl[N], decimalSeparator));
  window.ShowMessage(FloatToStr(a.ZExpl[N], decimalSeparator));
  C = AbsoluteDifference(C, a.YImpl[N]);
  D = AbsoluteDifference(D, a.ZImpl[N]);
  const double explicitError = RoundToSevenDecimals(A > B ? A : B);
  const double implicitError = RoundToSevenDecimals(C > D ? C : D);

  window.SetCaption(CaptionLabel::Label2, "Е = " + FloatToStr(explicitError, decimalSeparator));
  window.SetCaption(CaptionLabel::Label3, "Е = " + FloatToStr(implicitError, decimalSeparator));
  if (epsNotReached) window.ShowMessage(EpsNotReachedMessage(mode.Eps, decimalSeparator));
}
