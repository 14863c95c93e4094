/*
 * Marches each method with N, 2N, 4N and so on steps, forms each level's errors from two
 * neighbouring passes, and writes the finished study as CSV. All marches are scheduled up front,
 * their futures are then taken from the smallest step count to the largest, and a level is stored
 * once both of its passes are in. The orders come last, because each compares a level with the
 * next finer one. Cancelling, or a progress callback that returns false, leaves the levels
 * finished so far.
 */
#include "experiment/ConvergenceStudy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <future>
#include <memory>
#include <stdexcept>

#include "experiment/CsvText.h"
#include "experiment/MethodSummary.h"
#include "experiment/TaskPool.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

std::optional<double> ObservedOrder(double error, double errorWithHalfTheStep) {
  // The negated comparisons turn away a NaN as well as zero, so the logarithm gets a ratio of two
  // positive errors. Errors of 0.04 and 0.01 give log2(4) = 2.
  if (!(error > 0) || !(errorWithHalfTheStep > 0)) return std::nullopt;
  return std::log2(error / errorWithHalfTheStep);
}

}  // namespace

// A level counts while its own N stays within kMaxSteps; its second pass, with 2N steps, may go
// beyond. Were the limit 1000, N0 = 300 would give the levels 300 and 600, with 1200 steps in the
// finest pass.
int ConvergenceLevelCount(int N0) {
  if (N0 < 1) return 1;
  // The shift below is made in long long, so that doubling a large N0 does not overflow an int
  // before the comparison.
  int count = 1;
  while (count < kConvergenceLevels && (static_cast<long long>(N0) << count) <= kMaxSteps) ++count;
  return count;
}

ConvergenceStudy RunConvergenceStudy(const RunInputs& inputs, const ConvergenceProgress& progress,
                                     const std::atomic<bool>* cancel, int workers) {
  ConvergenceStudy study;
  study.inputs = inputs;
  study.hasExact = HasExactSolution(inputs);
  const int levelCount = study.levelCount = ConvergenceLevelCount(inputs.N);
  const auto cancelled = [&] { return cancel != nullptr && *cancel; };
  // Asked before anything is scheduled: a refusal here returns a study with levelCount set and no
  // levels.
  if ((progress && !progress(0, levelCount)) || cancelled()) {
    study.cancelled = true;
    return study;
  }
  // Level l has the passes of steps[l] and steps[l + 1] = 2 steps[l] steps.
  std::vector<int> steps{inputs.N};
  for (int level = 0; level < levelCount; ++level) {
    RunInputs levelInputs = inputs;
    levelInputs.N = steps[level];
    // Done for every level before the pool exists, so whatever this throws leaves no worker thread
    // behind.
    CheckRunInputs(levelInputs);
    steps.push_back(2 * steps[level]);
  }

  const MethodTable& methods = inputs.methods;
  // There is one step count more than there are levels, as neighbouring levels share a pass: 3
  // levels and 2 methods make 2 * 4 = 8 marches, not 12.
  const int marchCount = static_cast<int>(methods.size() * steps.size());
  if (workers == kAutomaticWorkers)
    workers = AutomaticWorkerThreads(steps[levelCount - 1], marchCount);
  // Each method's march of each step count, the costliest first: an
  // implicit step costs several explicit ones (its Newton iterations), so
  // only the longest explicit marches outlast the shortest implicit ones.
  std::vector<std::vector<std::future<MethodMarch>>> marches(methods.size());
  MarchSchedule schedule(workers);
  for (std::size_t m = 0; m < methods.size(); ++m) {
    marches[m].resize(steps.size());
    for (std::size_t s = steps.size(); s-- > 0;)
      marches[m][s] = schedule.Add(static_cast<long long>(methods[m]->costPerStep) * steps[s],
                                   [method = methods[m], n = steps[s], mode = inputs] {
                                     // The task holds its own copies of the step count and the
                                     // inputs, since it runs later and perhaps on another thread.
                                     return MarchToTheEnd(*method, n, mode);
                                   });
  }
  // Null without workers, when each march runs inside get() below. The pool is declared after the
  // futures, so on every way out, an exception included, it is destroyed first: it drops the
  // marches not begun and waits for those under way.
  const std::unique_ptr<TaskPool> pool = schedule.Start(cancel);

  // The levels are taken in order, the marches of each in the order of a
  // run: each method's with N steps, then each method's with 2N steps;
  // those of the N steps were the last level's 2N.
  std::vector<std::vector<TVector2>> ends(steps.size());  // by step count, then method
  std::vector<std::vector<bool>> failed(steps.size());    // a typed problem's march a fault ended
  const auto take = [&](std::size_t s) {
    for (std::size_t m = 0; m < methods.size(); ++m) {
      // Looked at before each get(), because without workers that call performs the march itself.
      if (cancelled()) return false;
      try {
        const MethodMarch march = marches[m][s].get();
        ends[s].push_back(march.end);
        failed[s].push_back(march.failure.has_value());
      } catch (const std::future_error&) {
        // A march the cancellation dropped.
        if (cancelled()) return false;
        // A broken promise without a cancellation is an error, so it is passed on instead of
        // passing for an interrupted study.
        throw;
      }
    }
    return true;
  };
  for (int level = 0; level < levelCount; ++level) {
    if (level > 0 && progress && !progress(level, levelCount)) break;
    // Level 0 takes both of its passes; a later level finds its N pass already taken. From N = 10,
    // level 0 takes 10 and 20 steps and level 1 adds only 40.
    if ((level == 0 && !take(0)) || !take(level + 1)) break;
    const int N = steps[level];
    const TVector2 exactEnd = ExactAtLastGridPoint(inputs, N);
    ConvergenceLevel done;
    done.N = N;
    done.h = StepOf(inputs, N);
    for (std::size_t m = 0; m < methods.size(); ++m) {
      MethodConvergence& method = done.methods.emplace_back();
      method.method = methods[m];
      // A failed pass can spoil two levels, as the 2N pass of one and the N pass of the next. The
      // entry stays in the list even so, since methods are matched by index further down.
      method.failed = failed[level][m] || failed[level + 1][m];
      if (method.failed) continue;
      const MethodSummary summary = SummaryAtTheEnd(ends[level][m], ends[level + 1][m], exactEnd);
      method.estimate = summary.estimate;
      if (!study.hasExact) continue;
      method.trueError = summary.trueError;
      method.richardsonError = summary.richardsonError;
    }
    study.levels.push_back(done);
  }
  study.cancelled = static_cast<int>(study.levels.size()) < levelCount;
  if (!study.cancelled && progress) progress(levelCount, levelCount);
  // Stops one level short, so the finest level has no order. The order is kept with the coarser
  // level of the pair.
  for (std::size_t i = 0; i + 1 < study.levels.size(); ++i) {
    ConvergenceLevel& level = study.levels[i];
    const ConvergenceLevel& next = study.levels[i + 1];
    for (std::size_t m = 0; m < level.methods.size(); ++m) {
      MethodConvergence& method = level.methods[m];
      if (!study.hasExact || method.failed || next.methods[m].failed) continue;
      method.order = ObservedOrder(method.trueError, next.methods[m].trueError);
      method.richardsonOrder =
          ObservedOrder(method.richardsonError, next.methods[m].richardsonError);
    }
  }
  return study;
}

