#pragma once

#include <vector>

#include "numerics/MyTypes.h"

// What one successful experiment run computed, handed back after its last
// window operation. The arrays of the N-step pass are empty when the window
// showed no curves.
struct RunResults {
  // The inputs as the run read them.
  int N = 0;
  bool toTolerance = true;
  int fixedK = 0;  // fixed mode
  double Eps = 0;  // tolerance mode

  // The N-step pass: the grid and the six solutions on it.
  TGridArray T, YExpl, ZExpl, YExact, ZExact, YImpl, ZImpl;
  TVector2 explicitEnd{};  // at t = 2
  TVector2 implicitEnd{};
  int iterationCount = 0;  // as Edit2 shows it
  bool epsNotReached = false;

  // The 2N-step pass: its values at t = 2.
  TVector2 explicitEndOfSecondPass{};
  TVector2 implicitEndOfSecondPass{};
  bool epsNotReachedInSecondPass = false;

  // The step-halving estimates before rounding to seven decimal places.
  double explicitEstimate = 0;
  double implicitEstimate = 0;
};
