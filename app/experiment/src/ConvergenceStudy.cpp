/*
 * Measures how the errors of the explicit and implicit methods shrink as the step is halved, level
 * by level. Neighbouring levels share a pass, so one list of step counts serves them: every entry
 * is marched once per method, either on a pool or on the calling thread, and the end values are
 * then collected in level order. Estimates, true errors and Richardson errors come from those
 * ends; the observed orders are filled in last, since each needs the following level. A cancelled
 * study keeps the levels it completed.
 */
#include "experiment/ConvergenceStudy.h"

#include <cmath>
#include <cstddef>
#include <future>
#include <memory>

#include "experiment/CsvText.h"
#include "experiment/RichardsonCorrection.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TaskPool.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

// The binary logarithm of the error ratio: errors 0.04 and 0.01 give log2(4) = 2, second order.
// The negated comparisons turn away NaN as well as zero, so neither reaches the division or the
// logarithm.
std::optional<double> ObservedOrder(double error, double errorWithHalfTheStep) {
  if (!(error > 0) || !(errorWithHalfTheStep > 0)) return std::nullopt;
  return std::log2(error / errorWithHalfTheStep);
}

}  // namespace

int ConvergenceLevelCount(int N0) {
  // An N below 1 still gets one level, so that RunConvergenceStudy reaches CheckRunInputs with it
  // and raises the run's own error.
  if (N0 < 1) return 1;
  // Only a level's N is held to kMaxSteps, not its 2N pass: from 300000 the level 600000 fits and
  // 1200000 does not, which gives at most two levels. The shift is done in long long so that it
  // cannot overflow an int.
  int count = 1;
  while (count < kConvergenceLevels && (static_cast<long long>(N0) << count) <= kMaxSteps) ++count;
  return count;
}

