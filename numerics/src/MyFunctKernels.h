#pragma once

// The formulas behind MyFunct.h, once for each way of checking faults:
// kChecked = true tests the fault flags after every stored result and throws
// at the first formula that raised one; kChecked = false leaves the flags for
// the caller to test later. Both compute the same bits.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "numerics/FloatingPointFaults.h"
#include "numerics/MyFunct.h"
#include "numerics/MyTypes.h"

namespace kernels {

using Extended = long double;

template <bool kChecked>
inline double Stored(Extended value) {
  const double stored = static_cast<double>(value);
  if constexpr (kChecked) ThrowIfFloatingPointFault(stored);
  return stored;
}

// The bits of a double, for comparisons in which -0 differs from +0 and a NaN
// equals itself.
inline std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);  // compiles to a register move
  return bits;
}

inline bool SameBits(const TVector2& a, const TVector2& b) {
  // Bits, not values: only a bit-identical iterate is followed by the same
  // iterations again.
  return ((Bits(a[0]) ^ Bits(b[0])) | (Bits(a[1]) ^ Bits(b[1]))) == 0;
}

template <bool kChecked>
inline double GridPoint(int i, double h) {
  return Stored<kChecked>(Extended(i) * h + 1);
}

// One explicit Euler step from (Y, Z) at t; each returns its new value.
template <bool kChecked>
inline double ExplicitY(double h, double t, double Y, double Z) {
  return Stored<kChecked>(Extended(h) * Z / t + Y);
}

template <bool kChecked>
inline double ExplicitZ(double h, double t, double Y, double Z) {
  const Extended a = Extended(h) * Z;
  const Extended b = (2 * Extended(Z) + Y) - 1;
  const Extended c = (Extended(Y) - 1) * t;
  return Stored<kChecked>(a * b / c + Z);
}

template <bool kChecked>
inline double ExactY(double t) {
  return Stored<kChecked>(Extended(t) / (Extended(t) + 1));
}

template <bool kChecked>
inline double ExactZ(double t) {
  const Extended s = Extended(t) + 1;
  return Stored<kChecked>(Extended(t) / (s * s));
}

template <bool kChecked>
inline void ExplicitStepY(int i, double h, const TGridArray& T, TGridArray& YExpl,
                          const TGridArray& ZExpl) {
  YExpl[i + 1] = ExplicitY<kChecked>(h, T[i], YExpl[i], ZExpl[i]);
}

template <bool kChecked>
inline void ExplicitStepZ(int i, double h, const TGridArray& T, const TGridArray& YExpl,
                          TGridArray& ZExpl) {
  ZExpl[i + 1] = ExplicitZ<kChecked>(h, T[i], YExpl[i], ZExpl[i]);
}

template <bool kChecked>
inline void ExactStepY(int i, const TGridArray& T, TGridArray& YExact) {
  YExact[i + 1] = ExactY<kChecked>(T[i + 1]);
}

template <bool kChecked>
inline void ExactStepZ(int i, const TGridArray& T, TGridArray& ZExact) {
  ZExact[i + 1] = ExactZ<kChecked>(T[i + 1]);
}

template <bool kChecked>
inline void JacobianMatrix(TMatrix2& J, double h, double t, double Y, double Z) {
  const Extended yMinus1 = Extended(Y) - 1;
  J[0][0] = 1;
  J[0][1] = Stored<kChecked>(-Extended(h) / t);
  J[1][0] = Stored<kChecked>((2 * Extended(h) * Z * Z) / (yMinus1 * yMinus1 * t));
  J[1][1] = Stored<kChecked>(1 - (Extended(h) * (4 * Extended(Z) + yMinus1)) / (yMinus1 * t));
}

template <bool kChecked>
inline double ResidualY(double h, double t, double Y, double Z, double Yold) {
  return Stored<kChecked>((Extended(Y) - Yold) - (Extended(h) * Z) / t);
}

