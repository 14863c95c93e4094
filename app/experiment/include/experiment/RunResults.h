#pragma once

#include <cstddef>
#include <optional>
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

  // A typed problem's method that a floating-point fault ended in the N-step
  // pass (Methods.h: MethodFailure): its arrays hold its values at grid
  // points 0 .. failure->step - 1 alone (ValuePoints), its end values and
  // estimate are no results of it, and the other methods go on. A failure
  // of the 2N-step pass alone is failureOfSecondPass.
  std::optional<MethodFailure> failure;
  std::optional<MethodFailure> failureOfSecondPass;
  // Whether either pass failed: the method has no estimate then.
  bool Failed() const { return failure || failureOfSecondPass; }
  // The first grid point t where |Y| or |Z| of the N-step pass exceeds
  // kUnstableFactor times the largest of |y0|, |z0| and the exact
  // solution's values on the grid (where the problem has one): the method
  // left any sensible range there, though its values go on as computed.
  std::optional<double> unstableFrom;

  // How many grid points from 0 on hold the method's values: all of the
  // arrays, or those before its failure.
  std::size_t ValuePoints() const {
    const std::size_t size = Y.size() < Z.size() ? Y.size() : Z.size();
    if (!failure) return size;
    const std::size_t valid = static_cast<std::size_t>(failure->step);
    return valid < size ? valid : size;
  }
};

// |Y| or |Z| above this many times the largest initial or exact value is
// unstable (MethodResults::unstableFrom).
inline constexpr double kUnstableFactor = 1e6;

// What one successful experiment run computed, handed back after its last
// window operation. The arrays of the N-step pass are empty when the window
// showed no curves.
struct RunResults {
  RunInputs inputs;  // as the run read them

  // The N-step pass: the grid and the exact solution on it; at the last grid
  // point, t = 2 (t1 of a typed problem), the exact values.
  TGridArray T, YExact, ZExact;
  TVector2 exactEnd{};
  // Whether the problem has an exact solution. A typed problem without one
  // has empty exact arrays and no exactEnd (its members stay 0): what shows
  // true errors shows the estimates alone (ErrorText.h: NoExactSolutionText).
  bool hasExact = true;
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
