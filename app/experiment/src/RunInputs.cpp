/*
 * Answers what a run's inputs mean for its march and reads those inputs from the typed texts.
 * TypedProblemOf decides between two sources: the typed problem's own data, or the exercise with
 * its interval from 1 to 2, and the functions for the step, the grid and the exact solution branch
 * on it. Reading goes through FromField, so that a failure surfaces as an InputError tied to a
 * field. ReadRunInputs settles N and its step size first, then the one of Eps and K that the mode
 * uses; CheckRunInputs applies the range checks to inputs already in numeric form.
 */
#include "experiment/RunInputs.h"

#include <functional>
#include <optional>

#include "experiment/InterfaceText.h"
#include "experiment/Problem.h"
#include "experiment/TextConversions.h"
#include "numerics/FloatingPointFaults.h"
#include "numerics/MyFunct.h"
#include "numerics/ProblemMarches.h"

namespace {

// What `read` does with the text of `field`; a text it rejects, whether by a
// conversion error or by the floating-point fault the value leads to, becomes
// an InputError naming the field, with the same message. A conversion error
// carries what `notation` finds of the text: the number as the locale writes
// it, for a number typed in the other notation.
template <class Read>
auto FromField(EditField field, Read read,
               const std::function<std::optional<LocaleNotation>()>& notation = {}) {
  try {
    return read();
  } catch (const ConversionError& e) {
    // `notation` is asked only after a conversion has failed; the test keeps an empty function
    // from being called.
    throw InputError(field, e, notation ? notation() : std::nullopt);
  } catch (const FloatingPointError& e) {
    throw InputError(field, e.fault());
  }
}

void CheckStepCountRange(int N) {
  // Both 0 and kMaxSteps pass. A fault in computing the step size from an accepted N is left to
  // ReadStepSize.
  if (N < 0 || N > kMaxSteps)
    throw InputError(EditField::Edit1, InputFault::StepCountOutOfRange, N);
}

void CheckEps(double Eps) {
  // The negated comparison rejects NaN along with 0 and negative values.
  if (!(Eps > 0)) throw InputError(EditField::Edit3, InputFault::EpsNotPositive, Eps);
}

}  // namespace

// Null stands for the exercise, whether the inputs hold no problem or one that says it is the
// exercise. The pointer is borrowed from inputs.problem and must not be kept longer than that.
const Problem* TypedProblemOf(const RunInputs& inputs) {
  const Problem* problem = inputs.problem.get();
  return problem != nullptr && !problem->IsExercise() ? problem : nullptr;
}

double StartOf(const RunInputs& inputs) {
  const Problem* problem = TypedProblemOf(inputs);
  return problem != nullptr ? problem->t0 : 1.0;
}

double EndOf(const RunInputs& inputs) {
  const Problem* problem = TypedProblemOf(inputs);
  return problem != nullptr ? problem->t1 : 2.0;
}

TVector2 InitialValuesOf(const RunInputs& inputs) {
  const Problem* problem = TypedProblemOf(inputs);
  return problem != nullptr ? TVector2{problem->y0, problem->z0} : TVector2{kInitialY, kInitialZ};
}

double StepOf(const RunInputs& inputs, int n) {
  const Problem* problem = TypedProblemOf(inputs);
  return problem != nullptr ? ProblemStepSize(problem->t0, problem->t1, n) : StepSize(n);
}

double GridPointOf(const RunInputs& inputs, int i, double h) {
  const Problem* problem = TypedProblemOf(inputs);
  return problem != nullptr ? ProblemGridPoint(i, {problem->t0, h}) : GridPoint(i, h);
}

void FillGridOf(const RunInputs& inputs, int n, TGridArray& T, double h) {
  const Problem* problem = TypedProblemOf(inputs);
  if (problem == nullptr) {
    FillGrid(n, T, h);
    return;
  }
  // Only the grid is wanted here: the exact solution is passed as null, and one empty array takes
  // the place of both its components. The n steps need n + 1 points, counted from 0.
  TGridArray none;
  ProblemGridAndExactFrom(nullptr, {problem->t0, h}, 0, n + 1, T, none, none);
}

