#pragma once

// A convergence study: the same run at N0, 2 N0, 4 N0, ... steps, and how
// the errors at t = 2 fall with the step. Each level has the passes of one
// experiment run, marched as the run marches its 2N-step pass, so its
// estimates are the very values the captions of that run round. The 2N-step
// pass of a level is the N-step pass of the next: each distinct march is
// performed once, and all of them at the same time on worker threads, the
// longest first. The study marches the methods of its inputs.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "experiment/Methods.h"
#include "experiment/RunInputs.h"
#include "experiment/RunPasses.h"

inline constexpr int kConvergenceLevels = 8;

// One method at one level.
struct MethodConvergence {
  const MethodDescription* method = nullptr;
  // The step-halving estimate, unrounded: what the run's caption rounds.
  double estimate = 0;
  // At t = 2 with N steps: the larger of |Y - y(2)| and |Z - z(2)|.
  double trueError = 0;
  // log2(E(N) / E(2N)) of the true errors of this level and the next; none
  // on the last level, or where an error is 0.
  std::optional<double> order;
  // Richardson's correction 2·Y(2N) − Y(N), 2·Z(2N) − Z(N) of this level's
  // two passes (RichardsonCorrection.h): its true error at t = 2, and its
  // order from this level's and the next level's, as the order above.
  double richardsonError = 0;
  std::optional<double> richardsonOrder;
  // A typed problem's method that a fault ended in either march of the
  // level: it has no numbers there (all of them 0, no orders), and the
  // tables and the CSV leave its cells empty.
  bool failed = false;
};

struct ConvergenceLevel {
  int N = 0;
  double h = 0;  // 1 / N as the run computes it
  // Each method's, in the order of the study's methods (inputs.methods).
  std::vector<MethodConvergence> methods;

  // The one of `method`; a method the study did not march is a fault of the
  // program (std::logic_error).
  const MethodConvergence& Of(const MethodDescription& method) const;
};

struct ConvergenceStudy {
  RunInputs inputs;                      // inputs.N is N0
  int levelCount = 0;                    // the levels planned
  std::vector<ConvergenceLevel> levels;  // the levels done, all of them unless cancelled
  bool cancelled = false;
  // Whether the problem has an exact solution: without one the true errors
  // and their orders are 0 and none, and the tables and the CSV leave their
  // cells empty (the estimates stay).
  bool hasExact = true;
};

// Eight levels from N0 on, or fewer so that the 2N-step pass of the last one
// stays within 2 * kMaxSteps; 1 for an N0 a run rejects.
int ConvergenceLevelCount(int N0);

// Called on the study's calling thread before each level is taken with the
// number of levels done and planned, and once more when all are done;
// returning false before a level cancels the study there.
using ConvergenceProgress = std::function<bool(int levelsDone, int levelCount)>;

// The inputs are checked as a run checks them: the first level raises the
// error a run raises for them; a fault of a march is raised as the first
// level that has it would raise it in a run. workers as for a run
// (RunPasses.h); the results are the same bits on any number.
//
// Setting *cancel, from any thread, cancels the study as progress can: no
// march begins after it, the study waits for those under way and ends with
// the levels done.
ConvergenceStudy RunConvergenceStudy(const RunInputs& inputs,
                                     const ConvergenceProgress& progress = {},
                                     const std::atomic<bool>* cancel = nullptr,
                                     int workers = kAutomaticWorkers);

// The header
//   N,h,explicit_estimate,explicit_error,explicit_order,implicit_estimate,implicit_error,implicit_order,
//   explicit_richardson_error,explicit_richardson_order,implicit_richardson_error,implicit_richardson_order
// (on one line) and one line per level done (CsvText.h). Each method's
// columns are named by its key: N and h, then KEY_estimate, KEY_error and
// KEY_order of the first two methods of the table, then KEY_richardson_error
// and KEY_richardson_order of the same two, as above; then each further
// method's five, KEY_estimate, KEY_error, KEY_order, KEY_richardson_error,
// KEY_richardson_order, in the table's order.
std::string ConvergenceCsv(const ConvergenceStudy& study);
