/*
 * Formats run results as short messages: the explicit method's end values, N-step pass before
 * 2N-step pass, and the error caption.
 */
#include "experiment/RunMessages.h"

#include "experiment/InterfaceText.h"
#include "experiment/TextConversions.h"

std::array<std::string, 4> EndValueMessages(const RunResults& results,
                                            const std::string& decimalSeparator) {
  return {FloatToStr(results.explicitEnd[0], decimalSeparator),
          FloatToStr(results.explicitEnd[1], decimalSeparator),
          FloatToStr(results.explicitEndOfSecondPass[0], decimalSeparator),
          FloatToStr(results.explicitEndOfSecondPass[1], decimalSeparator)};
}

// Rounding comes before formatting, so the caption can show fewer digits than the unrounded
// estimate in the results table.
std::string ErrorCaption(double estimate, const std::string& decimalSeparator) {
  return WithArguments(InterfaceText("RunMessages", "Е = %1"),
                       {FloatToStr(RoundToSevenDecimals(estimate), decimalSeparator)});
}
