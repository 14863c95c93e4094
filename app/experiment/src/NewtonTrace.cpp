#include "experiment/NewtonTrace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>

#include "experiment/CsvText.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Bit for bit, as the driver compares them.
bool SameIterate(const TVector2& a, const TVector2& b) {
  return Bits(a[0]) == Bits(b[0]) && Bits(a[1]) == Bits(b[1]);
}

// Beyond the listing, a fixed count ends as soon as an iterate repeats one of
// this many before it: the update depends only on its iterate, so from there
// on the iterates go round that cycle, and the one after K iterations is known.
constexpr int kLongestCycleSkipped = 8;

// One step's iterations from X, listed up to kNewtonTraceIterations.
NewtonTraceStep TraceStep(const RunInputs& inputs, int step, double h, TVector2& X) {
  NewtonTraceStep traced;
  traced.step = step;
  traced.t = GridPoint(step, h);
  const double Yold = X[0], Zold = X[1];
  traced.iterates.push_back({0, X[0], X[1], std::nullopt});
  double change = kInitialToleranceChange;
  std::deque<TVector2> recent;  // recent[d - 1] is the iterate d updates back
  for (int k = 1;; ++k) {
    if (inputs.toTolerance) {
      if (!(change > inputs.Eps)) {
        traced.stop = NewtonStop::ChangeAtMostEps;
        break;
      }
      if (k > kMaxNewtonIterations) {
        traced.stop = NewtonStop::IterationLimit;
        break;
      }
    } else if (k > inputs.K) {
      traced.stop = NewtonStop::FixedCount;
      break;
    }
    const TVector2 before = X;
    NewtonUpdate(X, Yold, Zold, traced.t, h);
    change = LargerDifference(before, X);
    traced.iterations = k;
    if (k <= kNewtonTraceIterations) {
      traced.iterates.push_back({k, X[0], X[1], change});
    } else {
      recent.push_front(before);
      if (static_cast<int>(recent.size()) > kLongestCycleSkipped) recent.pop_back();
      const auto repeated = std::find_if(recent.begin(), recent.end(),
                                         [&](const TVector2& r) { return SameIterate(r, X); });
      if (repeated != recent.end()) {
        const int cycle = static_cast<int>(repeated - recent.begin()) + 1;
        const int left = (inputs.K - k) % cycle;  // X after K is the one `left` updates on
        X = recent[cycle - 1 - left];
        traced.iterations = inputs.K;
        traced.stop = NewtonStop::FixedCount;
        break;
      }
    }
  }
  traced.Y = X[0];
  traced.Z = X[1];
  return traced;
}

}  // namespace

NewtonTrace TraceNewton(const RunInputs& inputs) {
  NewtonTrace trace;
  trace.inputs = inputs;
  const double h = StepSize(inputs.N);
  TVector2 X{kInitialY, kInitialZ};
  const int steps = std::min(inputs.N, kNewtonTraceSteps);
  for (int step = 1; step <= steps; ++step) trace.steps.push_back(TraceStep(inputs, step, h, X));
  return trace;
}

std::string NewtonTraceCsv(const NewtonTrace& trace) {
  std::string csv = CsvLine({"step", "iteration", "Y", "Z", "change"});
  for (const NewtonTraceStep& step : trace.steps)
    for (const NewtonIterate& it : step.iterates)
      csv += CsvLine({IntToStr(step.step), IntToStr(it.iteration), CsvNumber(it.Y), CsvNumber(it.Z),
                      CsvNumber(it.change)});
  return csv;
}
