#pragma once

// Runs kept for comparison with the later ones: the chart draws their curves
// beside the last run's, the error view their errors, and the data file and
// the lab report hold them too. Each keeps the results and inputs of its run
// but not the arrays of its N-step pass, which it computes again where a view
// needs its points (RecomputedPass); a run is named by its N, and by its
// stopping rule too where two kept runs share N.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/Methods.h"
#include "experiment/RecomputedPass.h"
#include "experiment/RunInputs.h"
#include "experiment/RunResults.h"
#include "experiment/TextTable.h"

inline constexpr std::size_t kMaxPinnedRuns = 3;

// Whether two runs read the same inputs, and so computed the same results:
// the same problem, N, mode and methods, and the same K or Eps, whichever
// the mode reads.
bool SameInputs(const RunInputs& a, const RunInputs& b);

// How the implicit method's Newton iterations stop: "Eps = 0,001" or "K = 3".
std::string StoppingRule(const RunInputs& inputs, const std::string& decimalSeparator);

// "Y, N = 10": the title of a curve of the table and the label of its run.
std::string PinnedCurveTitle(std::string_view title, const std::string& label);

// A kept run: the results of its run without the arrays of the N-step pass
// (its inputs, the values at t = 2, the estimates and the Newton counts; the
// arrays empty), and that pass to compute again from the values it had every
// kPassStretchPoints grid points.
struct PinnedRun : RunResults {
  // `results` must have kept its arrays (PinnedRuns::CanPin).
  explicit PinnedRun(const RunResults& results);
  RecomputedPass pass;
};

// A kept run and its label.
struct LabelledRun {
  const PinnedRun* results;
  std::string label;
};

class PinnedRuns {
 public:
  // A run can be kept when it drew curves (its arrays were kept) and no kept
  // run read the same inputs.
  bool CanPin(const RunResults& results) const;
  // Keeps the run of `results` after the others (a PinnedRun: none of its
  // arrays), dropping the oldest when there are kMaxPinnedRuns already;
  // false, and nothing changes, when it cannot be kept.
  bool Pin(const std::shared_ptr<const RunResults>& results);
  void Clear();

  bool Empty() const { return runs_.empty(); }
  std::size_t Size() const { return runs_.size(); }
  // Oldest first.
  const std::vector<std::shared_ptr<const PinnedRun>>& Runs() const { return runs_; }
  // The label of each run, in their order: "N = 10", followed by its stopping
  // rule (", Eps = 0,001", ", K = 3") when another kept run has the same N.
  std::vector<std::string> Labels(const std::string& decimalSeparator) const;
  // Each run with its label, in their order.
  std::vector<LabelledRun> Labelled(const std::string& decimalSeparator) const;

 private:
  std::vector<std::shared_ptr<const PinnedRun>> runs_;
};

// The kept runs beside the last one for `method`, a row for each that
// marched it (the last one must: a method it did not march is a fault of
// the program), the kept ones first: "Расчёт" (kept or last), N, the
// stopping rule, Y(2), Z(2) and the true error at t = 2 (the larger of
// |Y - y(2)| and |Z - z(2)|). Numbers in full (FullNumberText).
TextTable ComparisonTable(const PinnedRuns& pinned, const RunResults& last,
                          const MethodDescription& method, const std::string& decimalSeparator);
