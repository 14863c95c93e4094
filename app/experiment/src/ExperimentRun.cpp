#include "experiment/ExperimentRun.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/ErrorText.h"
#include "experiment/RunMessages.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

// Edit2, then the checked curves of the N-step pass, in the order of the
// table of curves; the check boxes are all read before the first point.
void ShowFirstPass(ExperimentWindow& window, const RunResults& results) {
  window.SetText(EditField::Edit2, IntToStr(results.iterationCount));
  const std::vector<CurveDescription> curves = CurvesOf(results.inputs.methods);
  std::vector<bool> drawn(curves.size());
  for (std::size_t c = 0; c < curves.size(); ++c) drawn[c] = window.Checked(curves[c].box);
  // A pass computed without its arrays has nothing to draw.
  if (results.T.empty()) return;
  for (std::size_t c = 0; c < curves.size(); ++c) {
    if (!drawn[c]) continue;
    const TGridArray& values = CurveValues(results, curves[c]);
    // A method a fault ended is drawn up to it; a problem without an exact
    // solution has no curve of it.
    const std::size_t points = PointsOfCurve(results, curves[c]);
    if (points == results.T.size() && values.size() == points) {
      window.AddPoints(curves[c].series, results.T, values);
    } else if (points > 0) {
      const auto end = std::ptrdiff_t(points);
      window.AddPoints(curves[c].series, TGridArray(results.T.begin(), results.T.begin() + end),
                       TGridArray(values.begin(), values.begin() + end));
    }
  }
}

// The method a fault ended in either pass, and where.
void ShowFailures(ExperimentWindow& window, const RunResults& results,
                  const std::string& decimalSeparator) {
  for (const MethodResults& method : results.methods) {
    const std::optional<MethodFailure>& failure =
        method.failure ? method.failure : method.failureOfSecondPass;
    if (failure)
      window.ShowMessage(
          MethodFailureText(window.TellsInEnglish() ? ToldBy::ReportMode : ToldBy::Window,
                            *method.method, *failure, decimalSeparator));
  }
}

// Whether some step of a method that uses Newton's method stopped short of
// Eps, in either pass.
bool EpsNotReached(const RunResults& results) {
  for (const MethodResults& method : results.methods)
    if (method.iterations.epsNotReached || method.iterationsOfSecondPass.epsNotReached) return true;
  return false;
}

// The first method's values at t = 2 with N and with 2N steps, then the
// rounded estimates in the captions of the methods that have one, then
// whether some step stopped short of Eps.
void ShowReport(ExperimentWindow& window, const RunResults& results,
                const std::string& decimalSeparator) {
  ShowFailures(window, results, decimalSeparator);
  for (const std::string& message : EndValueMessages(results, decimalSeparator))
    window.ShowMessage(message);
  for (const MethodResults& method : results.methods)
    if (method.method->caption)
      window.SetCaption(
          *method.method->caption,
          method.Failed() ? NoEstimateCaption() : ErrorCaption(method.estimate, decimalSeparator));
  if (EpsNotReached(results))
    window.ShowMessage(EpsNotReachedMessage(results.inputs.Eps, decimalSeparator));
}

}  // namespace

std::string EpsNotReachedMessage(double eps, const std::string& decimalSeparator) {
  return "Eps = " + FloatToStr(eps, decimalSeparator) + " was not reached in " +
         std::to_string(kMaxNewtonIterations) + " Newton iterations; the last iterates were kept";
}

InputsAsRead ReadWindowInputs(ExperimentWindow& window, const std::string& decimalSeparator,
                              const MethodTable& methods,
                              const std::shared_ptr<const Problem>& problem) {
  InputsAsRead read;
  RunInputs& inputs = read.inputs;
  inputs.methods = methods;
  inputs.problem = problem;
  inputs.N = ReadStepCount(window.Text(EditField::Edit1));
  ReadStepSize(inputs.N);
  for (const CurveDescription& curve : CurvesOf(methods)) window.ClearSeries(curve.series);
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

RunResults RunExperiment(ExperimentWindow& window, const std::string& decimalSeparator,
                         const MethodTable& methods,
                         const std::shared_ptr<const Problem>& problem) {
  const InputsAsRead read = ReadWindowInputs(window, decimalSeparator, methods, problem);
  RunPasses passes(read, MarchStarts{}, window.ShowsCurves(), kAutomaticWorkers);
  return ShowRun(window, decimalSeparator, passes);
}
