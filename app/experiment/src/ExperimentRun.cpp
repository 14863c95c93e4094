#include "experiment/ExperimentRun.h"

#include <array>
#include <cstddef>
#include <exception>

#include "experiment/Curves.h"
#include "experiment/RunMessages.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

// Edit2, then the checked curves of the N-step pass, in the order of the
// table of curves; the check boxes are all read before the first point.
void ShowFirstPass(ExperimentWindow& window, const RunResults& results) {
  window.SetText(EditField::Edit2, IntToStr(results.iterationCount));
  std::array<bool, kSeriesCount> drawn{};
  for (std::size_t c = 0; c < kCurves.size(); ++c) drawn[c] = window.Checked(kCurves[c].box);
  // A pass computed without its arrays has nothing to draw.
  if (results.T.empty()) return;
  for (std::size_t c = 0; c < kCurves.size(); ++c)
    if (drawn[c]) window.AddPoints(kCurves[c].series, results.T, results.*kCurves[c].values);
}

// The explicit method's values at t = 2 with N and with 2N steps, then the
// rounded estimates, then whether some step stopped short of Eps.
void ShowReport(ExperimentWindow& window, const RunResults& results,
                const std::string& decimalSeparator) {
  for (const std::string& message : EndValueMessages(results, decimalSeparator))
    window.ShowMessage(message);
  window.SetCaption(CaptionLabel::Label2, ErrorCaption(results.explicitEstimate, decimalSeparator));
  window.SetCaption(CaptionLabel::Label3, ErrorCaption(results.implicitEstimate, decimalSeparator));
  if (results.iterations.epsNotReached || results.iterationsOfSecondPass.epsNotReached)
    window.ShowMessage(EpsNotReachedMessage(results.inputs.Eps, decimalSeparator));
}

}  // namespace

std::string EpsNotReachedMessage(double eps, const std::string& decimalSeparator) {
  return "Eps = " + FloatToStr(eps, decimalSeparator) + " was not reached in " +
         std::to_string(kMaxNewtonIterations) + " Newton iterations; the last iterates were kept";
}

InputsAsRead ReadWindowInputs(ExperimentWindow& window, const std::string& decimalSeparator) {
  InputsAsRead read;
  RunInputs& inputs = read.inputs;
  inputs.N = ReadStepCount(window.Text(EditField::Edit1));
  ReadStepSize(inputs.N);
  for (int s = 0; s < kSeriesCount; ++s) window.ClearSeries(static_cast<Series>(s));
  inputs.toTolerance = window.Checked(CheckBox::CheckBox7);
  try {
    // Only the field of the mode is read.
    const std::string kText = inputs.toTolerance ? std::string() : window.Text(EditField::Edit2);
    const std::string epsText = inputs.toTolerance ? window.Text(EditField::Edit3) : std::string();
    ReadImplicitInput(inputs, kText, epsText, decimalSeparator);
  } catch (...) {
    read.implicitInputError = std::current_exception();
  }
  return read;
}

RunResults ShowRun(ExperimentWindow& window, const std::string& decimalSeparator,
                   RunPasses& passes) {
  ShowFirstPass(window, passes.FirstPass());
  ShowReport(window, passes.SecondPass(), decimalSeparator);
  return passes.TakeResults();
}

RunResults RunExperiment(ExperimentWindow& window, const std::string& decimalSeparator) {
  const InputsAsRead read = ReadWindowInputs(window, decimalSeparator);
  RunPasses passes(read, MarchStarts{}, window.ShowsCurves(), kAutomaticWorkers);
  return ShowRun(window, decimalSeparator, passes);
}