template <bool kChecked>
inline double ResidualZ(double h, double t, double Y, double Z, double Zold) {
  const Extended hz = Extended(h) * Z;
  return Stored<kChecked>((Extended(Z) - Zold) -
                          (hz * ((2 * Extended(Z) + Y) - 1)) / ((Extended(Y) - 1) * t));
}

template <bool kChecked>
inline void MatVecProduct(int n, const TMatrix2& M, const TVector2& v, TVector2& r) {
  for (int i = 0; i < n; ++i) {
    r[i] = 0;
    for (int j = 0; j < n; ++j) r[i] = Stored<kChecked>(Extended(r[i]) + Extended(M[i][j]) * v[j]);
  }
}

template <bool kChecked>
inline void GaussSolve(int n, TMatrix2& M, TVector2& x, TVector2& b) {
  for (int k = 0; k < n; ++k) {
    const double d = Stored<kChecked>(1 / Extended(M[k][k]));
    M[k][k] = 1;
    for (int j = k + 1; j < n; ++j) M[k][j] = Stored<kChecked>(Extended(M[k][j]) * d);
    b[k] = Stored<kChecked>(Extended(b[k]) * d);
    for (int i = k + 1; i < n; ++i) {
      const double f = M[i][k];
      M[i][k] = 0;
      for (int j = k + 1; j < n; ++j)
        M[i][j] = Stored<kChecked>(Extended(M[i][j]) - Extended(M[k][j]) * f);
      b[i] = Stored<kChecked>(Extended(b[i]) - Extended(b[k]) * f);
    }
  }
  if (n <= 0) return;
  x[n - 1] = b[n - 1];
  for (int i = n - 2; i >= 0; --i) {
    double s = b[i];
    for (int j = i + 1; j < n; ++j) s = Stored<kChecked>(Extended(s) - Extended(M[i][j]) * x[j]);
    x[i] = s;
  }
}

template <bool kChecked>
inline void NewtonUpdate(TVector2& X, double Yold, double Zold, double t, double h) {
  TMatrix2 J;
  JacobianMatrix<kChecked>(J, h, t, X[0], X[1]);
  TVector2 r;
  MatVecProduct<kChecked>(2, J, X, r);
  r[0] = Stored<kChecked>(Extended(r[0]) - ResidualY<kChecked>(h, t, X[0], X[1], Yold));
  r[1] = Stored<kChecked>(Extended(r[1]) - ResidualZ<kChecked>(h, t, X[0], X[1], Zold));
  GaussSolve<kChecked>(2, J, X, r);
}

// The model problem's right-hand side at (t, Y, Z) in long double, its
// results left unrounded:
//   dY = Z / t,  dZ = (Z ((2Z + Y) - 1)) / ((Y - 1) t).
inline Extended SlopeY(double t, double /*Y*/, double Z) { return Extended(Z) / t; }

inline Extended SlopeZ(double t, double Y, double Z) {
  return (Extended(Z) * ((2 * Extended(Z) + Y) - 1)) / ((Extended(Y) - 1) * t);
}

// One step of Heun's method from x at t to tNext: the predictor is the
// explicit Euler step (ExplicitY, ExplicitZ, each stored), then
//   Y_new = (h / 2) (dY(t, x) + dY(tNext, predictor)) + Y, Z_new likewise,
// both sums and the product in long double, each new value stored.
template <bool kChecked>
inline void HeunStep(double h, double t, double tNext, TVector2& x) {
  const double yPredicted = ExplicitY<kChecked>(h, t, x[0], x[1]);
  const double zPredicted = ExplicitZ<kChecked>(h, t, x[0], x[1]);
  const Extended halfH = Extended(h) / 2;
  const Extended dY = SlopeY(t, x[0], x[1]) + SlopeY(tNext, yPredicted, zPredicted);
  const Extended dZ = SlopeZ(t, x[0], x[1]) + SlopeZ(tNext, yPredicted, zPredicted);
  const double y = Stored<kChecked>(halfH * dY + x[0]);
  x[1] = Stored<kChecked>(halfH * dZ + x[1]);
  x[0] = y;
}

