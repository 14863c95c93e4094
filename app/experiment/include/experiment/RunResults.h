#pragma once

#include <vector>

#include "experiment/Methods.h"
#include "experiment/RunInputs.h"
#include "numerics/MyTypes.h"

// What one method of a run computed.
struct MethodResults {
  const MethodDescription* method = nullptr;

  // The N-step pass: the solution on the grid, and for a method that uses
  // Newton's method the count of each step (the step from T[i] to T[i+1] at
  // index i); its values at the last grid point, t = 2.
  TGridArray Y, Z;
  std::vector<int> stepIterations;
  TVector2 end{};
  int iterationCount = 0;  // as Edit2 shows it, for a method that uses Newton's method
  NewtonIterations iterations;

  // The 2N-step pass: its values at t = 2.
  TVector2 endOfSecondPass{};
  NewtonIterations iterationsOfSecondPass;

  // The step-halving estimate before rounding to seven decimal places.
  double estimate = 0;
};

// What one successful experiment run computed, handed back after its last
// window operation. The arrays of the N-step pass are empty when the window
// showed no curves.
struct RunResults {
  RunInputs inputs;  // as the run read them

  // The N-step pass: the grid and the exact solution on it; at the last grid
  // point, t = 2, the exact values.
  TGridArray T, YExact, ZExact;
  TVector2 exactEnd{};
  // Each method's results, in the order of inputs.methods.
  std::vector<MethodResults> methods;
  // As Edit2 shows it: the count of the first method that uses Newton's
  // method (0 when none does).
  int iterationCount = 0;

  // The results of `method`; a method the run did not march is a fault of
  // the program (std::logic_error).
  const MethodResults& Of(const MethodDescription& method) const;
  MethodResults& Of(const MethodDescription& method);
  // The same, or null when the run did not march it.
  const MethodResults* Find(const MethodDescription& method) const;
};
