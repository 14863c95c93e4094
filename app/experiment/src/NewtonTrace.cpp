#include "experiment/NewtonTrace.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>

#include "experiment/CsvText.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

// Lists the iterates of one step as the drivers' loop reports them, up to
// kNewtonTraceIterations. Where a fixed count's iterates repeat, the loop
// skips the updates that could only repeat them; the listing goes on with the
// cycle's iterates, each the one `period` before it, and so does each change.
class StepListing : public NewtonLoopObserver {
 public:
  StepListing(NewtonTraceStep& traced, int K) : traced_(traced), K_(K) {}

  void Iterated(int iteration, const TVector2& X) override {
    if (iteration > kNewtonTraceIterations) return;
    const NewtonIterate& before = traced_.iterates.back();
    traced_.iterates.push_back(
        {iteration, X[0], X[1], LargerDifference({before.Y, before.Z}, X), std::nullopt});
  }

  void Repeats(int iteration, int period) override {
    for (int k = iteration + 1; k <= std::min(K_, kNewtonTraceIterations); ++k) {
      NewtonIterate repeated = traced_.iterates[static_cast<std::size_t>(k - period)];
      repeated.iteration = k;
      traced_.iterates.push_back(repeated);
    }
  }

 private:
  NewtonTraceStep& traced_;
  int K_;
};

// One step's iterations of `method` from X, X becoming the step's result.
NewtonTraceStep TraceStep(const MethodDescription& method, const RunInputs& inputs, int step,
                          double h, TVector2& X) {
  NewtonTraceStep traced;
  traced.step = step;
  traced.t = GridPointOf(inputs, step, h);
  traced.iterates.push_back({0, X[0], X[1], std::nullopt, std::nullopt});
  StepListing listing(traced, inputs.K);
  bool limitReached = false;
  traced.iterations = method.newtonStep(X, inputs, traced.t, h, limitReached, listing);
  traced.stop = !inputs.toTolerance ? NewtonStop::FixedCount
                : limitReached      ? NewtonStop::IterationLimit
                                    : NewtonStop::ChangeAtMostEps;
  traced.Y = X[0];
  traced.Z = X[1];
  // From the listed changes, repeated ones included, after the loop.
  for (std::size_t k = 1; k < traced.iterates.size(); ++k)
    traced.iterates[k].quadraticRatio =
        QuadraticRatio(traced.iterates[k].change, traced.iterates[k - 1].change);
  return traced;
}

}  // namespace

std::optional<double> QuadraticRatio(const std::optional<double>& change,
                                     const std::optional<double>& changeBefore) {
  if (!change || !changeBefore || *change == 0 || *changeBefore == 0) return std::nullopt;
  // The square of a double's smallest change is still a normal long double;
  // only the rounding to double could overflow, which would raise the
  // overflow flag the run's next check reads.
  const long double before = *changeBefore;
  const long double ratio = *change / (before * before);
  if (ratio > DBL_MAX) return std::nullopt;
  return static_cast<double>(ratio);
}

bool EveryStepTookOneIteration(const NewtonIterations& pass) {
  return pass.largest == 1 && pass.mean == 1;
}

NewtonTrace TraceNewton(const RunInputs& inputs, const MethodDescription* method) {
  NewtonTrace trace;
  trace.inputs = inputs;
  trace.method =
      method != nullptr && method->UsesNewton() ? method : FirstNewtonMethod(inputs.methods);
  if (trace.method == nullptr) return trace;
  const double h = StepOf(inputs, inputs.N);
  TVector2 X = InitialValuesOf(inputs);
  const int steps = std::min(inputs.N, kNewtonTraceSteps);
  for (int step = 1; step <= steps; ++step)
    trace.steps.push_back(TraceStep(*trace.method, inputs, step, h, X));
  return trace;
}

std::string NewtonTraceCsv(const NewtonTrace& trace) {
  std::string csv = CsvLine({"step", "iteration", "Y", "Z", "change", "quadratic_ratio"});
  for (const NewtonTraceStep& step : trace.steps)
    for (const NewtonIterate& it : step.iterates)
      csv += CsvLine({IntToStr(step.step), IntToStr(it.iteration), CsvNumber(it.Y), CsvNumber(it.Z),
                      CsvNumber(it.change), CsvNumber(it.quadraticRatio)});
  return csv;
}
