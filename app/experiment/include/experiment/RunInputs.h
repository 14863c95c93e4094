#pragma once

// The inputs of an experiment run, read and checked from the texts of the
// window's fields the way a run reads them, so that what shares them (the
// convergence study, the Newton trace, report mode) accepts and rejects
// exactly what a run does, with the same messages.

#include <stdexcept>
#include <string>

inline constexpr int kMaxSteps = 1000000;

// Input the run rejects before the numerics see it.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "N must be from 1 to 1000000"
std::string StepCountRangeMessage();
inline constexpr const char* kEpsNotPositiveMessage = "Eps must be greater than 0";

struct RunInputs {
  int N = 0;
  bool toTolerance = true;  // CheckBox7: iterate to Eps, or a fixed count K
  int K = 0;                // fixed mode only
  double Eps = 0;           // tolerance mode only
};

// The inputs as a line above a view: "N = 100, окончание по условию, Eps = 0,01"
// or "N = 100, фиксированное число итераций K = 50", numbers as FloatToStr
// writes them.
std::string DescribeInputs(const RunInputs& inputs, const std::string& decimalSeparator);

// N from Edit1's text: ConversionError when it is no integer, InputError
// outside 1..kMaxSteps. 0 passes: the step 1 / N raises its division by zero.
int ReadStepCount(const std::string& text);

// The mode's own input into `inputs`: K from kText in fixed mode, Eps from
// epsText in tolerance mode (InputError unless it is greater than 0). The
// other text is not read.
void ReadImplicitInput(RunInputs& inputs, const std::string& kText, const std::string& epsText,
                       const std::string& decimalSeparator);

// Every input, its errors raised in the order of a run: N, then the division
// by zero of the step when N = 0, then K or Eps.
RunInputs ReadRunInputs(const std::string& nText, bool toTolerance, const std::string& kText,
                        const std::string& epsText, const std::string& decimalSeparator);
