#pragma once

#include "experiment/RunInputs.h"

// A run's inputs as typed values: the tolerance rule with `Eps`, or `K`
// iterations a step.
inline RunInputs ToTolerance(int N, double Eps) {
  RunInputs in;
  in.N = N;
  in.Eps = Eps;
  return in;
}

inline RunInputs Fixed(int N, int K) {
  RunInputs in;
  in.N = N;
  in.toTolerance = false;
  in.K = K;
  return in;
}
