#include "experiment/RunInputs.h"

#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"

std::string StepCountRangeMessage() { return "N must be from 1 to " + std::to_string(kMaxSteps); }

std::string DescribeInputs(const RunInputs& inputs, const std::string& decimalSeparator) {
  const std::string steps = "N = " + IntToStr(inputs.N) + ", ";
  if (inputs.toTolerance)
    return steps + "окончание по условию, Eps = " + FloatToStr(inputs.Eps, decimalSeparator);
  return steps + "фиксированное число итераций K = " + IntToStr(inputs.K);
}

int ReadStepCount(const std::string& text) {
  const int N = StrToInt(text);
  if (N != 0 && (N < 1 || N > kMaxSteps)) throw InputError(StepCountRangeMessage());
  return N;
}

void ReadImplicitInput(RunInputs& inputs, const std::string& kText, const std::string& epsText,
                       const std::string& decimalSeparator) {
  if (inputs.toTolerance) {
    inputs.Eps = StrToFloat(epsText, decimalSeparator);
    if (!(inputs.Eps > 0)) throw InputError(kEpsNotPositiveMessage);
  } else {
    inputs.K = StrToInt(kText);
  }
}

RunInputs ReadRunInputs(const std::string& nText, bool toTolerance, const std::string& kText,
                        const std::string& epsText, const std::string& decimalSeparator) {
  RunInputs inputs;
  inputs.N = ReadStepCount(nText);
  StepSize(inputs.N);
  inputs.toTolerance = toTolerance;
  ReadImplicitInput(inputs, kText, epsText, decimalSeparator);
  return inputs;
}
