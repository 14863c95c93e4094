#include "experiment/RunInputs.h"

#include <functional>
#include <optional>

#include "experiment/InterfaceText.h"
#include "experiment/TextConversions.h"
#include "numerics/FloatingPointFaults.h"
#include "numerics/MyFunct.h"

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
    throw InputError(field, e, notation ? notation() : std::nullopt);
  } catch (const FloatingPointError& e) {
    throw InputError(field, e.fault());
  }
}

void CheckStepCountRange(int N) {
  if (N < 0 || N > kMaxSteps)
    throw InputError(EditField::Edit1, InputFault::StepCountOutOfRange, N);
}

void CheckEps(double Eps) {
  if (!(Eps > 0)) throw InputError(EditField::Edit3, InputFault::EpsNotPositive, Eps);
}

}  // namespace

std::string DescribeInputs(const RunInputs& inputs, const std::string& decimalSeparator) {
  if (inputs.toTolerance)
    return WithArguments(InterfaceText("RunInputs", "N = %1, окончание по условию, Eps = %2"),
                         {IntToStr(inputs.N), FullNumberText(inputs.Eps, decimalSeparator)});
  return WithArguments(InterfaceText("RunInputs", "N = %1, фиксированное число итераций K = %2"),
                       {IntToStr(inputs.N), IntToStr(inputs.K)});
}

int ReadStepCount(const std::string& text) {
  const int N = FromField(EditField::Edit1, [&] { return StrToInt(text); });
  CheckStepCountRange(N);
  return N;
}

double ReadStepSize(int N) {
  return FromField(EditField::Edit1, [&] { return StepSize(N); });
}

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
