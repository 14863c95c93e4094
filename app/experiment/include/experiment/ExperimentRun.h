#pragma once

// One experiment run, the work behind the build button and the six series
// check boxes: read N, K or Eps and the check boxes from the window, solve the
// model problem with N steps by all three methods, write the iteration count
// into Edit2, draw the checked curves, then solve again with 2N steps and
// report the end values of the explicit method and the error estimates of
// both methods.
//
// An error ends the run where it happens, by an exception whose what() is the
// message for the user (ConversionError, FloatingPointError, InputError);
// whatever the run has already done to the window stays done.

#include <stdexcept>
#include <string>

#include "experiment/ExperimentWindow.h"

inline constexpr int kMaxSteps = 1000000;

// Input the run rejects before the numerics see it.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "N must be from 1 to 1000000"
std::string StepCountRangeMessage();
inline constexpr const char* kEpsNotPositiveMessage = "Eps must be greater than 0";

// "Eps = <Eps> was not reached in 100 Newton iterations; the last iterates were kept",
// shown after the captions when a step stopped at the iteration limit.
std::string EpsNotReachedMessage(double eps, const std::string& decimalSeparator);

// Numbers are read and written with the user's decimal separator.
void RunExperiment(ExperimentWindow& window, const std::string& decimalSeparator);