// Matched by address, not by key: the argument must be the very description the study's method
// table points to.
const MethodConvergence& ConvergenceLevel::Of(const MethodDescription& method) const {
  for (const MethodConvergence& m : methods)
    if (m.method == &method) return m;
  throw std::logic_error("the convergence of a method the study did not march");
}

// Fields belong to headings by position alone, so the loops over a level must follow the header's
// loops exactly. Three methods give 2 + 3 * 5 = 17 columns.
std::string ConvergenceCsv(const ConvergenceStudy& study) {
  const MethodTable& methods = study.inputs.methods;
  // The first two methods' columns interleaved, then each further method's
  // five.
  const std::size_t interleaved = std::min<std::size_t>(methods.size(), 2);
  std::vector<std::string> header{"N", "h"};
  const auto named = [&](std::size_t m, const char* what) {
    header.push_back(std::string(methods[m]->key) + what);
  };
  for (std::size_t m = 0; m < interleaved; ++m)
    for (const char* what : {"_estimate", "_error", "_order"}) named(m, what);
  for (std::size_t m = 0; m < interleaved; ++m)
    for (const char* what : {"_richardson_error", "_richardson_order"}) named(m, what);
  for (std::size_t m = interleaved; m < methods.size(); ++m)
    for (const char* what :
         {"_estimate", "_error", "_order", "_richardson_error", "_richardson_order"})
      named(m, what);
  std::string csv = CsvLine(header);
  for (const ConvergenceLevel& level : study.levels) {
    std::vector<std::string> fields{IntToStr(level.N), CsvNumber(level.h)};
    // A failed method's fields are empty, and so are the true errors of a
    // problem without an exact solution.
    const auto number = [&](const MethodConvergence& m, double value, bool isError) {
      return m.failed || (isError && !study.hasExact) ? std::string() : CsvNumber(value);
    };
    // The orders need no test for failure here: they are set only where neither level failed and
    // an exact solution exists.
    const auto estimates = [&](const MethodConvergence& m) {
      fields.insert(fields.end(), {number(m, m.estimate, false), number(m, m.trueError, true),
                                   CsvNumber(m.order)});
    };
    const auto richardson = [&](const MethodConvergence& m) {
      fields.insert(fields.end(),
                    {number(m, m.richardsonError, true), CsvNumber(m.richardsonOrder)});
    };
    for (std::size_t m = 0; m < interleaved; ++m) estimates(level.methods[m]);
    for (std::size_t m = 0; m < interleaved; ++m) richardson(level.methods[m]);
    for (std::size_t m = interleaved; m < level.methods.size(); ++m) {
      estimates(level.methods[m]);
      richardson(level.methods[m]);
    }
    csv += CsvLine(fields);
  }
  return csv;
}
