#pragma once

#include <exception>
#include <ostream>
#include <string>

#include "RecordingWindow.h"
#include "SameBits.h"
#include "experiment/ExperimentRun.h"
#include "experiment/RunPasses.h"

// The texts of a run's inputs, comma as the decimal separator.
struct InputTexts {
  std::string n = "100";
  bool toTolerance = true;
  std::string k = "50";
  std::string eps = "0,01";
};

inline void PrintTo(const InputTexts& in, std::ostream* os) {
  *os << "N=" << in.n << (in.toTolerance ? " Eps=" + in.eps : " K=" + in.k);
}

// One run through a recording window, and what it handed back.
struct RecordedRun {
  RecordingWindow window;
  RunResults results;
};

inline RecordedRun RunOf(const InputTexts& in, bool showsCurves = true,
                         const MethodTable& methods = ShippedMethods()) {
  RecordedRun run;
  run.window.texts[EditField::Edit1] = in.n;
  run.window.texts[EditField::Edit2] = in.k;
  run.window.texts[EditField::Edit3] = in.eps;
  run.window.SetChecked(7, in.toTolerance);
  run.window.showsCurves = showsCurves;
  run.results = RunExperiment(run.window, ",", methods);
  return run;
}

// Results of no run with an entry for each method of `methods`, for a test
// to fill in.
inline RunResults EmptyResults(const MethodTable& methods = ShippedMethods()) {
  RunResults results;
  results.inputs.methods = methods;
  for (const MethodDescription* method : methods) results.methods.emplace_back().method = method;
  return results;
}

// What both passes raise, in the run's order: the first fault's message, or
// nothing when both are done.
inline std::string ErrorOfBothPasses(RunPasses& passes) {
  try {
    passes.FirstPass();
    passes.SecondPass();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}