bool HasExactSolution(const RunInputs& inputs) {
  const Problem* problem = TypedProblemOf(inputs);
  return problem == nullptr || problem->exact != nullptr;
}

TVector2 ExactAt(const RunInputs& inputs, int i, double h) {
  const Problem* problem = TypedProblemOf(inputs);
  if (problem == nullptr) {
    // The start needs no step: the code below reads element 1, the point a step arrives at.
    if (i == 0) return {kInitialY, kInitialZ};
    // A grid of two points, the start t = 1 and point i, so step 0 goes straight to point i and
    // leaves its exact values in element 1, without the points between.
    const TGridArray T{1, GridPoint(i, h)};
    TGridArray Y(2), Z(2);
    ExactStepY(0, T, Y);
    ExactStepZ(0, T, Z);
    return {Y[1], Z[1]};
  }
  // These zeros only fill the place of a missing solution; HasExactSolution tells them from a true
  // zero.
  if (problem->exact == nullptr) return {0, 0};
  return ProblemExactAt(*problem->exact, ProblemGridPoint(i, {problem->t0, h}));
}

bool SameProblem(const RunInputs& a, const RunInputs& b) {
  const Problem* typedA = TypedProblemOf(a);
  const Problem* typedB = TypedProblemOf(b);
  // With the exercise on either side, the pointers are equal only if both are null, that is, if
  // both are the exercise.
  if (typedA == nullptr || typedB == nullptr) return typedA == typedB;
  // Separate objects with the same text count as one problem; N, K and Eps play no part.
  return typedA == typedB || typedA->text == typedB->text;
}

std::string DescribeInputs(const RunInputs& inputs, const std::string& decimalSeparator) {
  if (inputs.toTolerance)
    return WithArguments(InterfaceText("RunInputs", "N = %1, окончание по условию, Eps = %2"),
                         {IntToStr(inputs.N), FullNumberText(inputs.Eps, decimalSeparator)});
  return WithArguments(InterfaceText("RunInputs", "N = %1, фиксированное число итераций K = %2"),
                       {IntToStr(inputs.N), IntToStr(inputs.K)});
}

// A text that is no integer fails in the conversion, and one such as "-1" in the range check; both
// name Edit1.
int ReadStepCount(const std::string& text) {
  const int N = FromField(EditField::Edit1, [&] { return StrToInt(text); });
  CheckStepCountRange(N);
  return N;
}

double ReadStepSize(int N) {
  return FromField(EditField::Edit1, [&] { return StepSize(N); });
}

// inputs.toTolerance must be set beforehand. The text of the unused field is not looked at, so a
// bad K does not stop a run to tolerance. Eps is stored before its check and stays in `inputs` if
// that throws.
void ReadImplicitInput(RunInputs& inputs, const std::string& kText, const std::string& epsText,
                       const std::string& decimalSeparator) {
  if (inputs.toTolerance) {
    inputs.Eps = FromField(
        EditField::Edit3, [&] { return StrToFloat(epsText, decimalSeparator); },
        [&] { return InLocaleNotation(epsText, decimalSeparator); });
    CheckEps(inputs.Eps);
  } else {
    inputs.K = FromField(EditField::Edit2, [&] { return StrToInt(kText); });
  }
}

RunInputs ReadRunInputs(const std::string& nText, bool toTolerance, const std::string& kText,
                        const std::string& epsText, const std::string& decimalSeparator) {
  RunInputs inputs;
  inputs.N = ReadStepCount(nText);
  // Called for its faults alone, the result being dropped; here it reports a bad step size ahead
  // of any error in K or Eps.
  ReadStepSize(inputs.N);
  inputs.toTolerance = toTolerance;
  ReadImplicitInput(inputs, kText, epsText, decimalSeparator);
  return inputs;
}

void CheckRunInputs(const RunInputs& inputs) {
  CheckStepCountRange(inputs.N);
  ReadStepSize(inputs.N);
  if (inputs.toTolerance) CheckEps(inputs.Eps);
}
