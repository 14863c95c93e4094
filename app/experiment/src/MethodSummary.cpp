/*
 * Compares a method's end values from two passes with each other, with the exact end and with
 * their Richardson correction, which has to be computed before its own error can be taken.
 */
#include "experiment/MethodSummary.h"

#include "experiment/RichardsonCorrection.h"
#include "experiment/SolutionErrors.h"

MethodSummary SummaryAtTheEnd(const TVector2& end, const TVector2& endOfSecondPass,
                              const TVector2& exactEnd) {
  MethodSummary summary;
  summary.estimate = LargerDifference(end, endOfSecondPass);
  summary.trueError = LargerDifference(end, exactEnd);
  summary.trueErrorOfSecondPass = LargerDifference(endOfSecondPass, exactEnd);
  summary.richardson = RichardsonCorrected(end, endOfSecondPass);
  summary.richardsonError = LargerDifference(summary.richardson, exactEnd);
  return summary;
}
