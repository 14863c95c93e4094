/*
 * Puts the outcome of a run into short texts: the end values of its first method and the caption
 * with the error estimate.
 */
#include "experiment/RunMessages.h"

#include "experiment/InterfaceText.h"
#include "experiment/TextConversions.h"

std::array<std::string, 4> EndValueMessages(const RunResults& results,
                                            const std::string& decimalSeparator) {
  // at() throws for a run without methods. The order is Y, Z of the N-step pass, then Y, Z of the
  // 2N-step one.
  const MethodResults& first = results.methods.at(0);
  return {FloatToStr(first.end[0], decimalSeparator), FloatToStr(first.end[1], decimalSeparator),
          FloatToStr(first.endOfSecondPass[0], decimalSeparator),
          FloatToStr(first.endOfSecondPass[1], decimalSeparator)};
}

std::string ErrorCaption(double estimate, const std::string& decimalSeparator) {
  return WithArguments(InterfaceText("RunMessages", "Е = %1"),
                       {FloatToStr(RoundToSevenDecimals(estimate), decimalSeparator)});
}

std::string NoEstimateCaption() {
  return WithArguments(InterfaceText("RunMessages", "Е = %1"), {"—"});
}
