#pragma once

// The inputs of an experiment run, read and checked from the texts of the
// window's fields the way a run reads them, so that what shares them (the
// convergence study, the Newton trace, report mode) accepts and rejects
// exactly what a run does, with the same messages.

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "experiment/ExperimentWindow.h"
#include "experiment/Methods.h"
#include "experiment/TextConversions.h"

inline constexpr int kMaxSteps = 1000000;

// Input the user gave that the run rejects: a text that does not convert
// (the conversion's own message), N = 0 (its division by zero), a value out
// of range. Field() is the field whose text it was, when there is one;
// Notation() the number as the locale writes it, when the text was one in
// the other notation (an Eps of "0,01" where the locale writes "0.01"),
// which the window and report mode add to the message in their own words.
class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}
  InputError(EditField field, const std::string& message,
             std::optional<LocaleNotation> notation = std::nullopt)
      : std::runtime_error(message), field_(field), notation_(std::move(notation)) {}

  std::optional<EditField> Field() const { return field_; }
  const std::optional<LocaleNotation>& Notation() const { return notation_; }

 private:
  std::optional<EditField> field_;
  std::optional<LocaleNotation> notation_;
};

// "N must be from 1 to 1000000"
std::string StepCountRangeMessage();
inline constexpr const char* kEpsNotPositiveMessage = "Eps must be greater than 0";

struct RunInputs {
  int N = 0;
  bool toTolerance = true;  // CheckBox7: iterate to Eps, or a fixed count K
  int K = 0;                // fixed mode only
  double Eps = 0;           // tolerance mode only
  // The methods the run marches, in this order (Methods.h).
  MethodTable methods = ShippedMethods();
};

// The inputs as a line above a view: "N = 100, окончание по условию, Eps = 0,01"
// or "N = 100, фиксированное число итераций K = 50", numbers as the views
// write them in full (FullNumberText).
std::string DescribeInputs(const RunInputs& inputs, const std::string& decimalSeparator);

// N from Edit1's text: an InputError naming Edit1 when it is no integer or
// outside 1..kMaxSteps. 0 passes on to ReadStepSize.
int ReadStepCount(const std::string& text);

// h = 1 / N; for N = 0 its division by zero, as an InputError naming Edit1.
double ReadStepSize(int N);

// The mode's own input into `inputs`: K from kText in fixed mode, Eps from
// epsText in tolerance mode (greater than 0); a text rejected is an
// InputError naming Edit2 or Edit3. The other text is not read.
void ReadImplicitInput(RunInputs& inputs, const std::string& kText, const std::string& epsText,
                       const std::string& decimalSeparator);

// Every input, its errors raised in the order of a run: N, then the division
// by zero of the step when N = 0, then K or Eps.
RunInputs ReadRunInputs(const std::string& nText, bool toTolerance, const std::string& kText,
                        const std::string& epsText, const std::string& decimalSeparator);

// Inputs given as numbers, checked as a run checks what it reads: the
// InputError a run raises for them, in the same order (N out of range, the
// step's division by zero for N = 0, Eps not above 0 in tolerance mode).
void CheckRunInputs(const RunInputs& inputs);

// The inputs as a run reads them from its window: all of them, or N with the
// error of an Eps or K text it rejected, which the run raises in its place,
// after the marches of the N-step pass of the methods before the first that
// uses Newton's method (the explicit one).
struct InputsAsRead {
  RunInputs inputs;
  std::exception_ptr implicitInputError;
};
