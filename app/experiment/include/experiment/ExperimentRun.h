#pragma once

// One experiment run, the work behind the build button and the six series
// check boxes: read N, K or Eps and the check boxes from the window, solve the
// model problem with N steps by all three methods, write the iteration count
// into Edit2, draw the checked curves, then solve again with 2N steps and
// report the end values of the explicit method and the error estimates of
// both methods.
//
// An error ends the run where it happens, by an exception whose what() is the
// message for the user; whatever the run has already done to the window stays
// done. A text the run rejects is an InputError naming its field; a fault of
// the numerics is a FloatingPointError.

#include <string>

#include "experiment/ExperimentWindow.h"
#include "experiment/RunInputs.h"
#include "experiment/RunResults.h"
#include "numerics/MyTypes.h"

// What the user is told when a run needs more memory than there is.
inline constexpr const char* kOutOfMemoryMessage =
    "Not enough memory for this run; try a smaller N";

// What the user is told of an error that is a fault of the program, not of
// the input: "Internal error (a fault in the program, not in your input): <what>".
std::string InternalErrorMessage(const std::string& what);

// "Eps = <Eps> was not reached in 100 Newton iterations; the last iterates were kept",
// shown after the captions when a step stopped at the iteration limit.
std::string EpsNotReachedMessage(double eps, const std::string& decimalSeparator);

// From this many steps on, the four marches of a run (explicit and implicit,
// with N and with 2N steps) run at the same time on worker threads. Starting
// the threads costs some 0.05 ms, which the marches win back from about
// N = 1000 on; the threshold leaves room for slower machines.
inline constexpr int kConcurrentStepThreshold = 2000;

struct RunOptions {
  // Worker threads besides the calling one: kAutomaticWorkers chooses from N
  // and the number of cores; 0 runs every march on the calling thread. The
  // results are the same bits either way.
  static constexpr int kAutomaticWorkers = -1;
  int workerThreads = kAutomaticWorkers;
  // Where each march starts. Only tests move one, onto the line y = 1 where
  // the formulas divide by zero, to make that march alone fail.
  TVector2 explicitStart{0.5, 0.25};
  TVector2 implicitStart{0.5, 0.25};
  TVector2 explicitStartOfSecondPass{0.5, 0.25};
  TVector2 implicitStartOfSecondPass{0.5, 0.25};
};

// The worker threads RunOptions::kAutomaticWorkers gives for n steps.
int AutomaticWorkerThreads(int n);

// Numbers are read and written with the user's decimal separator. Returns
// what the run computed.
RunResults RunExperiment(ExperimentWindow& window, const std::string& decimalSeparator,
                         const RunOptions& options = {});
