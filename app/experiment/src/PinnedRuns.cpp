/*
 * Keeps a short list of runs, oldest first, so that a later run can be set beside them as labelled
 * curves or as rows of a table. CanPin decides whether a run may join, and Pin then stores a copy
 * without its arrays, together with a pass object that can compute those arrays again. Labels are
 * worked out from the whole list at each call, so pinning one run can change the label of another.
 */
#include "experiment/PinnedRuns.h"

#include <algorithm>
#include <utility>

#include "experiment/InterfaceText.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"

// Numbers are compared exactly, and only the stopping value in force counts: two runs to the same
// Eps match even if their K differ, and two runs of K iterations match whatever their Eps.
bool SameInputs(const RunInputs& a, const RunInputs& b) {
  if (a.N != b.N || a.toTolerance != b.toTolerance || a.methods != b.methods) return false;
  if (!SameProblem(a, b)) return false;
  return a.toTolerance ? a.Eps == b.Eps : a.K == b.K;
}

std::string StoppingRule(const RunInputs& inputs, const std::string& decimalSeparator) {
  return inputs.toTolerance ? "Eps = " + FullNumberText(inputs.Eps, decimalSeparator)
                            : "K = " + IntToStr(inputs.K);
}

std::string PinnedCurveTitle(std::string_view title, const std::string& label) {
  return std::string(title) + ", " + label;
}

namespace {

// Every member of `results` but the arrays of the N-step pass.
RunResults WithoutArrays(const RunResults& results) {
  // A member added to RunResults or MethodResults is copied here too, or left
  // out with the arrays on purpose.
  static_assert(sizeof(RunResults) == 192, "RunResults has changed: copy what a kept run needs");
  static_assert(sizeof(MethodResults) == 256,
                "MethodResults has changed: copy what a kept run needs");
  // The grid, the exact solution and each method's Y and Z stay empty here. CanPin refuses an
  // empty T, so a kept copy cannot itself be pinned again.
  RunResults kept;
  kept.inputs = results.inputs;
  kept.exactEnd = results.exactEnd;
  kept.hasExact = results.hasExact;
  kept.iterationCount = results.iterationCount;
  for (const MethodResults& method : results.methods) {
    // The reference is used up before the next emplace_back, which may move the elements.
    MethodResults& keptMethod = kept.methods.emplace_back();
    keptMethod.method = method.method;
    keptMethod.end = method.end;
    keptMethod.iterationCount = method.iterationCount;
    keptMethod.iterations = method.iterations;
    keptMethod.endOfSecondPass = method.endOfSecondPass;
    keptMethod.iterationsOfSecondPass = method.iterationsOfSecondPass;
    keptMethod.estimate = method.estimate;
    keptMethod.failure = method.failure;
    keptMethod.failureOfSecondPass = method.failureOfSecondPass;
    keptMethod.unstableFrom = method.unstableFrom;
  }
  return kept;
}

}  // namespace

// The pass is built from the full results, not from the stripped base: without the arrays it would
// hold the initial values alone and would have to march from the first point each time.
PinnedRun::PinnedRun(const RunResults& results)
    : RunResults(WithoutArrays(results)), pass(results) {}

// A full list is no obstacle here, since Pin makes room by dropping the oldest run.
bool PinnedRuns::CanPin(const RunResults& results) const {
  if (results.T.empty()) return false;
  return std::none_of(runs_.begin(), runs_.end(), [&results](const auto& run) {
    return SameInputs(run->inputs, results.inputs);
  });
}

// Returns false, with the list unchanged, for a null pointer or a run that CanPin refuses.
bool PinnedRuns::Pin(const std::shared_ptr<const RunResults>& results) {
  if (results == nullptr || !CanPin(*results)) return false;
  // The copy is made before the oldest run is dropped, so an exception while copying leaves the
  // list as it was.
  auto run = std::make_shared<const PinnedRun>(*results);
  if (runs_.size() == kMaxPinnedRuns) runs_.erase(runs_.begin());
  runs_.push_back(std::move(run));
  return true;
}

void PinnedRuns::Clear() { runs_.clear(); }

// The stopping rule is added only where N alone does not tell runs apart. Runs with N = 10, K = 3,
// then N = 20, K = 3, then N = 10, K = 5 give "N = 10, K = 3", "N = 20" and "N = 10, K = 5".
std::vector<std::string> PinnedRuns::Labels(const std::string& decimalSeparator) const {
  std::vector<std::string> labels;
  for (const auto& run : runs_) {
    const RunInputs& inputs = run->inputs;
    // The count includes the run itself, hence the test for more than one.
    const bool sharesN = std::count_if(runs_.begin(), runs_.end(), [&inputs](const auto& other) {
                           return other->inputs.N == inputs.N;
                         }) > 1;
    std::string label = "N = " + IntToStr(inputs.N);
    if (sharesN) label += ", " + StoppingRule(inputs, decimalSeparator);
    labels.push_back(std::move(label));
  }
  return labels;
}

// The results are plain pointers into the kept runs: use them before Clear, or a Pin into a full
// list, lets go of the run.
std::vector<LabelledRun> PinnedRuns::Labelled(const std::string& decimalSeparator) const {
  std::vector<std::string> labels = Labels(decimalSeparator);
  std::vector<LabelledRun> runs;
  for (std::size_t r = 0; r < runs_.size(); ++r)
    runs.push_back({runs_[r].get(), std::move(labels[r])});
  return runs;
}

TextTable ComparisonTable(const PinnedRuns& pinned, const RunResults& last,
                          const MethodDescription& method, const std::string& decimalSeparator) {
  const std::string& sep = decimalSeparator;
  TextTable table;
  table.headers = {InterfaceText("PinnedRuns", "Расчёт"),
                   "N",
                   InterfaceText("PinnedRuns", "Окончание итераций"),
                   "Y(2)",
                   "Z(2)",
                   InterfaceText("PinnedRuns", "Истинная погрешность")};
  // Column indices count from 0; the two left out, 0 and 2, hold the kind of run and the stopping
  // rule, which are text.
  table.numberColumns = {1, 3, 4, 5};
  const auto add = [&](const std::string& which, const MethodResults* results,
                       const RunResults& run) {
    if (results == nullptr) return;
    const TVector2& end = results->end;
    // A method a fault ended has no values at the end; a problem without an
    // exact solution no true error.
    const bool ended = !results->failure;
    table.rows.push_back({which, IntToStr(run.inputs.N), StoppingRule(run.inputs, sep),
                          ended ? FullNumberText(end[0], sep) : std::string(),
                          ended ? FullNumberText(end[1], sep) : std::string(),
                          ended && run.hasExact
                              ? FullNumberText(LargerDifference(end, run.exactEnd), sep)
                              : std::string()});
  };
  // A kept run of a table without the method has no row; the last run must
  // have it.
  const MethodResults& ofLast = last.Of(method);
  // Kept runs come in the order they were pinned, and the last run closes the table. Find may give
  // null, which add passes over.
  for (const auto& run : pinned.Runs())
    add(InterfaceText("PinnedRuns", "закреплённый"), run->Find(method), *run);
  add(InterfaceText("PinnedRuns", "последний"), &ofLast, last);
  return table;
}
