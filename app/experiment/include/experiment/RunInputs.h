#pragma once

// The inputs of an experiment run, read and checked from the texts of the
// window's fields the way a run reads them, so that what shares them (the
// convergence study, the Newton trace, report mode) accepts and rejects
// exactly what a run does, with the same messages.

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "experiment/ErrorText.h"
#include "experiment/ExperimentWindow.h"
#include "experiment/Methods.h"
#include "experiment/TextConversions.h"
#include "numerics/FloatingPointFaults.h"
#include "numerics/MyTypes.h"

inline constexpr int kMaxSteps = 1000000;

struct Problem;  // experiment/Problem.h

// Input the user gave that the run rejects, typed by what it is rejected for
// (Fault()) and the value that caused it: the text typed that does not
// convert (Typed()), the floating-point fault its value leads to
// (FloatingPoint(): N = 0's division by zero, an Eps beyond a double's
// overflow), or the number out of its range (Number(): N, Eps). Field() is
// the field whose text or number it was; Notation() the number as the locale
// writes it, when the text was one in the other notation (an Eps of "0,01"
// where the locale writes "0.01"), which the window and report mode add to
// the message (NotationHintText). what() is the message, in English wherever
// it shows.
class InputError : public std::runtime_error {
 public:
  // The text of `field` does not convert.
  InputError(EditField field, const ConversionError& error,
             std::optional<LocaleNotation> notation = std::nullopt)
      : std::runtime_error(error.what()),
        fault_(error.Fault()),
        field_(field),
        typed_(error.Typed()),
        notation_(std::move(notation)) {}
  // The value of `field` leads to a floating-point fault.
  InputError(EditField field, FloatingPointFault fault)
      : std::runtime_error(FloatingPointFaultMessage(fault)),
        fault_(InputFault::FloatingPoint),
        field_(field),
        floatingPoint_(fault) {}
  // The number of `field` is out of its range: StepCountOutOfRange or EpsNotPositive.
  InputError(EditField field, InputFault fault, double number)
      : std::runtime_error(fault == InputFault::StepCountOutOfRange ? StepCountRangeMessage()
                                                                    : kEpsNotPositiveMessage),
        fault_(fault),
        field_(field),
        number_(number) {}

  InputFault Fault() const { return fault_; }
  EditField Field() const { return field_; }
  const std::string& Typed() const { return typed_; }
  FloatingPointFault FloatingPoint() const { return floatingPoint_; }
  double Number() const { return number_; }
  const std::optional<LocaleNotation>& Notation() const { return notation_; }

 private:
  InputFault fault_;
  EditField field_;
  std::string typed_;
  FloatingPointFault floatingPoint_ = FloatingPointFault::None;
  double number_ = 0;
  std::optional<LocaleNotation> notation_;
};

struct RunInputs {
  int N = 0;
  bool toTolerance = true;  // CheckBox7: iterate to Eps, or a fixed count K
  int K = 0;                // fixed mode only
  double Eps = 0;           // tolerance mode only
  // The methods the run marches, in this order (Methods.h).
  MethodTable methods = ShippedMethods();
  // The problem the methods solve (Problem.h): null or the exercise's for the
  // exercise, whose runs take its compiled formulas (MyFunct.h); any other a
  // typed problem, marched by ProblemMarches.h on its own interval.
  std::shared_ptr<const Problem> problem = nullptr;
};

// The problem of the inputs when it is a typed one; null for the exercise
// (no problem, or the exercise's), whose runs take today's formulas.
const Problem* TypedProblemOf(const RunInputs& inputs);
// The problem's interval and its initial values: the exercise's [1, 2] from
// (0.5, 0.25) unless the problem is a typed one.
double StartOf(const RunInputs& inputs);
double EndOf(const RunInputs& inputs);
TVector2 InitialValuesOf(const RunInputs& inputs);
// The step of n steps over the interval as a run computes it: StepSize(n)
// for the exercise, (t1 - t0) / n for a typed problem (ProblemStepSize).
double StepOf(const RunInputs& inputs, int n);
// Grid point i of the grid of step h, with the bits a run's grid holds:
// i h + 1 for the exercise (GridPoint), i h + t0 for a typed problem.
double GridPointOf(const RunInputs& inputs, int i, double h);
// The grid of n steps of h into T[0..n] (T sized for them).
void FillGridOf(const RunInputs& inputs, int n, TGridArray& T, double h);
// Whether the problem has an exact solution: the exercise has.
bool HasExactSolution(const RunInputs& inputs);
// The exact solution at grid point i of the grid of h as the run's exact
// march stores it (at grid point 0 of the exercise its initial values);
// {0, 0} for a problem without one.
TVector2 ExactAt(const RunInputs& inputs, int i, double h);

// Whether two inputs name the same problem: both the exercise, or typed
// problems of the same text (ProblemText).
bool SameProblem(const RunInputs& a, const RunInputs& b);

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
