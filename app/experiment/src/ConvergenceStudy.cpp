#include "experiment/ConvergenceStudy.h"

#include <cmath>

#include "experiment/CsvText.h"
#include "experiment/RunPasses.h"
#include "experiment/SolutionErrors.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

namespace {

std::optional<double> ObservedOrder(double error, double errorWithHalfTheStep) {
  if (!(error > 0) || !(errorWithHalfTheStep > 0)) return std::nullopt;
  return std::log2(error / errorWithHalfTheStep);
}

}  // namespace

int ConvergenceLevelCount(int N0) {
  if (N0 < 1) return 1;
  int count = 1;
  while (count < kConvergenceLevels && (static_cast<long long>(N0) << count) <= kMaxSteps) ++count;
  return count;
}

ConvergenceStudy RunConvergenceStudy(const RunInputs& inputs, const ConvergenceProgress& progress) {
  ConvergenceStudy study;
  study.inputs = inputs;
  study.levelCount = ConvergenceLevelCount(inputs.N);
  for (int level = 0; level < study.levelCount; ++level) {
    if (progress && !progress(level, study.levelCount)) {
      study.cancelled = true;
      break;
    }
    RunInputs levelInputs = inputs;
    const int N = levelInputs.N = static_cast<int>(static_cast<long long>(inputs.N) << level);
    CheckRunInputs(levelInputs);
    const RunResults run = ComputePasses(levelInputs, {}, /*keepArrays=*/false);
    ConvergenceLevel done;
    done.N = N;
    done.h = StepSize(N);
    done.explicitMethod.estimate = run.explicitEstimate;
    done.explicitMethod.trueError = LargerDifference(run.explicitEnd, run.exactEnd);
    done.implicitMethod.estimate = run.implicitEstimate;
    done.implicitMethod.trueError = LargerDifference(run.implicitEnd, run.exactEnd);
    study.levels.push_back(done);
  }
  if (!study.cancelled && progress) progress(study.levelCount, study.levelCount);
  for (std::size_t i = 0; i + 1 < study.levels.size(); ++i) {
    ConvergenceLevel& level = study.levels[i];
    const ConvergenceLevel& next = study.levels[i + 1];
    level.explicitMethod.order =
        ObservedOrder(level.explicitMethod.trueError, next.explicitMethod.trueError);
    level.implicitMethod.order =
        ObservedOrder(level.implicitMethod.trueError, next.implicitMethod.trueError);
  }
  return study;
}

std::string ConvergenceCsv(const ConvergenceStudy& study) {
  std::string csv = CsvLine({"N", "h", "explicit_estimate", "explicit_error", "explicit_order",
                             "implicit_estimate", "implicit_error", "implicit_order"});
  for (const ConvergenceLevel& level : study.levels) {
    const MethodConvergence& e = level.explicitMethod;
    const MethodConvergence& i = level.implicitMethod;
    csv += CsvLine({IntToStr(level.N), CsvNumber(level.h), CsvNumber(e.estimate),
                    CsvNumber(e.trueError), CsvNumber(e.order), CsvNumber(i.estimate),
                    CsvNumber(i.trueError), CsvNumber(i.order)});
  }
  return csv;
}
