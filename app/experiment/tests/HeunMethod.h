#pragma once

// A method the program does not ship, defined here alone: Heun's method (the
// explicit Euler step as a predictor, then the step along the mean of the
// slopes at both ends), second order. Adding its row to a run's table is all
// it takes for the run and every view of it to show it; the tests that do
// so prove the table is the one place a method is described.

#include <cstddef>

#include "experiment/Methods.h"
#include "numerics/FloatingPointFaults.h"
#include "numerics/MyFunct.h"

namespace heun {

// The right-hand side of the model problem at (t, v), in long double.
inline void Slope(long double t, long double y, long double z, long double& dy, long double& dz) {
  dy = z / t;
  dz = z * (2 * z + y - 1) / ((y - 1) * t);
}

// One step from v at t to the next grid point, tNext; a division by zero or
// an invalid operation is its fault.
inline TVector2 Step(double h, double t, double tNext, const TVector2& v) {
  ClearFloatingPointFaults();
  long double dy = 0, dz = 0, dyNext = 0, dzNext = 0;
  Slope(t, v[0], v[1], dy, dz);
  const double yPredicted = static_cast<double>(v[0] + h * dy);
  const double zPredicted = static_cast<double>(v[1] + h * dz);
  Slope(tNext, yPredicted, zPredicted, dyNext, dzNext);
  const TVector2 next{static_cast<double>(v[0] + h * (dy + dyNext) / 2),
                      static_cast<double>(v[1] + h * (dz + dzNext) / 2)};
  ThrowIfFloatingPointFault(next[0]);
  ThrowIfFloatingPointFault(next[1]);
  return next;
}

// Steps first .. first + count - 1 from Y[0], Z[0] into Y[1..], Z[1..].
inline void StepsFrom(int first, int count, double h, TGridArray& Y, TGridArray& Z) {
  for (int k = 0; k < count; ++k) {
    const std::size_t at = std::size_t(k);
    const TVector2 next =
        Step(h, GridPoint(first + k, h), GridPoint(first + k + 1, h), {Y[at], Z[at]});
    Y[at + 1] = next[0];
    Z[at + 1] = next[1];
  }
}

inline MethodMarch OnGrid(int n, double h, const RunInputs&, const TGridArray&,
                          const TVector2& start) {
  MethodMarch march;
  march.Y.assign(std::size_t(n) + 1, start[0]);
  march.Z.assign(std::size_t(n) + 1, start[1]);
  StepsFrom(0, n, h, march.Y, march.Z);
  march.end = {march.Y.back(), march.Z.back()};
  return march;
}

inline MethodMarch ToEnd(int n, double h, const RunInputs&, const TVector2& start) {
  MethodMarch march;
  march.end = start;
  for (int i = 0; i < n; ++i) march.end = Step(h, GridPoint(i, h), GridPoint(i + 1, h), march.end);
  return march;
}

inline void From(int first, int count, double h, const RunInputs&, TGridArray& Y, TGridArray& Z) {
  StepsFrom(first, count, h, Y, Z);
}

}  // namespace heun

inline constexpr MethodDescription kUnshippedHeunMethod{
    "heun",
    "Хойн",
    "метод Хойна",
    "Хойна",
    "Метод Хойна",
    {{{"Y Хойна", Rgb{0, 160, 160}, LineStyle::Solid, "Y Хойна"},
      {"Z Хойна", Rgb{160, 0, 160}, LineStyle::Solid, "Z Хойна"}}},
    Rgb{0, 160, 160},
    std::nullopt,  // no designed controls
    std::nullopt,  // no designed caption
    2,
    &heun::OnGrid,
    &heun::ToEnd,
    &heun::From,
    nullptr};

// The shipped table with Heun's method added after its two methods.
inline MethodTable WithHeun() {
  return {&kExplicitMethod, &kImplicitMethod, &kUnshippedHeunMethod};
}
