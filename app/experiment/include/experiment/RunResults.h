#pragma once

#include <vector>

#include "experiment/RunInputs.h"
#include "numerics/MyTypes.h"

// Newton's iterations in the implicit steps of one pass. A count is what the
// method performs in a step: K in fixed mode (0 when K <= 0), the iterations
// up to the stop in tolerance mode.
struct NewtonIterations {
  int largest = 0;             // of any step
  double mean = 0;             // per step
  bool epsNotReached = false;  // tolerance mode: some step stopped at the iteration limit
};

// What one successful experiment run computed, handed back after its last
// window operation. The arrays of the N-step pass are empty when the window
// showed no curves.
struct RunResults {
  RunInputs inputs;  // as the run read them

  // The N-step pass: the grid, the six solutions on it, and the Newton count
  // of each implicit step (the step from T[i] to T[i+1] at index i).
  TGridArray T, YExpl, ZExpl, YExact, ZExact, YImpl, ZImpl;
  std::vector<int> stepIterations;
  // At the last grid point, t = 2.
  TVector2 explicitEnd{};
  TVector2 implicitEnd{};
  TVector2 exactEnd{};
  int iterationCount = 0;  // as Edit2 shows it
  NewtonIterations iterations;

  // The 2N-step pass: its values at t = 2.
  TVector2 explicitEndOfSecondPass{};
  TVector2 implicitEndOfSecondPass{};
  NewtonIterations iterationsOfSecondPass;

  // The step-halving estimates before rounding to seven decimal places.
  double explicitEstimate = 0;
  double implicitEstimate = 0;
};
