#pragma once

// A typed problem's right-hand sides, and its exact solution, compiled once
// into one flat sequence of operations (a tape) over long double slots and
// evaluated without allocation.
//
// The tape holds the values first, each operation as typed (no operation is
// reordered, reassociated or simplified; only an operation on numbers alone is
// computed once at compile time, with the same bits, where doing so raises no
// floating-point fault), then the derivatives by forward-mode automatic
// differentiation. Structurally equal operations, typed or of a derivative,
// are one slot, computed once. Every operation is in long double.
//
// Powers: x^n with n an integer number between -32 and 32 as typed (after
// unary minus: 2^-3) is computed by repeated squaring, x^n = x^(n/2) x^(n/2)
// [x], x^-n = 1 / x^n, x^0 = 1; every other power by std::pow in long double.
// Derivatives: of x^c with c free of the variable, c x^(c-1) x' (x^(c-1) by
// the same rule); of c^x with c free of it, c^x log(c) x'; otherwise
// x^w (w' log x + w x' / x).
//
// Evaluation raises FloatingPointError, as the exercise's formulas do
// (FloatingPointFaults.h), when the floating-point flags show a division by
// zero, an invalid operation (a domain error: log or sqrt of a negative,
// asin of 2, ...) or an overflow once the tape has run; the caller clears the
// flags where its march starts. The Unchecked evaluations compute the same
// bits and leave the flags for the caller to test later, as the exercise's
// unchecked kernels do in a march that tests them once a block of steps (and
// replays a block that faulted with the checked ones). A fault of a
// derivative alone (sqrt(y)'s at y = 0) is raised only by the evaluations
// that compute derivatives.
//
// Both classes are immutable after Compile and may be evaluated on any number
// of threads at once.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "numerics/Expression.h"

struct SystemValues {
  long double f, g;            // y' = f(t, y, z), z' = g(t, y, z)
  long double fy, fz, gy, gz;  // their partial derivatives: fy = df/dy, ...
};

struct CurveSample {
  long double y, z;    // the exact solution at t
  long double dy, dz;  // its derivatives d/dt
};

namespace tape {

inline constexpr std::uint32_t kFirstNumberSlot = 3;  // after t, y, z

// One instruction of a tape, which computes in one long double accumulator:
// it loads the accumulator from a slot, stores it in one, or applies an
// operation to it (with the slot's value as the other operand).
struct Operation {
  std::uint8_t code;
  std::uint32_t slot;
};

// The instructions and the slots they read: the inputs t, y, z, then the
// numbers, then the values stored for later use; shared by both classes.
struct Tape {
  std::vector<long double> numbers;  // the numbers' slots, from slot kFirstNumberSlot on
  std::vector<Operation> operations;
  std::size_t valueOperations = 0;     // the first instructions, which compute the values alone
  std::vector<std::uint32_t> outputs;  // the slots of the results, in their struct's order
  std::size_t computed = 0;            // the arithmetic operations and functions of the tape
  std::size_t valuesComputed = 0;      // those of its first valueOperations instructions

  // Runs the first `count` instructions on slots with the inputs at 0..2;
  // slots holds at least SlotCount() values.
  void Run(long double* slots, std::size_t count) const;
  std::size_t SlotCount() const { return slots; }
  std::size_t slots = kFirstNumberSlot;
};

}  // namespace tape

// y' = f(t, y, z), z' = g(t, y, z) and their Jacobian.
class CompiledSystem {
 public:
  static CompiledSystem Compile(const Expression& f, const Expression& g);

  // f, g and their four partial derivatives at (t, y, z).
  void Evaluate(long double t, long double y, long double z, SystemValues& out) const;
  // f and g alone, by the first operations of the same tape (the same bits as
  // Evaluate's f and g): the explicit method's evaluation.
  void EvaluateValues(long double t, long double y, long double z, long double& f,
                      long double& g) const;
  // The same, the faults left in the flags.
  void EvaluateUnchecked(long double t, long double y, long double z, SystemValues& out) const;
  void EvaluateValuesUnchecked(long double t, long double y, long double z, long double& f,
                               long double& g) const;

  // Whether f or g names t.
  bool DependsOnT() const { return dependsOnT_; }

  // The arithmetic operations and functions Evaluate performs, and those of
  // EvaluateValues (the loads and stores of values between them aside).
  std::size_t OperationCount() const { return tape_.computed; }
  std::size_t ValueOperationCount() const { return tape_.valuesComputed; }

 private:
  CompiledSystem() = default;
  tape::Tape tape_;
  bool dependsOnT_ = false;
};

// The exact solution y(t), z(t) and its derivatives d/dt.
class CompiledCurve {
 public:
  // y and z name t alone (parsed with kCurveVariables).
  static CompiledCurve Compile(const Expression& y, const Expression& z);

  void Evaluate(long double t, CurveSample& out) const;
  // y and z alone (the same bits as Evaluate's).
  void EvaluateValues(long double t, long double& y, long double& z) const;
  // The same, the faults left in the flags.
  void EvaluateUnchecked(long double t, CurveSample& out) const;
  void EvaluateValuesUnchecked(long double t, long double& y, long double& z) const;

  std::size_t OperationCount() const { return tape_.computed; }
  std::size_t ValueOperationCount() const { return tape_.valuesComputed; }

 private:
  CompiledCurve() = default;
  tape::Tape tape_;
};
