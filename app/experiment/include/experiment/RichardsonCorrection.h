#pragma once

// Richardson's correction of a first-order method's values at t = 2: the
// leading terms of the errors with N and with 2N steps are as h and h / 2, so
// 2·y(2N) − y(N) cancels them and is second order. The corrected value's true
// error is taken as every other true error is (LargerDifference against the
// exact values at t = 2).

#include "numerics/MyTypes.h"

// 2·with2N − withN, in long double and rounded to double once.
double RichardsonCorrected(double withN, double with2N);
// Y and Z each corrected so.
TVector2 RichardsonCorrected(const TVector2& withN, const TVector2& with2N);