// The trapezoidal rule's step equations for X = (Y, Z) at t = t_{i+1} from
// (Yold, Zold) at t_i, whose slopes (SlopeY, SlopeZ at t_i, in long double)
// are oldDY, oldDZ:
//   F1 = (Y - Yold) - (h / 2) (oldDY + Z / t),
//   F2 = (Z - Zold) - (h / 2) (oldDZ + dZ(t, Y, Z)).
template <bool kChecked>
inline double TrapezoidResidualY(double h, double t, double Y, double Z, double Yold,
                                 Extended oldDY) {
  return Stored<kChecked>((Extended(Y) - Yold) - Extended(h) / 2 * (oldDY + SlopeY(t, Y, Z)));
}

template <bool kChecked>
inline double TrapezoidResidualZ(double h, double t, double Y, double Z, double Zold,
                                 Extended oldDZ) {
  return Stored<kChecked>((Extended(Z) - Zold) - Extended(h) / 2 * (oldDZ + SlopeZ(t, Y, Z)));
}

// One Newton iteration of the trapezoidal rule's step to t: X becomes the
// solution of J(X) X_new = J(X) X - F(X), J = I - (h / 2) d(dY, dZ)/d(Y, Z) at
// (t, X): the implicit Euler method's Jacobian (JacobianMatrix) for the step
// h / 2, which halving a double gives exactly.
template <bool kChecked>
inline void TrapezoidUpdate(TVector2& X, double Yold, double Zold, Extended oldDY, Extended oldDZ,
                            double t, double h) {
  TMatrix2 J;
  JacobianMatrix<kChecked>(J, h / 2, t, X[0], X[1]);
  TVector2 r;
  MatVecProduct<kChecked>(2, J, X, r);
  r[0] = Stored<kChecked>(Extended(r[0]) -
                          TrapezoidResidualY<kChecked>(h, t, X[0], X[1], Yold, oldDY));
  r[1] = Stored<kChecked>(Extended(r[1]) -
                          TrapezoidResidualZ<kChecked>(h, t, X[0], X[1], Zold, oldDZ));
  GaussSolve<kChecked>(2, J, X, r);
}

// Who watches the Newton loop of one step. The drivers' loops are watched by
// nobody: this observer's calls compile to nothing. Another one (see
// NewtonLoopObserver in MyFunct.h) has the same two calls.
struct NoNewtonLoopObserver {
  // X after the update that ends iteration `iteration` (from 1) of the step.
  void Iterated(int /*iteration*/, const TVector2& /*X*/) const {}
  // The iterate after `iteration` updates repeats the one `period` updates
  // before it; the loop performs only what is left of the cycle and reports
  // no more.
  void Repeats(int /*iteration*/, int /*period*/) const {}
};

// K Newton iterations of one step, with the result of performing every one;
// update(X) performs one iteration. An update depends only on its iterate, so once an iterate
// repeats one seen lambda updates earlier, the iterates from there on repeat with period lambda and
// (K - done) mod lambda more updates end where all K would. A fixed point, by far the most common
// end, is caught at once by comparing each iterate with the one before; longer cycles by Brent's
// method: the iterate after 2^j - 1 updates is kept and each later one compared with it, until 2^j
// more updates have passed. The skipped updates repeat performed ones bit for bit, so they could
// raise no fault that has not been raised already.
template <class Update, class Observer = NoNewtonLoopObserver>
inline void FixedCountLoop(TVector2& X, int K, const Update& update,
                           Observer&& observer = Observer{}) {
  TVector2 saved = X;  // the iterate sinceSaved updates back
  int sinceSaved = 0;
  int keepFor = 1;  // a power of two, at most done + 1 <= K
  for (int done = 0; done < K;) {
    if (sinceSaved == keepFor) {
      saved = X;
      sinceSaved = 0;
      keepFor *= 2;
    }
    const TVector2 before = X;
    update(X);
    ++done;
    ++sinceSaved;
    observer.Iterated(done, X);
    if (SameBits(X, before)) {
      observer.Repeats(done, 1);
      return;
    }
    if (SameBits(X, saved)) {
      observer.Repeats(done, sinceSaved);
      for (int left = (K - done) % sinceSaved; left > 0; --left) update(X);
      return;
    }
  }
}

