/*
 * Extrapolates from two step counts, cancelling an error that halves: 1.2 and 1.1 give 1.0.
 */
#include "experiment/RichardsonCorrection.h"

double RichardsonCorrected(double withN, double with2N) {
  return static_cast<double>(2.0L * with2N - withN);
}

TVector2 RichardsonCorrected(const TVector2& withN, const TVector2& with2N) {
  return {RichardsonCorrected(withN[0], with2N[0]), RichardsonCorrected(withN[1], with2N[1])};
}
