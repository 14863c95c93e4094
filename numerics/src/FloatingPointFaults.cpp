/*
 * Translates the sticky flags of the C floating-point environment into one FloatingPointFault, and
 * that value into an exception whose text names it; the flags must be cleared before the work to
 * be judged.
 */
#include "numerics/FloatingPointFaults.h"

#include <cfenv>

FloatingPointError::FloatingPointError(FloatingPointFault fault)
    : std::runtime_error(FloatingPointFaultMessage(fault)), fault_(fault) {}

const char* FloatingPointFaultMessage(FloatingPointFault fault) {
  switch (fault) {
    case FloatingPointFault::DivisionByZero:
      return "Floating point division by zero";
    case FloatingPointFault::InvalidOperation:
      return "Invalid floating point operation";
    case FloatingPointFault::Overflow:
      return "Floating point overflow";
    case FloatingPointFault::None:
      break;
  }
  return "";
}

void ClearFloatingPointFaults() { std::feclearexcept(FE_ALL_EXCEPT); }

FloatingPointFault RaisedFloatingPointFault() {
  const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  if (raised == 0) return FloatingPointFault::None;
  // Division and overflow are tested before invalid because the infinity they leave can turn a
  // later operation invalid; FE_OVERFLOW | FE_INVALID therefore returns Overflow.
  if (raised & FE_DIVBYZERO) return FloatingPointFault::DivisionByZero;
  if (raised & FE_OVERFLOW) return FloatingPointFault::Overflow;
  return FloatingPointFault::InvalidOperation;
}

void ThrowFloatingPointError(FloatingPointFault fault) { throw FloatingPointError(fault); }