// Newton iterations of one step, update(X) each, while the larger change
// exceeds Eps, at most maxIterations; returns the count and sets
// epsNotReached when the limit ended the loop with the change still above
// Eps.
template <bool kChecked, class Update, class Observer = NoNewtonLoopObserver>
inline int ToleranceLoop(TVector2& X, double Eps, int maxIterations, const Update& update,
                         bool& epsNotReached, Observer&& observer = Observer{}) {
  int count = 0;
  double diff = kInitialToleranceChange;
  while (diff > Eps) {
    if (count == maxIterations) {
      epsNotReached = true;
      break;
    }
    ++count;
    const TVector2 before = X;
    update(X);
    observer.Iterated(count, X);
    const double a = Stored<kChecked>(std::fabs(Extended(before[0]) - X[0]));
    const double b = Stored<kChecked>(std::fabs(Extended(before[1]) - X[1]));
    diff = a > b ? a : b;
  }
  return count;
}

// The exercise's K Newton iterations of one step (FixedCountLoop).
template <bool kChecked, class Observer = NoNewtonLoopObserver>
inline void FixedCountStep(TVector2& X, int K, double Yold, double Zold, double t, double h,
                           Observer&& observer = Observer{}) {
  FixedCountLoop(
      X, K, [&](TVector2& x) { NewtonUpdate<kChecked>(x, Yold, Zold, t, h); },
      std::forward<Observer>(observer));
}

// The exercise's iterations of one step to Eps (ToleranceLoop).
template <bool kChecked, class Observer = NoNewtonLoopObserver>
inline int ToleranceStep(TVector2& X, double Eps, int maxIterations, double Yold, double Zold,
                         double t, double h, bool& epsNotReached,
                         Observer&& observer = Observer{}) {
  return ToleranceLoop<kChecked>(
      X, Eps, maxIterations, [&](TVector2& x) { NewtonUpdate<kChecked>(x, Yold, Zold, t, h); },
      epsNotReached, std::forward<Observer>(observer));
}

// The trapezoidal rule's K Newton iterations of the step from X at tOld to t
// (FixedCountLoop), starting from X.
template <bool kChecked, class Observer = NoNewtonLoopObserver>
inline void TrapezoidFixedCountStep(TVector2& X, int K, double tOld, double t, double h,
                                    Observer&& observer = Observer{}) {
  const TVector2 old = X;
  const Extended oldDY = SlopeY(tOld, old[0], old[1]);
  const Extended oldDZ = SlopeZ(tOld, old[0], old[1]);
  FixedCountLoop(
      X, K, [&](TVector2& x) { TrapezoidUpdate<kChecked>(x, old[0], old[1], oldDY, oldDZ, t, h); },
      std::forward<Observer>(observer));
}

// The trapezoidal rule's iterations of the step from X at tOld to t to Eps
// (ToleranceLoop).
template <bool kChecked, class Observer = NoNewtonLoopObserver>
inline int TrapezoidToleranceStep(TVector2& X, double Eps, int maxIterations, double tOld, double t,
                                  double h, bool& epsNotReached, Observer&& observer = Observer{}) {
  const TVector2 old = X;
  const Extended oldDY = SlopeY(tOld, old[0], old[1]);
  const Extended oldDZ = SlopeZ(tOld, old[0], old[1]);
  return ToleranceLoop<kChecked>(
      X, Eps, maxIterations,
      [&](TVector2& x) { TrapezoidUpdate<kChecked>(x, old[0], old[1], oldDY, oldDZ, t, h); },
      epsNotReached, std::forward<Observer>(observer));
}

}  // namespace kernels
