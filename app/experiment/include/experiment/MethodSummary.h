#pragma once

// A method's summary at t = 2 from its values there with N and with 2N steps
// and the exact values: what the run's captions, the results table and the
// convergence study show of it, computed in one place. Every grid ends at
// t = 2 exactly, so both passes meet the same exact values.

#include "numerics/MyTypes.h"

struct MethodSummary {
  // The step-halving estimate: the larger of |Y(N) - Y(2N)| and
  // |Z(N) - Z(2N)|, unrounded.
  double estimate = 0;
  // The larger of |Y - y(2)| and |Z - z(2)|, with N and with 2N steps.
  double trueError = 0;
  double trueErrorOfSecondPass = 0;
  // Richardson's correction 2·Y(2N) − Y(N), 2·Z(2N) − Z(N)
  // (RichardsonCorrection.h) and its true error.
  TVector2 richardson{};
  double richardsonError = 0;
};

MethodSummary SummaryAtTheEnd(const TVector2& end, const TVector2& endOfSecondPass,
                              const TVector2& exactEnd);
