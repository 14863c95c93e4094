#pragma once

// One experiment run, the work behind the build button and the series check
// boxes: read N, K or Eps and the check boxes from the window, solve the
// model problem with N steps by each method of the run's table (Methods.h)
// and find the exact solution, write the iteration count into Edit2, draw the
// checked curves, then solve again with 2N steps and report the end values of
// the first method (the explicit one) and the error estimates of the methods
// in their captions.
//
// A run has three phases: reading the inputs through the window
// (ReadWindowInputs), computing the passes from them (RunPasses.h), and
// showing what they computed (ShowRun) while the 2N-step pass still runs.
//
// An error ends the run where it happens, by an exception whose what() is the
// message for the user; whatever the run has already done to the window stays
// done. A text the run rejects is an InputError naming its field; a fault of
// the numerics is a FloatingPointError; the window and report mode word them
// and the rest (ErrorText.h).

#include <memory>
#include <string>

#include "experiment/ExperimentWindow.h"
#include "experiment/RunInputs.h"
#include "experiment/RunPasses.h"
#include "experiment/RunResults.h"

// "Eps = <Eps> was not reached in 100 Newton iterations; the last iterates were kept",
// shown after the captions when a step stopped at the iteration limit.
std::string EpsNotReachedMessage(double eps, const std::string& decimalSeparator);

// The reading phase: N from Edit1 (an error for a text that is no N, and for
// N = 0 the division by zero of its step), then the series of the curves of
// `methods` emptied (CurvesOf), then CheckBox7 and, for its mode, K from Edit2
// or Eps from Edit3, whose error is kept for the computing phase to raise in
// its place. The inputs' methods are `methods`, their problem `problem`
// (null: the exercise).
InputsAsRead ReadWindowInputs(ExperimentWindow& window, const std::string& decimalSeparator,
                              const MethodTable& methods = ShippedMethods(),
                              const std::shared_ptr<const Problem>& problem = nullptr);

// The showing phase: Edit2, the points of the checked curves once the N-step
// pass is done, then, once the 2N-step pass is done, the four messages, the
// captions of the methods that have one and the message that Eps was not
// reached. Each error of the
// passes is raised where the results it stands for are first needed. Returns
// what the passes computed.
RunResults ShowRun(ExperimentWindow& window, const std::string& decimalSeparator,
                   RunPasses& passes);

// The three phases on one window, the marches of `methods` from the initial
// values on as many worker threads as pay. Numbers are read and written with
// the user's decimal separator. Returns what the run computed.
RunResults RunExperiment(ExperimentWindow& window, const std::string& decimalSeparator,
                         const MethodTable& methods = ShippedMethods(),
                         const std::shared_ptr<const Problem>& problem = nullptr);