ConvergenceStudy RunConvergenceStudy(const RunInputs& inputs, const ConvergenceProgress& progress,
                                     const std::atomic<bool>* cancel, int workers) {
  ConvergenceStudy study;
  study.inputs = inputs;
  const int levelCount = study.levelCount = ConvergenceLevelCount(inputs.N);
  const auto cancelled = [&] { return cancel != nullptr && *cancel; };
  if ((progress && !progress(0, levelCount)) || cancelled()) {
    study.cancelled = true;
    return study;
  }
  // Level l has the passes of steps[l] and steps[l + 1] = 2 steps[l] steps.
  std::vector<int> steps{inputs.N};
  for (int level = 0; level < levelCount; ++level) {
    RunInputs levelInputs = inputs;
    levelInputs.N = steps[level];
    CheckRunInputs(levelInputs);
    // Leaves levelCount + 1 entries; the last is only ever a 2N pass and is not checked against
    // kMaxSteps.
    steps.push_back(2 * steps[level]);
  }

  const int marchCount = 2 * static_cast<int>(steps.size());
  // AutomaticWorkerThreads expects marches of up to 2n steps, hence the last level's N and not the
  // last entry.
  if (workers == kAutomaticWorkers)
    workers = AutomaticWorkerThreads(steps[levelCount - 1], marchCount);
  std::vector<std::future<ExplicitMarch>> explicitMarches(steps.size());
  std::vector<std::future<ImplicitMarch>> implicitMarches(steps.size());
  const auto explicitMarch = [](int n) { return [n] { return ExplicitMarchToEnd(n); }; };
  // Each task holds its own copy of the inputs for the mode, K and Eps; the step count comes from
  // n, not from the copied N.
  const auto implicitMarch = [&inputs](int n) {
    return [n, mode = inputs] { return ImplicitMarchToEnd(n, mode); };
  };
  // Owns the worker threads, so leaving the function early, by a break or an exception, drops the
  // marches not begun and waits for those under way.
  std::unique_ptr<TaskPool> pool;
  if (workers == 0) {
    for (std::size_t s = 0; s < steps.size(); ++s) {
      // Deferred marches run on the calling thread inside get(), so after a cancellation the
      // remaining ones are never computed.
      explicitMarches[s] = std::async(std::launch::deferred, explicitMarch(steps[s]));
      implicitMarches[s] = std::async(std::launch::deferred, implicitMarch(steps[s]));
    }
  } else {
    // Longest first: the implicit marches, longest first, then the explicit
    // ones. An implicit step costs several explicit ones (its Newton
    // iterations), so only the longest explicit marches outlast the shortest
    // implicit ones.
    TaskList marches;
    for (std::size_t s = steps.size(); s-- > 0;)
      implicitMarches[s] = marches.Add(implicitMarch(steps[s]));
    for (std::size_t s = steps.size(); s-- > 0;)
      explicitMarches[s] = marches.Add(explicitMarch(steps[s]));
    pool = std::make_unique<TaskPool>(std::move(marches), workers, cancel);
  }

  // The levels are taken in order, the marches of each in the order of a
  // run: explicit N, implicit N, explicit 2N, implicit 2N; those of the N
  // steps were the last level's 2N.
  std::vector<TVector2> explicitEnds, implicitEnds;
  // Appends the ends of entry s to both vectors, so entries must be taken in ascending order for
  // the index to match steps. A march's own fault passes through to the caller.
  const auto take = [&](std::size_t s) {
    if (cancelled()) return false;
    try {
      explicitEnds.push_back(explicitMarches[s].get().end);
      if (cancelled()) return false;
      implicitEnds.push_back(implicitMarches[s].get().end);
    } catch (const std::future_error&) {
      // A march the cancellation dropped.
      if (cancelled()) return false;
      throw;
    }
    return true;
  };
  for (int level = 0; level < levelCount; ++level) {
    if (level > 0 && progress && !progress(level, levelCount)) break;
    // Level 0 takes entries 0 and 1; each later level takes only its 2N entry, its N entry having
    // been taken by the level before.
    if ((level == 0 && !take(0)) || !take(level + 1)) break;
    const int N = steps[level];
    const TVector2 exactEnd = ExactAtLastGridPoint(N);
    ConvergenceLevel done;
    done.N = N;
    done.h = StepSize(N);
    done.explicitMethod.estimate = LargerDifference(explicitEnds[level], explicitEnds[level + 1]);
    done.explicitMethod.trueError = LargerDifference(explicitEnds[level], exactEnd);
    done.implicitMethod.estimate = LargerDifference(implicitEnds[level], implicitEnds[level + 1]);
    done.implicitMethod.trueError = LargerDifference(implicitEnds[level], exactEnd);
    done.explicitMethod.richardsonError = LargerDifference(
        RichardsonCorrected(explicitEnds[level], explicitEnds[level + 1]), exactEnd);
    done.implicitMethod.richardsonError = LargerDifference(
        RichardsonCorrected(implicitEnds[level], implicitEnds[level + 1]), exactEnd);
    study.levels.push_back(done);
  }
  // Judged by the levels finished, so a cancellation arriving after the last one leaves the study
  // complete.
  study.cancelled = static_cast<int>(study.levels.size()) < levelCount;
  if (!study.cancelled && progress) progress(levelCount, levelCount);
  // The last level has no successor and keeps no order. Writing i + 1 < size() also holds for an
  // empty study, where size() - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < study.levels.size(); ++i) {
    ConvergenceLevel& level = study.levels[i];
    const ConvergenceLevel& next = study.levels[i + 1];
    for (const auto method :
         {&ConvergenceLevel::explicitMethod, &ConvergenceLevel::implicitMethod}) {
      MethodConvergence& m = level.*method;
      m.order = ObservedOrder(m.trueError, (next.*method).trueError);
      m.richardsonOrder = ObservedOrder(m.richardsonError, (next.*method).richardsonError);
    }
  }
  return study;
}

std::string ConvergenceCsv(const ConvergenceStudy& study) {
  std::string csv = CsvLine({"N", "h", "explicit_estimate", "explicit_error", "explicit_order",
                             "implicit_estimate", "implicit_error", "implicit_order",
                             "explicit_richardson_error", "explicit_richardson_order",
                             "implicit_richardson_error", "implicit_richardson_order"});
  for (const ConvergenceLevel& level : study.levels) {
    const MethodConvergence& e = level.explicitMethod;
    const MethodConvergence& i = level.implicitMethod;
    // The fields follow the header's order, the Richardson columns of both methods at the end;
    // change the two lists together.
    csv += CsvLine({IntToStr(level.N), CsvNumber(level.h), CsvNumber(e.estimate),
                    CsvNumber(e.trueError), CsvNumber(e.order), CsvNumber(i.estimate),
                    CsvNumber(i.trueError), CsvNumber(i.order), CsvNumber(e.richardsonError),
                    CsvNumber(e.richardsonOrder), CsvNumber(i.richardsonError),
                    CsvNumber(i.richardsonOrder)});
  }
  return csv;
}
