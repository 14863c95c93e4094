#pragma once

#include <stdexcept>

// Division by zero, invalid operations and overflow end a computation with an
// error; underflow and inexact results are silent. The faults are read from
// the sticky flags of the floating-point environment, so code between two
// checks runs at full speed.

enum class FloatingPointFault { None, DivisionByZero, InvalidOperation, Overflow };

class FloatingPointError : public std::runtime_error {
 public:
  explicit FloatingPointError(FloatingPointFault fault);
  FloatingPointFault fault() const { return fault_; }

 private:
  FloatingPointFault fault_;
};

// The user-visible text of a fault: "Floating point division by zero", ...
const char* FloatingPointFaultMessage(FloatingPointFault fault);

void ClearFloatingPointFaults();

// The fault the sticky flags show, None when they show none. When several are
// raised, the one that can have caused the others wins: an infinity from a
// division by zero or an overflow can make later operations invalid, never the
// other way round.
FloatingPointFault RaisedFloatingPointFault();

[[noreturn]] void ThrowFloatingPointError(FloatingPointFault fault);

// Throws the raised fault, if any. The barrier keeps the compiler from moving
// the computation of `value` past the test of the flags.
inline void ThrowIfFloatingPointFault(const double& value) {
  asm volatile("" : : "m"(value) : "memory");
  const FloatingPointFault fault = RaisedFloatingPointFault();
  if (fault != FloatingPointFault::None) ThrowFloatingPointError(fault);
}
